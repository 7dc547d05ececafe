/*
 * Runs the page shown after a level: it counts the earned coins and gems up in their rows, then
 * sends icons that carry the amounts into the top bar. Show places the button and calls
 * StartCount, OnFrame advances the count, and its end calls StartFlights once. Each landing icon
 * then calls the credit callback, which raises the bar and lowers the row. The two tallies hold
 * the state these steps share, and StartCount must reset them before a new count.
 * BuildCompletePage creates the widgets and the icon factory.
 */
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
// Upper limit of icons per kind; a larger amount is split among them.
constexpr int kMaxIcons = 10;
}  // namespace

void CompletePage::OnCreate() {
  if (nextLevelBtn) nextLevelBtn->onClick.Add([this] { OnNextPress(); });
  if (treasureBtn) treasureBtn->onClick.Add([this] { OnTreasurePress(); });
  // makeFlyIcon is looked up when an icon is wanted, not here, so it can be assigned after this
  // runs.
  flying_.create = [this]() -> FlyIcon* { return makeFlyIcon ? makeFlyIcon() : nullptr; };
  flying_.credit = [this](int type) {
    UIManager* ui = G::ui.Get();
    TopBar* bar = ui ? ui->topBar.Get() : nullptr;
    if (!bar || (type != FlyIcon::kCoin && type != FlyIcon::kGem)) return;
    Tally& t = TallyOf(type);
    ++t.landed;
    // Each landing shows the running share, and the last one the whole amount, so integer division
    // loses nothing. With 25 coins on 10 icons the third landing gives 25 * 3 / 10 = 7, leaving 18
    // in the row, and the tenth gives 25.
    const int added = t.landed >= t.icons ? t.amount : t.amount * t.landed / std::max(1, t.icons);
    if (type == FlyIcon::kCoin) {
      bar->SetCoinCount(t.base + added);
      bar->CoinPop(true);
    } else {
      bar->SetGemCount(t.base + added);
      bar->DiamondPop(true);
    }
    // The row drains into the counter it fills.
    SetRowNumber(t, t.amount - added);
  };
}

void CompletePage::Show() {
  const int keys = G::record ? G::record->keyCount() : 0;
  // Three keys or more offer the treasure button in place of NEXT; without a record the count is 0
  // and NEXT shows.
  const bool treasure = keys > 2;
  float y = UIManager::bannerTopY + buttonGap;
  // Never up into the reward row and the title: on a short window the
  // banner's pixels take more of the canvas than the page can give.
  if (UIRect* row = rewardRow ? UIRect::Of(rewardRow) : nullptr) {
    // The highest place for a button's lower edge is the row's bottom, less a quarter gap and the
    // button's height. With the row's bottom at 600, a gap of 40 and a height of 180 that is 600 -
    // 10 - 180 = 410. Both buttons are measured, shown or not, and the lower result wins.
    const float top = row->CanvasBox().min.y - buttonGap * 0.25f;
    for (UIButton* b : {nextLevelBtn, treasureBtn})
      if (UIRect* r = b ? UIRect::Of(&b->Object()) : nullptr) y = std::min(y, top - r->SizeDelta().y);
  }
  // The limit above can fall below zero on a very short canvas; the button then sits on the bottom
  // edge.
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
  ShowProgress();
  StartCount();
}

void CompletePage::ShowProgress() {
  if (!progressLabel) return;
  const LevelCommands* flow = G::Flow();
  const LevelCommands::Facts f = flow ? flow->LevelFacts() : LevelCommands::Facts{};
  const bool known = f.hasCatalogue && f.levelIdx > 0 && f.levelCount > 0;
  progressLabel->Object().SetActive(known);
  // The index is capped at the count, so level 12 of 10 reads "LEVEL 10 / 10".
  if (known)
    progressLabel->SetText("LEVEL " + std::to_string(std::min(f.levelIdx, f.levelCount)) + " / " +
                           std::to_string(f.levelCount));
}

