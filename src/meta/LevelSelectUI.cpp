/*
 * Fills and runs a scrolling grid of level slots. BuildLevelSelectUI makes the canvas objects,
 * hands their pointers to the page component and ends with Setup. Each time the page opens,
 * Refresh pairs the catalogue entries with a growing pool of slots by position, writes each slot's
 * fields and lets the slot paint itself. The page's mode decides what the slot bars say, so a mode
 * change repaints only the bars. Mode and scroll position are kept in MyPrefs, while the cheat
 * buttons change G::record and then have the UI manager redraw the money.
 */
#include "meta/LevelSelectUI.h"

#include <algorithm>

#include "core/G.h"
#include "core/LevelManager.h"
#include "meta/UIArt.h"
#include "meta/UIKit.h"
#include "meta/UIManager.h"
#include "meta/record/MyPrefs.h"
#include "meta/record/Record.h"
#include "platform/components/UISystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIText.h"

namespace ri {

namespace {

// Level indices from here on are spare levels (a shared tutorial id there
// is expected, not a mistake).
constexpr int kSpareLevelIdx = 500;
// Skins the unlock-all button unlocks, of each kind.
constexpr int kAllSkins = 18;

}  // namespace

// ---- slot ----

void LevelSelectSlot::Set(int realIdx, UITextureId thumb) {
  // The slot's tutorIdx, weight and both duplicate flags must be filled before this call, because
  // it ends by painting the bar from them.
  idx = realIdx;
  if (label) label->SetText(std::to_string(realIdx));
  if (img) {
    // Slots are reused, so without a thumbnail the image is switched off; otherwise the picture of
    // the level shown here before would stay.
    img->Object().SetActive(thumb != 0);
    if (thumb) img->SetTexture(thumb);
  }
  // The dark number sits on this white: a thin veil over a picture, nearly solid where there is
  // none.
  if (whiteImg) whiteImg->SetAlpha(thumb ? 0.25f : 0.8f);
  RefreshStateBar();
}

void LevelSelectSlot::RefreshStateBar() {
  // A slot without a page counts as mode `no`, which gives an empty, fully transparent bar.
  const LevelSelectUI::StateMode mode = levelSelectUI ? levelSelectUI->currStateMode : LevelSelectUI::StateMode::no;
  const LevelSelectUI::Bar bar =
      LevelSelectUI::StateBarOf(mode, tutorIdx, weight, hasSameTutorIdx, isSameTutorIdxOverSpare);
  if (tutorIDLabel) tutorIDLabel->SetText(bar.text);
  if (stateBar) stateBar->SetColor(bar.color);
}

// ---- page ----

const char* LevelSelectUI::ModeText(StateMode m) {
  switch (m) {
    case StateMode::no: return "NO";
    case StateMode::hint: return "Hint";
    case StateMode::weight: return "Weight";
  }
  // Setup casts the stored number straight to the enum, so a value outside the three lands here
  // and reads as "NO".
  return "NO";
}

LevelSelectUI::Bar LevelSelectUI::StateBarOf(StateMode mode, int tutorIdx, int weight, bool hasSameTutorIdx,
                                             bool isSameTutorIdxOverSpare) {
  switch (mode) {
    case StateMode::no: return {"", {0, 0, 0, 0}};
    case StateMode::hint:
      // A negative id means no tutorial and gives a green bar without text. This test comes before
      // the duplicate test because levels without a tutorial all share -1 and would otherwise
      // count as duplicates of each other.
      if (tutorIdx < 0) return {"", {0, 1, 0, 0.8f}};
      // A shared id is red, or orange when a spare level is involved; an id used once is plain
      // text on a transparent bar.
      if (hasSameTutorIdx) return {std::to_string(tutorIdx), isSameTutorIdxOverSpare ? Vec4(1, 0.6f, 0, 0.8f) : Vec4(1, 0, 0, 0.8f)};
      return {std::to_string(tutorIdx), {0, 0, 0, 0}};
    case StateMode::weight:
      if (weight < 1 || weight > 5) return {"", {0, 0, 0, 0}};
      // Green falls by 0.2 per step, so the bar runs from yellow to red: weight 1 gives 0.8,
      // weight 3 gives 0.4 and weight 5 gives 0.
      return {std::to_string(weight), {1, 1.0f - 0.2f * float(weight), 0, 0.8f}};
  }
  return {"", {0, 0, 0, 0}};
}

// Must run once per page. A second call would add every listener again, and one press of the mode
// button would then advance two modes.
void LevelSelectUI::Setup() {
  if (bg) bg->onClick.Add([this] { Hide(); });
  if (clearBtn) clearBtn->onClick.Add([this] { OnClear(); });
  if (addDCBtn) addDCBtn->onClick.Add([this] { OnAddMoney(); });
  if (unlockAllBtn) unlockAllBtn->onClick.Add([this] { OnUnlockAll(); });
  if (skinBtn) skinBtn->onClick.Add([this] { OnSkin(); });
  if (treasureBtn) treasureBtn->onClick.Add([this] { OnTreasure(); });
  if (stateModeBtn) stateModeBtn->onClick.Add([this] { OnStateMode(); });
  // `slots` is not cleared along with the grid, so this has to happen before the first Refresh
  // puts slots there.
  if (grid) GetWorld().DestroyChildren(grid);
  currStateMode = StateMode(MyPrefs::GetLevelSelectStateMode());
  RefreshModeLabel();
}

void LevelSelectUI::OnFirstFrame() {
  if (!scrollRect) return;
  // The stored position is applied before the listener is added, so restoring it does not write it
  // back.
  scrollRect->SetVerticalNormalizedPosition(MyPrefs::GetLevelSelectViewY());
  scrollRect->onValueChanged.Add([](Vec2 p) { MyPrefs::SetLevelSelectViewY(p.y); });
}

void LevelSelectUI::RefreshModeLabel() {
  if (stateModeLabel) stateModeLabel->SetText(ModeText(currStateMode));
}

void LevelSelectUI::Show() {
  // The scan goes first because Refresh copies numbers, ids, weights and thumbnails out of the
  // level manager's lists.
  if (G::levelManager) G::levelManager->Scan();
  Refresh();
  UIPage::Show();
}

void LevelSelectUI::Refresh() {
  const LevelManager* lm = G::levelManager;
  const size_t n = lm ? lm->levelIdxs.size() : 0;
  // The pool only grows. With 30 slots and 24 levels left after a scan, slots 24 to 29 are
  // switched off below and wait for reuse.
  while (slots.size() < n && slotTemplate) {
    LevelSelectSlot* s = slotTemplate(GetWorld(), *this);
    // MakeSlot returns null without art or grid; without this break the loop would never end.
    if (!s) break;
    s->Object().SetActive(false);
    slots.push_back(s);
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    LevelSelectSlot* s = slots[i];
    if (i >= n) {
      s->Object().SetActive(false);
      continue;
    }
    // The side lists may be shorter than levelIdxs. A missing id becomes -1 and a missing weight
    // 0, which StateBarOf draws as no tutorial and no weight.
    const int tutor = i < lm->tutorIdxs.size() ? lm->tutorIdxs[i] : -1;
    s->tutorIdx = tutor;
    s->weight = i < lm->weightIdxs.size() ? lm->weightIdxs[i] : 0;
    s->hasSameTutorIdx = false;
    s->isSameTutorIdxOverSpare = false;
    // Only the first other level with the same id is looked at. If levels 3, 12 and 510 share an
    // id, level 3 meets 12 first and turns red, while 510 is spare itself and turns orange.
    for (size_t j = 0; j < n && j < lm->tutorIdxs.size(); ++j) {
      if (j == i || lm->tutorIdxs[j] != tutor) continue;
      s->hasSameTutorIdx = true;
      s->isSameTutorIdxOverSpare = lm->levelIdxs[i] >= kSpareLevelIdx || lm->levelIdxs[j] >= kSpareLevelIdx;
      break;
    }
    UITextureId thumb = 0;
    if (i < lm->thumbs.size() && lm->thumbs[i]) {
      const void* key = lm->thumbs[i].get();
      // Level files only; each registered once.
      auto it = thumbIds_.find(key);
      if (it == thumbIds_.end())
        it = thumbIds_.emplace(key, GetWorld().System<UISystem>().RegisterTexture(lm->thumbs[i])).first;
      thumb = it->second;
    }
    s->Object().SetActive(true);
    s->Set(lm->levelIdxs[i], thumb);
  }
}

void LevelSelectUI::OnClear() {
  if (Record* r = G::record) {
    r->ClearMoney();
    r->ClearUnlockSkin();
    r->ClearHasOpenSkin();
    r->ClearFreeTime();
    r->ClearTreasurePageCount();
  }
  if (UIManager* ui = G::ui.Get()) ui->RefreshMoney();
}

void LevelSelectUI::OnAddMoney() {
  if (Record* r = G::record) {
    // The amounts are added in memory first; SaveMoney takes no arguments and works from the
    // record as it stands.
    r->gameGemCount += 100;
    r->gameCoinCount += 300;
    r->SaveMoney();
  }
  if (UIManager* ui = G::ui.Get()) ui->RefreshMoney();
}

void LevelSelectUI::OnUnlockAll() {
  Record* r = G::record;
  if (!r) return;
  for (int i = 0; i < kAllSkins; ++i) {
    r->UnlockRescuerSkin(i);
    r->UnlockHeliSkin(i);
  }
  if (UIManager* ui = G::ui.Get()) ui->RefreshMoney();
}

void LevelSelectUI::OnSkin() {
  if (UIManager* ui = G::ui.Get()) ui->ShowSkinPage();
  Hide();
}

void LevelSelectUI::OnTreasure() {
  if (Record* r = G::record) {
    r->AddTreasurePageOpenCount();
    // Both key counts are set and saved before the treasure page is asked for below.
    r->gameKeyCount = Record::kMaxKeyCount;
    r->levelKeyCount = 0;
    r->SaveMoney();
  }
  UIManager* ui = G::ui.Get();
  if (!ui) return;
  ui->RefreshMoney();
  // Over this page, when the build has a treasure room.
  if (ui->ShowTreasurePage()) Hide();
}

void LevelSelectUI::OnStateMode() {
  // Cycles no, hint, weight and back to no: (2 + 1) % 3 = 0.
  currStateMode = StateMode((int(currStateMode) + 1) % 3);
  MyPrefs::SetLevelSelectStateMode(int(currStateMode));
  RefreshModeLabel();
  // Slots switched off are skipped, since Refresh repaints them when they come back into use.
  for (LevelSelectSlot* s : slots)
    if (s->Object().ActiveSelf()) s->RefreshStateBar();
}

void LevelSelectUI::OnSlot(int realIdx) {
  // Takes the level's own number from the slot, not its place in the grid.
  if (G::levelManager) G::levelManager->GotoRealIdx(realIdx, true);
}

// ---- building ----

namespace {

using namespace uikit;

LevelSelectSlot* MakeSlot(World& w, LevelSelectUI& page) {
  if (!page.art || !page.grid) return nullptr;
  UIArt& art = *page.art;
  // The position is left at zero because the grid layout places the cell.
  GameObject* o = MakeRect(w, "LevelSlot", page.grid, {0, 1}, {0, 0}, {140, 140});
  auto* slot = o->AddComponent<LevelSelectSlot>();
  slot->levelSelectUI = &page;
  AddImage(o, art.Panel({140, 140}, 28), Rgb(0x2b3a5c), true);
  GameObject* thumb = FillRect(w, "Thumb", o);
  slot->img = AddImage(thumb, 0, Vec4(1));
  GameObject* white = FillRect(w, "White", o);
  slot->whiteImg = AddImage(white, art.Panel({140, 140}, 28), Vec4(1, 1, 1, 0.8f));
  GameObject* label = MakeRect(w, "Label", o, {0.5f, 0.5f}, {0, 14}, {140, 80});
  slot->label = AddLabel(label, "", kFontBold, 54, Rgb(0x1d2433), 0);
  GameObject* bar = MakeRect(w, "StateBar", o, {0.5f, 0}, {0.5f, 0}, {0, 8}, {124, 44});
  slot->stateBar = AddImage(bar, art.Panel({124, 44}, 14), Vec4(0));
  slot->tutorIDLabel = AddLabel(FillRect(w, "TutorID", bar), "", kFontBold, 34, kWhite, 4);
  slot->button = o->AddComponent<UIButton>();
  // The index is read at the press, not captured here, because Refresh gives the same slot to
  // other levels later.
  slot->button->onClick.Add([slot] {
    if (slot->levelSelectUI) slot->levelSelectUI->OnSlot(slot->idx);
  });
  return slot;
}

UIButton* PanelButton(World& w, UIArt& art, const char* name, GameObject* parent, Vec2 pos, const Vec4& color,
                      const char* text, UIText** label = nullptr) {
  // Callers space these 290 by 120 buttons 315 apart across and 140 down, which leaves gaps of 25
  // and 20.
  Button b = PushButton(w, art, name, parent, {0.5f, 1}, pos, {290, 120}, color, text, 46);
  if (label) *label = b.label;
  return b.button;
}

}  // namespace

LevelSelectUI* BuildLevelSelectUI(World& w, UIArt& art, GameObject* canvasRoot) {
  GameObject* root = FillRect(w, "LevelSelectUI", canvasRoot);
  AddImage(root, 0, Rgb(0x0b1020, 0.72f), true);
  // The dim background is itself the close button, with no pressed look of its own.
  UIButton* bg = root->AddComponent<UIButton>();
  bg->transition = UIButton::Transition::none;

  // The panel catches its own taps: only the dim around it closes the page.
  GameObject* panel = MakeRect(w, "Panel", root, {0.5f, 0.5f}, {0, -20}, {1000, 1640});
  AddImage(panel, art.Panel({1000, 1640}, 60), Rgb(0x1b2540, 0.96f), true);
  GameObject* title = MakeRect(w, "Title", panel, {0.5f, 1}, {0, -80}, {900, 120});
  AddLabel(title, "LEVEL SELECT", kFontTitle, 96, Rgb(0xfff4c2), 6);

  GameObject* buttons = MakeRect(w, "Buttons", panel, {0.5f, 1}, {0, -170}, {960, 280});
  LevelSelectUI* page = nullptr;
  UIButton* clear = PanelButton(w, art, "ClearBtn", buttons, {-315, -70}, Rgb(0xe0464f), "CLEAR");
  UIButton* add = PanelButton(w, art, "AddDCBtn", buttons, {0, -70}, kOrange, "+MONEY");
  UIButton* unlock = PanelButton(w, art, "UnlockAllBtn", buttons, {315, -70}, kBlue, "ALL SKINS");
  UIButton* skin = PanelButton(w, art, "SkinBtn", buttons, {-315, -210}, kBlue, "SKINS");
  UIButton* treasure = PanelButton(w, art, "TreasureBtn", buttons, {0, -210}, kOrange, "TREASURE");
  UIText* modeLabel = nullptr;
  UIButton* mode = PanelButton(w, art, "StateModeBtn", buttons, {315, -210}, kGreen, "NO", &modeLabel);

  // The grid scrolls inside the lower part of the panel.
  GameObject* view = MakeRect(w, "ScrollRect", panel, {0.5f, 0}, {0.5f, 0}, {0, 40}, {940, 1060});
  // Invisible, but it takes input, so a drag that starts between two slots still reaches the
  // scroll view.
  AddImage(view, 0, Vec4(1, 1, 1, 0.0f), true);
  UIRect::Of(view)->SetClipsChildren(true);
  auto* scroll = view->AddComponent<UIScrollView>();
  GameObject* content = MakeRect(w, "Grid", view, {0.5f, 1}, {0.5f, 1}, {0, 0}, {940, 0});
  // Stretched over the view's width and pinned to its top; the height comes from the layout.
  UIRect::Of(content)->SetAnchors({0, 1}, {1, 1});
  UIRect::Of(content)->SetSizeDelta({0, 0});
  auto* layout = content->AddComponent<UIGridLayout>();
  layout->cellSize = {140, 140};
  layout->spacing = {18, 18};
  layout->padding = UIPadding{10, 10, 10, 10};
  layout->constraint = UIGridLayout::Constraint::fixedColumnCount;
  layout->constraintCount = 6;
  // The content grows with its rows, which is what there is to scroll: 13 levels make 3 rows, 3 *
  // 140 + 2 * 18 + 20 = 476 high.
  layout->fitHeight = true;
  scroll->SetContent(UIRect::Of(content));

  page = root->AddComponent<LevelSelectUI>();
  page->bg = bg;
  page->grid = content;
  page->clearBtn = clear;
  page->addDCBtn = add;
  page->unlockAllBtn = unlock;
  page->skinBtn = skin;
  page->treasureBtn = treasure;
  page->stateModeBtn = mode;
  page->stateModeLabel = modeLabel;
  page->scrollRect = scroll;
  page->slotTemplate = &MakeSlot;
  page->art = &art;
  // Last, because Setup skips any button whose pointer is still null, and that button would stay
  // dead.
  page->Setup();
  return page;
}

}  // namespace ri
