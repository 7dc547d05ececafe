#include "meta/CompletePage.h"

#include <algorithm>
#include <string>

#include "core/G.h"
#include "meta/record/Record.h"
#include "meta/TopBar.h"
#include "meta/UIKit.h"
#include "meta/UIManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace ri {

namespace {
constexpr int kMaxIcons = 10;
}  // namespace

void CompletePage::OnCreate() {
  if (nextLevelBtn) nextLevelBtn->onClick.Add([this] { OnNextPress(); });
  if (treasureBtn) treasureBtn->onClick.Add([this] { OnTreasurePress(); });
  flying_.create = [this]() -> FlyIcon* { return makeFlyIcon ? makeFlyIcon() : nullptr; };
  flying_.credit = [this](int type) {
    UIManager* ui = G::ui.Get();
    TopBar* bar = ui ? ui->topBar.Get() : nullptr;
    if (!bar || type != FlyIcon::kCoin) return;
    ++landed_;
    const int shown = landed_ >= icons_ ? baseCoins_ + rewardCoins_
                                        : baseCoins_ + rewardCoins_ * landed_ / std::max(1, icons_);
    bar->SetCoinCount(shown);
    bar->CoinPop(true);
    if (rewardLabel) rewardLabel->SetText("+" + std::to_string(rewardCoins_ - (shown - baseCoins_)));
  };
}

void CompletePage::Show() {
  const int keys = G::record ? G::record->keyCount() : 0;
  const bool treasure = keys > 2;
  float y = UIManager::bannerTopY + buttonGap;
  // Never up into the reward row and the title: on a short window the
  // banner's pixels take more of the canvas than the page can give.
  if (UIRect* row = rewardRow ? UIRect::Of(rewardRow) : nullptr) {
    const float top = row->CanvasBox().min.y - buttonGap * 0.25f;
    for (UIButton* b : {nextLevelBtn, treasureBtn})
      if (UIRect* r = b ? UIRect::Of(&b->Object()) : nullptr) y = std::min(y, top - r->SizeDelta().y);
  }
  y = std::max(y, 0.0f);
  auto place = [&](UIButton* b, bool show) {
    if (!b) return;
    b->Object().SetActive(show);
    if (show) UIRect::Of(&b->Object())->SetAnchoredY(y);
  };
  place(treasureBtn, treasure);
  place(nextLevelBtn, !treasure);
  Object().SetActive(true);
  isNextBtnEnable = true;
  StartMoneyFlight();
}

void CompletePage::StartMoneyFlight() {
  rewardCoins_ = G::record ? G::record->levelCoinCount : 0;
  if (rewardRow) rewardRow->SetActive(rewardCoins_ > 0);
  if (rewardCoins_ <= 0) return;
  if (rewardLabel) rewardLabel->SetText("+" + std::to_string(rewardCoins_));
  UIManager* ui = G::ui.Get();
  TopBar* bar = ui ? ui->topBar.Get() : nullptr;
  if (!bar || !rewardRow) return;
  // The top bar drops back to the money owned and counts up as the coins land.
  baseCoins_ = G::record->coinCount() - rewardCoins_;
  bar->SetCoinCount(baseCoins_);
  landed_ = 0;
  icons_ = std::min(rewardCoins_, kMaxIcons);
  UIRect* r = UIRect::Of(rewardRow);
  Canvas* c = r ? r->GetCanvas() : nullptr;
  const Vec2 from = c ? r->CanvasPosition() - c->Size() * 0.5f : Vec2(0);
  const Vec2 to = bar->CoinIconUIPos();
  flying_.Bunch(Vec3(from, 0) / flightUnit, Vec3(to, 0) / flightUnit, FlyIcon::kCoin, icons_, random_);
}

void CompletePage::Hide() {
  flying_.RemoveAllFlyingIcons();
  Object().SetActive(false);
}

void CompletePage::OnNextPress() {
  if (!isNextBtnEnable) return;
  isNextBtnEnable = false;
  flying_.RemoveAllFlyingIcons();
  if (LevelCommands* flow = G::Flow()) flow->NextLevel();
}

