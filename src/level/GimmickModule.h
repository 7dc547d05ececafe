#pragma once
// The level's hazard and prop container (G.gimmick). Hazards add themselves
// when created and remove themselves when destroyed; the container writes
// them out as an array of GimicJson and rebuilds them from one.
#include <vector>

#include "level/records/IJsonObj.h"
#include "platform/data/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ri {

class Gimic;

class GimmickModule : public Component, public IJsonObj {
 public:
  // Error text of a JSON entry whose type places nothing.
  static constexpr const char* kNoJsonObjError = "JsonObj is NULL";

  std::vector<Ref<Gimic>> list;  // registered hazards, in registration order
  ObjRef parent;                  // hazards are placed under it (own object)
  ObjRef minor;                   // secondary objects of hazards (weapons, smoke, ...)

  // Parents the hazard's object under `parent` keeping its world position,
  // and appends it to `list` (once).
  void Add(Gimic* gimic);
  // Removes it from `list`.
  void Remove(Gimic* gimic);
  // Empties `list` and destroys every child of `parent` and of `minor`.
  void Clear();

  // One entry per registered hazard in list order: its GimicJson, or an
  // empty GimicJson (type none) when it writes another kind or none.
  JsonRecord ToJson() const override;
  // Clear(), then for a GimicJson array one template copy per entry that
  // reads the entry. Entries of type none or outside the kinds table write
  // "JsonObj is NULL" and are skipped; the rest are still read.
  void FromJson(const JsonRecord& json) override;

  // Tells every registered hazard of a painting move over `paintedAt`.
  void OnPaintUpdate(const Vec3& paintedAt);

  std::vector<GimicJson> ToJsonArray() const;
  // Each registered hazard but the rocks, in list order, as
  // {"kind", "state", "position": [x, y, z]} (millimetre precision) and
  // the fields the hazard adds (Gimic::ReportFields).
  Json Report() const;
  void FromJsonArray(const std::vector<GimicJson>& arr);

  std::string_view TypeName() const override { return "GimmickModule"; }

 protected:
  void OnCreate() override;
};

}  // namespace ri
