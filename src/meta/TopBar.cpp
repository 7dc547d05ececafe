/*
 * Writes the title and the coin, gem and key counts into the HUD, pops its icons and reports where
 * those icons sit. The money counters remember the number last written and skip repeats, so a
 * caller may push the same value again at no cost. Each pop is a sequence of two tweens whose
 * handles live in the component, which lets a newer pop cancel an older one. The position getters
 * answer zero when the icon has no rect, canvas or camera to work from.
 */
#include "meta/TopBar.h"

#include <algorithm>
#include <string>

#include "core/G.h"
#include "level/records/LevelFileNames.h"
#include "meta/KeyIcon.h"
#include "meta/UIManager.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace ri {

void TopBar::OnCreate() {
  if (!G::canShowUISelect || !levelBtn) return;
  levelBtn->onClick.Add([] {
    if (UIManager* ui = G::ui.Get()) ui->ToggleLevelSelect();
  });
}

std::string TopBar::LevelTitle(int idx, std::string_view name) {
  int n = 0;
  if (idx <= 0 && ParseNumberedName(name, kLevelFilePrefix, "", n)) idx = n;
  // An empty name still gets a title: index 0 with no name gives "LEVEL 0".
  if (idx > 0 || name.empty()) return "LEVEL " + std::to_string(idx);
  return std::string(name);
}

void TopBar::SetLevel(int idx, std::string_view name) {
  if (!levelLabel) return;
  std::string title = LevelTitle(idx, name);
  if (title != levelLabel->Text()) levelLabel->SetText(std::move(title));
}

void TopBar::SetGemCount(int n) {
  // The remembered count starts at -1, so the first count is written even when it is 0.
  if (!diamondLabel || n == shownGems_) return;
  shownGems_ = n;
  diamondLabel->SetText(std::to_string(n));
}

void TopBar::SetCoinCount(int n) {
  if (!coinLabel || n == shownCoins_) return;
  shownCoins_ = n;
  coinLabel->SetText(std::to_string(n));
}

void TopBar::SetKeyCount(int n) {
  for (size_t i = 0; i < keyIcons.size(); ++i)
    if (keyIcons[i]) keyIcons[i]->SetOn(int(i) < n);
}

void TopBar::RefreshLevelIsShow() {
  const UIManager* ui = G::ui.Get();
  const bool show = !(ui && ui->HudCovered());
  if (keyIconContainer) keyIconContainer->SetActive(show);
  if (levelBtn) levelBtn->Object().SetActive(show);
}

Task TopBar::Pop(GameObject* icon, Vec3 up, Vec3 down, TweenHandle* tween) {
  // The running tween's handle is written through the pointer, so StartPop can find and kill it;
  // the pointer must therefore outlive the sequence, as a member does.
  TweenRunner& t = GetWorld().Tweens();
  *tween = t.Scale(icon, up, 0.05f);
  co_await WaitTween{*tween};
  *tween = t.Scale(icon, down, 0.05f);
  co_await WaitTween{*tween};
  *tween = {};
}

void TopBar::StartPop(GameObject* icon, Vec3 up, Vec3 down, SeqHandle& cor, TweenHandle& tween, bool comity) {
  if (!icon) return;
  TweenRunner& t = GetWorld().Tweens();
  if (comity && t.IsPlaying(tween)) return;
  // The sequence stops before its tween is killed, so it cannot go on to start the downward half.
  StopSequence(cor);
  t.Kill(tween);
  tween = {};
  cor = StartSequence(Pop(icon, up, down, &tween));
}

void TopBar::DiamondPop(bool comity) {
  // The gem icon rests at 1.2 by 0.9, and the peak is 1.2 times that on both axes, as for the
  // coin.
  StartPop(diamondIcon, {1.44f, 1.08f, 0}, {1.2f, 0.9f, 0}, diamondCor, diamondTween, comity);
}

void TopBar::CoinPop(bool comity) { StartPop(coinIcon, Vec3(1.2f), Vec3(1), coinCor, coinTween, comity); }

void TopBar::KeyPop(int keyIconIdx) {
  // Out of range indices take the nearest slot: -1 pops slot 0 and 7 pops slot 2.
  const int i = std::clamp(keyIconIdx, 0, int(keyIcons.size()) - 1);
  if (keyIcons[size_t(i)]) keyIcons[size_t(i)]->Pop();
}

namespace {
Vec2 UIPosOf(GameObject* icon) {
  UIRect* r = icon ? UIRect::Of(icon) : nullptr;
  Canvas* c = r ? r->GetCanvas() : nullptr;
  if (!r || !c) return Vec2(0);
  // Moves the origin to the canvas centre: on a canvas 1080 wide, x = 1000 becomes 460.
  return r->CanvasPosition() - c->Size() * 0.5f;
}
}  // namespace

Vec2 TopBar::CoinIconUIPos() const { return UIPosOf(coinIcon); }
Vec2 TopBar::GemIconUIPos() const { return UIPosOf(diamondIcon); }

Vec3 TopBar::IconWorldPos(GameObject* icon, float disToCam) const {
  UIRect* r = icon ? UIRect::Of(icon) : nullptr;
  const SceneCamera* cam = GetWorld().System<RenderSystem>().MainCamera();
  if (!r || !cam) return Vec3(0);
  return cam->camera.ScreenToRay(r->ScreenPosition()).GetPoint(disToCam);
}

Vec3 TopBar::GetCoinIconWorldPos(float disToCam) const { return IconWorldPos(coinIcon, disToCam); }
Vec3 TopBar::GetGemIconWorldPos(float disToCam) const { return IconWorldPos(diamondIcon, disToCam); }
Vec3 TopBar::GetKeyIconWorldPos(int keyIconIdx, float disToCam) const {
  const int i = std::clamp(keyIconIdx, 0, int(keyIcons.size()) - 1);
  return IconWorldPos(keyIcons[size_t(i)] ? &keyIcons[size_t(i)]->Object() : nullptr, disToCam);
}

}  // namespace ri
