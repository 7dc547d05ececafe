#pragma once
// The shared base of every hazard and prop of a level (rocks, volcanoes,
// beasts, caves, ...). It joins the level's hazard container when created and
// leaves it when destroyed, places itself from a picture trap record
// (SetJata) and writes and reads its transform as a GimicJson. Each hazard
// family derives from it and adds its behaviour and its own record fields.
#include <string_view>

#include "level/Gimic.h"
#include "level/GimicJson.h"

namespace ri {

class Hazard : public Gimic {
 public:
  explicit Hazard(GimicType type = GimicType::none) : type_(type) {}

  GimicType Type() const override { return type_; }
  // The trap record last handed over by SetJata (defaults before).
  const TrapJata& Jata() const { return jata_; }

  void SetJata(const TrapJata& jata) override;

  // A GimicJson of this kind: position, yaw and local scale of the object,
  // plus the skin, extra points and `extends` text last read (kept as read
  // until the family writes its own). Caves write none (a monostate).
  JsonRecord ToJson() const override;
  // Accepts only a GimicJson: position, yaw-only rotation and local scale.
  // Any other record kind is ignored.
  void FromJson(const JsonRecord& json) override;

  std::string_view TypeName() const override { return "Hazard"; }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

  GimicType type_;
  TrapJata jata_;
  GimicJson extras_;  // skin, posArr and extends as last read
};

}  // namespace ri
