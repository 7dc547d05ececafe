#pragma once
// The helicopter that stands where the team started and flies everyone off
// at the end. It shows one of 18 models (children named "Vehicle0001" ...
// "Vehicle0602"); each model's animator idles with a turning rotor and, on
// the trigger "Fly", lifts off and flies out of sight (the flight is the
// animation's, not code's).
#include <array>
#include <string_view>

#include "level/records/EntityJata.h"
#include "level/records/IJsonObj.h"
#include "platform/scene/GameObject.h"

namespace ri {

class Animator;

class Helicopter : public Component, public IJsonObj {
 public:
  static constexpr int SKIN_COUNT = 18;
  static constexpr std::array<std::string_view, SKIN_COUNT> kModelNames = {
      "Vehicle0001", "Vehicle0002", "Vehicle0003", "Vehicle0004", "Vehicle0005", "Vehicle0006",
      "Vehicle0007", "Vehicle0008", "Vehicle0009", "Vehicle0201", "Vehicle0202", "Vehicle0301",
      "Vehicle0302", "Vehicle0402", "Vehicle0501", "Vehicle0502", "Vehicle0601", "Vehicle0602"};

  Ref<Animator> anim;  // of the shown model
  int currSkinIdx = -1;

  // Shows model `skinIdx` (clamped to 0..17), hides the others and restarts
  // the shown model's animation from idle.
  void SetSkin(int skinIdx);
  // SetSkin(the player's helicopter skin).
  void Restart();
  // Takes off: the animation trigger "Fly".
  void Fly();
  // Yaw `rotation` and uniform scale; the builder sets the position.
  void SetJata(const EntityJata& jata);
  JsonRecord ToJson() const override;  // a HeliJson: position and yaw
  void FromJson(const JsonRecord& json) override;  // only a HeliJson

  // The player's choice (Record.heliSkin), 0 without a record.
  static int PlayerSkin();

  std::string_view TypeName() const override { return "Helicopter"; }

 protected:
  void OnFirstFrame() override;
};

}  // namespace ri