void CompletePage::SetRowNumber(Tally& t, int n) {
  // `shown` follows the label's number, even when there is no label, so OnFrame can skip unchanged
  // text and ShownReward can report it.
  t.shown = n;
  UIText* label = t.type == FlyIcon::kGem ? gemLabel : rewardLabel;
  if (label) label->SetText("+" + std::to_string(n));
}

int CompletePage::ShownReward(int type) const { return TallyOf(type).shown; }

void CompletePage::StartCount() {
  const Record* rec = G::record;
  // A negative count is taken as 0, which hides the row and starts no icons.
  coins_.amount = rec ? std::max(0, rec->levelCoinCount) : 0;
  gems_.amount = rec ? std::max(0, rec->levelGemCount) : 0;
  if (rewardRow) rewardRow->SetActive(coins_.amount > 0);
  if (gemRow) gemRow->SetActive(gems_.amount > 0);
  // Side by side when both show, else the one centred.
  const bool both = coins_.amount > 0 && gems_.amount > 0;
  for (GameObject* row : {rewardRow, gemRow})
    if (UIRect* r = row ? UIRect::Of(row) : nullptr)
      r->SetAnchoredPosition({both ? (row == rewardRow ? -0.5f : 0.5f) * rowSpacing : 0.0f, r->AnchoredPosition().y});
  UIManager* ui = G::ui.Get();
  TopBar* bar = ui ? ui->topBar.Get() : nullptr;
  for (Tally* t : {&coins_, &gems_}) {
    SetRowNumber(*t, 0);
    // Landings left from an earlier showing would otherwise count towards this one's shares.
    t->landed = 0;
    t->icons = 0;
    t->base = 0;
  }
  // The top bar drops back to the money owned before the level and counts up
  // as the icons land.
  if (rec && bar) {
    // This relies on the record's total already including the level's earnings: a total of 130
    // with 30 earned starts the bar at 100.
    coins_.base = rec->coinCount() - coins_.amount;
    gems_.base = rec->gemCount() - gems_.amount;
    bar->SetCoinCount(coins_.base);
    bar->SetGemCount(gems_.base);
  }
  countClock_ = 0;
  counting_ = coins_.amount > 0 || gems_.amount > 0;
}

void CompletePage::OnFrame() {
  if (!counting_) return;
  countClock_ += GetWorld().GetClock().dt;
  // Progress stays 0 until countDelay has passed, then reaches 1 after countTime more seconds. A
  // countTime of 0 or less jumps straight to 1 and avoids the division.
  const float t = countTime > 0 ? std::clamp((countClock_ - countDelay) / countTime, 0.0f, 1.0f)
                                : (countClock_ >= countDelay ? 1.0f : 0.0f);
  // Fast at first, settling on the amount.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
  for (Tally* tally : {&coins_, &gems_}) {
    // Halfway through, eased is 1 - 0.5 * 0.5 * 0.5 = 0.875, so 40 coins read 35. At the end the
    // amount is taken directly, free of float rounding.
    const int n = t >= 1 ? tally->amount : int(float(tally->amount) * eased);
    if (n != tally->shown) SetRowNumber(*tally, n);
  }
  if (t < 1) return;
  // Cleared before the flights start, so they are launched once per count.
  counting_ = false;
  StartFlights();
}

void CompletePage::StartFlights() {
  UIManager* ui = G::ui.Get();
  TopBar* bar = ui ? ui->topBar.Get() : nullptr;
  // Without a top bar there is nowhere to fly to, and the rows keep their full amounts.
  if (!bar) return;
  for (Tally* t : {&coins_, &gems_}) {
    GameObject* row = t->type == FlyIcon::kGem ? gemRow : rewardRow;
    UIRect* r = row ? UIRect::Of(row) : nullptr;
    if (t->amount <= 0 || !r) continue;
    // Small rewards get one icon per unit: 4 coins send 4 icons. The credit callback divides by
    // this number, so it has to be set before the bunch is launched.
    t->icons = std::min(t->amount, kMaxIcons);
    Canvas* c = r->GetCanvas();
    // Moves the origin to the canvas centre, where the icons are anchored: on a 1080 by 1920
    // canvas the point (540, 1200) becomes (0, 240).
    const Vec2 from = c ? r->CanvasPosition() - c->Size() * 0.5f : Vec2(0);
    const Vec2 to = t->type == FlyIcon::kGem ? bar->GemIconUIPos() : bar->CoinIconUIPos();
    // Positions are passed in flight units; flightUnit has to equal the `unit` given to each icon,
    // and the builder sets both from flyIconUnit.
    flying_.Bunch(Vec3(from, 0) / flightUnit, Vec3(to, 0) / flightUnit, t->type, t->icons, random_);
  }
}

