#pragma once
// The HUD along the top of the screen: the level label, the coin and gem
// counters and the three key slots, with small pops when money arrives.
#include <array>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace ri {

class KeyIcon;
class UIButton;
class UIRect;
class UIText;

class TopBar : public Component {
 public:
  std::string_view TypeName() const override { return "TopBar"; }

  GameObject* diamondIcon = nullptr;
  UIText* diamondLabel = nullptr;
  GameObject* coinIcon = nullptr;
  UIText* coinLabel = nullptr;
  UIText* levelLabel = nullptr;
  UIButton* levelBtn = nullptr;
  std::array<KeyIcon*, 3> keyIcons{};
  GameObject* keyIconContainer = nullptr;

  // "LEVEL 12": the player's level index, or for a level played from
  // outside the catalogue (index 0) the number in its name ("Level12"), or
  // else the name itself.
  void SetLevel(int idx, std::string_view name);
  static std::string LevelTitle(int idx, std::string_view name);
  void SetGemCount(int n);
  void SetCoinCount(int n);
  // Key slot i is lit when i < n.
  void SetKeyCount(int n);
  // The key slots and the level button show only while no page covering
  // the HUD is up (the skin page, the treasure page).
  void RefreshLevelIsShow();

  // With comity a pop already running is left alone; without, it restarts.
  void DiamondPop(bool comity);
  void CoinPop(bool comity);
  void KeyPop(int keyIconIdx);

  // Where the icons sit, in UI units from the canvas centre.
  Vec2 CoinIconUIPos() const;
  Vec2 GemIconUIPos() const;
  // The icon's screen point seen through the main camera, disToCam along
  // its ray (collectibles fly there); the key index is clamped.
  Vec3 GetCoinIconWorldPos(float disToCam) const;
  Vec3 GetGemIconWorldPos(float disToCam) const;
  Vec3 GetKeyIconWorldPos(int keyIconIdx, float disToCam) const;

 protected:
  void OnCreate() override;

 private:
  Task Pop(GameObject* icon, Vec3 up, Vec3 down, TweenHandle* tween);
  void StartPop(GameObject* icon, Vec3 up, Vec3 down, SeqHandle& cor, TweenHandle& tween, bool comity);
  Vec3 IconWorldPos(GameObject* icon, float disToCam) const;

  SeqHandle diamondCor, coinCor;
  TweenHandle diamondTween, coinTween;
  int shownGems_ = -1, shownCoins_ = -1;
};

}  // namespace ri
