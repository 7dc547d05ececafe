#pragma once
// What the level's hazard container and builder know of a hazard or prop:
// its kind, its placement from a picture trap record and its JSON form. The
// hazard families implement it; the level side reaches them only through it.
#include <string_view>

#include "level/records/HazardKinds.h"
#include "level/records/IJsonObj.h"
#include "level/records/TrapJata.h"
#include "platform/data/Json.h"
#include "platform/scene/Component.h"

namespace ri {

class Gimic : public Component, public IJsonObj {
 public:
  virtual GimicType Type() const = 0;
  // Placement from a picture trap record: world position `pos` (already the
  // lump centre plus offset), yaw `rotation` degrees, uniform scale `scale`.
  virtual void SetJata(const TrapJata& jata) = 0;
  // The state a run report shows ("idle" for kinds without states).
  virtual std::string_view StateName() const { return "idle"; }
  // The few fields of its own a run report adds to the kind's entry beside
  // kind, state and position (a hunter's weapon, a fire's skin); none by default.
  virtual void ReportFields(Json& /*entry*/) const {}
  // A painting move went over the ground at `paintedAt` (world space); the
  // hazards that die of paint (the octopus) listen.
  virtual void OnPaintUpdate(const Vec3& /*paintedAt*/) {}
};

}  // namespace ri