void CompletePage::Hide() {
  // Stops an unfinished count, which would otherwise launch icons from a hidden page.
  counting_ = false;
  flying_.RemoveAllFlyingIcons();
  Object().SetActive(false);
}

void CompletePage::OnNextPress() {
  if (!isNextBtnEnable) return;
  // Cleared before the level changes, so a second tap does nothing until Show sets it again.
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
    // The chance is reported only when the record accepts the mark for this level index, which is
    // 0 when there is no flow.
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
  cp->countDelay = settings.completeCountDelay;
  cp->countTime = settings.completeCountTime;
  GameObject* title = MakeRect(w, "Title", page, {0.5f, 0.68f}, {0, 0}, {1040, 300});
  AddLabel(title, "LEVEL\nCOMPLETE!", kFontTitle, 118, Rgb(0xffe066), 9);
  GameObject* progress = MakeRect(w, "Progress", page, {0.5f, 0.68f}, {0.5f, 0.5f}, {0, -244}, {720, 72});
  cp->progressLabel = AddLabel(progress, "", kFontBold, 56, kWhite, 5);

  // The level's coins and gems, counting up, then flying into the top bar.
  auto rewardRow = [&](const char* name, const char* iconName, Icon icon, UIText*& label) {
    // `label` is a reference to the page's own pointer, so each call fills rewardLabel or gemLabel
    // while the row itself is returned.
    GameObject* row = MakeRect(w, name, page, {0.5f, 0.5f}, {0, 0}, {360, 120});
    AddImage(row, art.Panel({360, 120}, 60), Vec4(0.05f, 0.08f, 0.14f, 0.55f));
    IconImage(w, art, iconName, row, {0, 0.5f}, {30, 0}, 140, icon);
    GameObject* value = MakeRect(w, "Value", row, {0.5f, 0.5f}, {40, 0}, {240, 120});
    label = AddLabel(value, "+0", kFontBold, 76);
    return row;
  };
  cp->rewardRow = rewardRow("Reward", "Coin", Icon::coin, cp->rewardLabel);
  cp->gemRow = rewardRow("GemReward", "Gem", Icon::gem, cp->gemLabel);
  // Distance between the row centres when both show: at -200 and 200, rows 360 wide leave 40
  // between them.
  cp->rowSpacing = 400;

  Button next = PushButton(w, art, "NextLevelBtn", page, {0.5f, 0}, {0, 300}, {560, 180}, kGreen, "NEXT", 84);
  // With the pivot on the lower edge, the y that Show sets is the button's bottom, as its height
  // calculation expects.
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
  // `w` and `art` are held by reference and must outlive the page, since icons are made long after
  // this function returns. The two settings are copied, so `settings` need not.
  cp->makeFlyIcon = [&w, &art, root, spin, unit]() -> FlyIcon* {
    GameObject* o = MakeRect(w, "FlyIcon", root, {0.5f, 0.5f}, {0, 0}, {100, 100});
    o->SetActive(false);
    auto* f = o->AddComponent<FlyIcon>();
    f->rotateSpeed = spin;
    f->unit = unit;
    // Both pictures hang under one inner rect, so an icon can serve as either kind and turn apart
    // from its own position.
    f->rotate = FillRect(w, "Rotate", o);
    f->coin = IconImage(w, art, "Coin", f->rotate, {0.5f, 0.5f}, {0, 0}, 100, Icon::coin);
    f->gem = IconImage(w, art, "Gem", f->rotate, {0.5f, 0.5f}, {0, 0}, 100, Icon::gem);
    return f;
  };
  return cp;
}

}  // namespace ri