void CompletePage::OnTreasurePress() {
  if (!isNextBtnEnable) return;
  Record* rec = G::record;
  const LevelCommands* flow = G::Flow();
  const int idx = flow ? flow->LevelFacts().levelIdx : 0;
  flying_.RemoveAllFlyingIcons();
  if (rec) {
    rec->AddTreasurePageOpenCount();
    rec->gameKeyCount = 3;
    rec->levelKeyCount = 0;
    rec->SaveMoney();
    if (rec->MarkTreasureEvent(Record::TreasureEvent::chance, idx)) G::services->TreasureChance(idx);
  }
  UIManager* ui = G::ui.Get();
  if (ui && ui->ShowTreasurePage()) return;
  // No treasure room in this build: the keys stay full and play goes on, so
  // the page never leaves the player without a way forward.
  isNextBtnEnable = false;
  if (LevelCommands* next = G::Flow()) next->NextLevel();
}

CompletePage* BuildCompletePage(World& w, UIArt& art, GameObject* canvasRoot, const UISettings& settings) {
  using namespace uikit;
  using Icon = UIArt::Icon;
  GameObject* root = canvasRoot;
  GameObject* page = FillRect(w, "CompletePage", root);
  // Dims the island, catches taps.
  AddImage(page, 0, Vec4(0.02f, 0.05f, 0.12f, 0.35f), CompletePage::kTraits.takesInput);
  auto* cp = page->AddComponent<CompletePage>();
  cp->buttonGap = settings.completeButtonGap;
  cp->flightUnit = settings.flyIconUnit;
  GameObject* title = MakeRect(w, "Title", page, {0.5f, 0.68f}, {0, 0}, {1040, 300});
  AddLabel(title, "LEVEL\nCOMPLETE!", kFontTitle, 118, Rgb(0xffe066), 9);

  // The level's coins, counting up into the top bar.
  GameObject* row = MakeRect(w, "Reward", page, {0.5f, 0.5f}, {0, 40}, {360, 120});
  AddImage(row, art.Panel({360, 120}, 60), Vec4(0.05f, 0.08f, 0.14f, 0.55f));
  IconImage(w, art, "Coin", row, {0, 0.5f}, {30, 0}, 140, Icon::coin);
  GameObject* value = MakeRect(w, "Value", row, {0.5f, 0.5f}, {40, 0}, {240, 120});
  cp->rewardLabel = AddLabel(value, "+0", kFontBold, 76);
  cp->rewardRow = row;

  Button next = PushButton(w, art, "NextLevelBtn", page, {0.5f, 0}, {0, 300}, {560, 180}, kGreen, "NEXT", 84);
  UIRect::Of(next.root)->SetPivot({0.5f, 0});
  cp->nextLevelBtn = next.button;
  Button treasure =
      PushButton(w, art, "TreasureBtn", page, {0.5f, 0}, {0, 300}, {620, 180}, kOrange, "TREASURE", 76);
  UIRect::Of(treasure.root)->SetPivot({0.5f, 0});
  UIRect::Of(treasure.label->Rect()->Object().Parent())->SetPivot({0.5f, 0.5f});
  for (int i = 0; i < 3; ++i)
    // A crown of the three keys above the button, clear of its label.
    IconImage(w, art, "Key", treasure.face, {0.5f, 1}, {float(i - 1) * 84, 52}, 76, Icon::key);
  cp->treasureBtn = treasure.button;

  GameObject* wait = MakeRect(w, "WaitForUsUI", page, {0.5f, 0}, {0, 560}, {1000, 120});
  AddLabel(wait, "MORE LEVELS COMING SOON!", kFontBold, 56, kWhite, 5);

  // Flying coins live on the canvas root, over everything but the fader.
  const float spin = settings.flyIconRotateSpeed, unit = settings.flyIconUnit;
  cp->makeFlyIcon = [&w, &art, root, spin, unit]() -> FlyIcon* {
    GameObject* o = MakeRect(w, "FlyIcon", root, {0.5f, 0.5f}, {0, 0}, {100, 100});
    o->SetActive(false);
    auto* f = o->AddComponent<FlyIcon>();
    f->rotateSpeed = spin;
    f->unit = unit;
    f->rotate = FillRect(w, "Rotate", o);
    f->coin = IconImage(w, art, "Coin", f->rotate, {0.5f, 0.5f}, {0, 0}, 100, Icon::coin);
    f->gem = IconImage(w, art, "Gem", f->rotate, {0.5f, 0.5f}, {0, 0}, 100, Icon::gem);
    return f;
  };
  return cp;
}

}  // namespace ri
