#include "meta/CompletePage.h"

#include <algorithm>
#include <string>

#include "core/G.h"
#include "core/Level.h"
#include "core/LevelManager.h"
#include "meta/record/Record.h"
#include "meta/TopBar.h"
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
    TopBar* bar = ui ? ui->topBar : nullptr;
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
  const float y = UIManager::bannerTopY + buttonGap;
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
  TopBar* bar = ui ? ui->topBar : nullptr;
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
  if (Level* lv = G::level.Get()) lv->NextLevel();
}

void CompletePage::OnTreasurePress() {
  if (!isNextBtnEnable) return;
  Record* rec = G::record;
  const int idx = G::levelManager ? G::levelManager->GetCurrentLevelIdx() : 0;
  flying_.RemoveAllFlyingIcons();
  if (rec) {
    rec->AddTreasurePageOpenCount();
    rec->gameKeyCount = 3;
    rec->levelKeyCount = 0;
    rec->SaveMoney();
    rec->MarkTreasureEvent(Record::TreasureEvent::chance, idx);
  }
  UIManager* ui = G::ui.Get();
  if (ui && ui->ShowTreasurePage()) return;
  // No treasure room in this build: the keys stay full and play goes on, so
  // the page never leaves the player without a way forward.
  isNextBtnEnable = false;
  if (Level* lv = G::level.Get()) lv->NextLevel();
}

}  // namespace ri
