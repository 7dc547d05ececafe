#pragma once
// Bait: a piece of meat (or a fish on ice) that beasts hunt and stop to
// eat. The bait stays when eaten, so another beast can eat it too; each
// meal leaves crumbs turned toward the beast that ate.
#include "hazards/Hazard.h"

namespace ri {

class Beast;

// The leftover shown where a beast ate.
class MeatCrumbs : public Component {
 public:
  ObjRef meatCrumbs, fishCrumbs;
  std::string_view TypeName() const override { return "MeatCrumbs"; }
};

class Meat : public Hazard {
 public:
  enum class Skin : int { meat = 0, fish = 1 };

  ObjRef meat, fish;  // the two models
  Skin skin = Skin::meat;
  int lastSkin = -1;
  int timesEaten = 0;

  Meat() : Hazard(GimicType::meat) {}

  // Fish on an ice main theme, else meat.
  static Skin SkinOfTheme(ThemeMainType theme);

  JsonRecord ToJson() const override;
  void FromJson(const JsonRecord& json) override;
  void Restart() override { RefreshSkin(); }
  std::string_view StateName() const override { return timesEaten > 0 ? "eaten" : "idle"; }

  void RefreshSkin();
  // Leaves crumbs facing the beast (the bait itself stays).
  void OnEaten(const Beast& beast);

  std::string_view TypeName() const override { return "Meat"; }

 protected:
  void OnCreate() override;
};

}  // namespace ri
