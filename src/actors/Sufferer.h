#pragma once
// The injured person the team comes for. Lies on the island in one of five
// skins (chosen by name and by the theme), raises its head when picked up,
// rides on the stretcher afterwards (the stretcher places it) and shows
// blood when a beast bites it.
#include <array>
#include <string_view>

#include "level/records/EntityJata.h"
#include "level/records/IJsonObj.h"
#include "level/ThemeData.h"
#include "platform/scene/GameObject.h"

namespace ri {

class Animator;

class Sufferer : public Component, public IJsonObj {
 public:
  enum class Skin : int { origin = 0, ice_man = 1, girl = 2, penguin = 3, mermaid = 4 };
  static constexpr int kSkinCount = 5;
  // The skin models' object names, by skin.
  static constexpr std::array<std::string_view, kSkinCount> kModelNames = {"beachMan", "iceMan", "girl", "penguin",
                                                                           "mermaid"};

  // The five skin models (children); only the first three are animated.
  ObjRef beachMan, iceMan, girl, penguin, mermaid;
  Ref<Animator> anim;  // of the shown skin; none for penguin and mermaid
  ObjRef blood;
  Skin skin = Skin::origin;
  int lastSkin = -1;

  // The skin of a record's skin name: "mermaid", "penguin", "girl", "ice"
  // by name; any other name (empty too) is ice_man on a cold theme (ice,
  // ice_snow) unless it is "beach", else origin.
  static Skin SkinOfName(std::string_view skinName, ThemeType theme);

  // Placement from a picture entity record: skin (theme from G.theme), then
  // position, yaw `rotation` and uniform scale.
  void SetJata(const Vec3& pos, const EntityJata& jata);
  // A SuffererJson: position with height 0, yaw, skin.
  JsonRecord ToJson() const override;
  // Only a SuffererJson: position, yaw and skin (clamped to the five).
  void FromJson(const JsonRecord& json) override;

  // Shows the model of `skin`, hides the other four, takes its animator and
  // lies down (PlayDead).
  void RefreshSkin();
  // The lying-injured pose parameters (skipped without an animator).
  void PlayDead();
  // Level start (and first frame): sequences stopped, blood hidden, lying.
  void Restart();
  // Picked up: it raises its head.
  void OnPick();
  // A beast bit it: blood shown, turned toward the biter.
  void Bitten(const Vec3& biterPos);

  ObjRef ModelOf(Skin s) const;

  std::string_view TypeName() const override { return "Sufferer"; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace ri
