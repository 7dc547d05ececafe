/*
 * Keeps the game's UI in step with the level. At creation it registers itself, gathers its parts
 * from the canvas's children and puts pages and HUD into their starting state; afterwards the
 * level port's calls and the cover's tap switch pages, buttons, counters and confetti. The page
 * rules are answered from a snapshot of the listed pages taken at each question, so code here
 * shows or hides pages first and refreshes the banner or the buttons after. Parts are held as
 * references and tested before use, since a canvas may lack some of them.
 */
#include "meta/UIManager.h"

#include "actors/HelpMeUI.h"
#include "platform/ui/UIRect.h"
#include "core/G.h"
#include "meta/CompletePage.h"
#include "meta/Confetti.h"
#include "meta/CoverPage.h"
#include "meta/FailedPage.h"
#include "meta/record/Record.h"
#include "meta/RetryButton.h"
#include "meta/SkinButton.h"
#include "meta/SkinPage.h"
#include "meta/SkinRules.h"
#include "meta/SkipButton.h"
#include "meta/UnlockPage.h"
#include "meta/TopBar.h"
#include "meta/TutorUI.h"
#include "meta/TreasurePage.h"
#include "meta/WordSign.h"
#include "level/Theme.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/core/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenProjector.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIPointer.h"
#include "services/AdManager.h"

namespace ri {

namespace {

// Reads the object's own switch, not its parents'; a missing object counts as hidden.
bool Shown(const ObjRef& r) {
  const GameObject* o = r.Get();
  return o && o->ActiveSelf();
}
void SetShown(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void SetShown(const ObjRef& r, bool on) { SetShown(r.Get(), on); }
template <class T>
void SetShown(const Ref<T>& c, bool on) {
  if (T* t = c.Get()) t->Object().SetActive(on);
}
template <class T>
T* Find(GameObject& root) {
  return root.GetComponentInChildren<T>(true);
}

}  // namespace

// An event system or help layer that is already set is kept, while the other parts are looked up
// afresh. Pages are appended without clearing the list, so a second run would list each of them
// twice.
void UIManager::FindReferences() {
  GameObject& root = Object();
  canvas = root.GetComponent<Canvas>();
  if (!eventSystem) eventSystem = Find<UIEvents>(root);
  topBar = Find<TopBar>(root);
  retryBtn = Find<RetryButton>(root);
  skipBtn = Find<SkipButton>(root);
  waitForUsUI = root.FindDescendant("WaitForUsUI");
  if (!helpMeUI) helpMeUI = root.FindDescendant("HelpMeUI");
  bannerMask = root.FindDescendant("BannerMask");
  bannerRef = root.FindDescendant("ImageBannerRef");
  if (GameObject* c = root.FindDescendant("Cracker")) cracker = c->GetComponent<Confetti>();
  if (GameObject* c = root.FindDescendant("CompleteCracker")) completeCracker = c->GetComponent<Confetti>();
  std::vector<UIPage*> found;
  root.GetComponentsInChildren<UIPage>(found, true);
  for (UIPage* p : found) pages_.push_back(p);
  coverPage = Find<CoverPage>(root);
  completePage = Find<CompletePage>(root);
  skinPage = Find<SkinPage>(root);
  unlockPage = Find<UnlockPage>(root);
  treasurePage = Find<TreasurePage>(root);
  skinBtn = Find<SkinButton>(root);
  failedPage = Find<FailedPage>(root);
  tutorUI = Find<TutorUI>(root);
}

// Registration and lookup come before the pages' OnUiCreated, so a page can already reach this
// manager and its parts from there. The canvas is fitted before the banner height is worked out,
// because that height is divided by the canvas scale.
void UIManager::OnCreate() {
  G::ui = this;
  G::levelUi.Set(this, this);
  FindReferences();
  for (const Ref<UIPage>& r : pages_)
    if (UIPage* p = r.Get()) p->OnUiCreated();
  for (const ObjRef* o : {&vibrationSetUI, &waitForUsUI, &bannerMask, &bannerRef}) SetShown(*o, false);
  SetShown(completeCracker, false);
  SetShown(cracker, false);
  SetShown(topBar, false);
  isCoverShow = true;
  FitCanvas();
  RefreshBannerTopY();
  SetShown(vibrationBtn, false);
}

// Matches height (1) when the screen is wider in shape than the reference, else width (0). With a
// 1080 by 1920 reference (0.56), a 1600 by 1200 window (1.33) matches height and a 1080 by 2400
// phone (0.45) matches width. Sizes that are not positive leave the setting alone, which also
// avoids a division by zero.
void UIManager::FitCanvas() {
  Canvas* c = canvas.Get();
  if (!c) return;
  const Vec2 screen = c->ScreenSize();
  const Vec2 ref = c->ReferenceResolution();
  if (!(screen.y > 0) || !(ref.y > 0)) return;
  c->SetMatchWidthOrHeight(screen.x / screen.y > ref.x / ref.y ? 1.0f : 0.0f);
}

// Repeated each frame so that a resized window is followed.
void UIManager::OnFrame() { FitCanvas(); }

void UIManager::AddPage(UIPage* page) {
  if (!page) return;
  pages_.push_back(page);
  page->OnUiCreated();
}

// The first live page in list order wins if two share an id; entries whose page is gone are
// skipped.
UIPage* UIManager::FindPage(PageId id) const {
  for (const Ref<UIPage>& r : pages_)
    if (UIPage* p = r.Get(); p && p->Id() == id) return p;
  return nullptr;
}

bool UIManager::IsPageShown(PageId id) const {
  const UIPage* p = FindPage(id);
  return p && p->Shown();
}

// Built anew on each call and never cached, so a page switched on or off by any route is seen at
// the next question.
std::vector<PageState> UIManager::PageStates() const {
  std::vector<PageState> out;
  out.reserve(pages_.size());
  for (const Ref<UIPage>& r : pages_)
    if (const UIPage* p = r.Get()) out.push_back({p->Traits(), p->Shown()});
  return out;
}

// The ri:: prefix is needed here and in the next two: inside the class the plain name finds the
// member, which takes no pages.
bool UIManager::BannerAllowed() const { return ri::BannerAllowed(PageStates()); }
bool UIManager::HudCovered() const { return ri::HudCovered(PageStates()); }
bool UIManager::EdgeButtonsBlocked() const { return ri::EdgeButtonsBlocked(PageStates()); }

// The complete page and the cover are left out by id, so they never count as holding the player,
// even when they take input.
bool UIManager::HoldingPageUp() const {
  for (const PageState& p : PageStates())
    if (p.shown && p.traits.takesInput && p.traits.id != PageId::complete && p.traits.id != PageId::cover) return true;
  return false;
}

void UIManager::RefreshEdgeButtons() {
  if (retryBtn) retryBtn->Refresh();
  if (skipBtn) skipBtn->Refresh();
}

// Turns banner pixels into canvas units: 150 pixels plus a raise of 30 at scale 1.5 gives 120.
// Without a canvas or a positive scale, 1 is used, so the division is always defined.
void UIManager::RefreshBannerTopY() {
  const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
  bannerTopY = (AdManager::BannerNativeSizePixels().y + AdManager::BannerRaisePixels()) / scale;
}

// Each global is cleared only while it still points here, so another manager that has registered
// meanwhile keeps its place.
void UIManager::OnDestroyed() {
  if (G::ui == Ref<UIManager>(this)) G::ui.Reset();
  if (G::levelUi.IsOwnedBy(this)) G::levelUi.Reset();
}

void UIManager::OnLevelLost() {
  // The level is over: the hint's ghost line goes (a retry shows it again).
  if (TutorUI* t = tutorUI.Get()) t->HideGhost();
  if (FailedPage* p = failedPage.Get()) p->OnLevelLost();
}

void UIManager::OnLevelComplete() {
  if (TutorUI* t = tutorUI.Get()) t->HideGhost();
  ShowCompletePage(true);
}

// Runs for new starts and retries alike; startAsNew changes only the tutorial's open flag.
// Whatever the last level left up is closed first, then the HUD is filled from the level's facts.
void UIManager::GameStart(bool startAsNew) {
  ShowCompletePage(false);
  if (FailedPage* p = failedPage.Get()) p->OnLevelStart();
  ShowCompleteCracker(false);
  if (GameObject* layer = helpMeUI.Get())
    if (HelpMeUI* h = layer->GetComponent<HelpMeUI>()) h->Clear();
  for (const Ref<UIPage>& r : pages_)
    if (UIPage* p = r.Get(); p && p->Traits().closesOnLevelStart && p->Shown()) p->Hide();
  const LevelCommands* flow = G::Flow();
  const LevelCommands::Facts facts = flow ? flow->LevelFacts() : LevelCommands::Facts{};
  if (topBar && facts.hasCatalogue) topBar->SetLevel(facts.levelIdx, facts.levelName);
  StopAllSequences();
  if (TutorUI* t = tutorUI.Get()) {
    // Cleared before Restart, so the overlay restarts with the flag already right; a retry leaves
    // an opened tutorial open.
    if (startAsNew) t->isOpen = false;
    t->Restart();
  }
  if (retryBtn) retryBtn->SetHideByPurchase(false);
  if (skipBtn) skipBtn->Refresh();
  ApplyThemeAccent();
}

// "Face" and "Base" are the child names PushButton gives, and 0.62 is its darkening of the base,
// so a change there has to be made here too. A child that is not found is silently left in its old
// colour. Without a theme, index 0 supplies the accent.
void UIManager::ApplyThemeAccent() {
  const Vec4 accent = settings.Accent(G::theme ? G::theme->index : 0);
  if (retryBtn) {
    if (GameObject* face = retryBtn->Object().FindDescendant("Face"))
      if (UIImage* img = face->GetComponent<UIImage>()) img->SetColor(accent);
    if (GameObject* base = retryBtn->Object().FindDescendant("Base"))
      if (UIImage* img = base->GetComponent<UIImage>())
        img->SetColor({accent.r * 0.62f, accent.g * 0.62f, accent.b * 0.62f, accent.a});
  }
  // Pills: a deep, translucent shade of the accent.
  const Vec4 pill{accent.r * 0.18f, accent.g * 0.18f, accent.b * 0.22f + 0.04f, 0.6f};
  if (topBar && topBar->levelBtn)
    if (UIImage* img = topBar->levelBtn->Object().GetComponent<UIImage>()) img->SetColor(pill);
}

void UIManager::ShowCompletePage(bool show) {
  if (show) {
    // The canvas has its real size by now.
    RefreshBannerTopY();
    if (completePage) completePage->Show();
    const LevelCommands* flow = G::Flow();
    const bool restart = flow && flow->LevelFacts().restartsFromLevel1;
    if (GameObject* wait = waitForUsUI.Get()) {
      // Placed from the banner height just refreshed: a height of 120 puts the notice at 60 + 560
      // = 620.
      if (UIRect* r = UIRect::Of(wait); r && restart) r->SetAnchoredY(bannerTopY * 0.5f + 560);
      SetShown(wait, restart);
    }
    if (skinBtn) skinBtn->Show(true, false);
    RefreshEdgeButtons();
    ShowCompleteCracker(true);
    isBannerShow = true;
  } else {
    if (completePage && completePage->Shown()) completePage->Hide();
    SetShown(waitForUsUI, false);
    ShowPickSuffererCracker(false);
    if (skinBtn) skinBtn->Show(false, true);
    if (retryBtn) retryBtn->SetHideByPurchase(false);
    isBannerShow = false;
  }
  // Last in both branches, because the banner rule reads which pages are up and must see the
  // complete page's new state.
  RefreshShowBanner(true);
}

// The mask is sized even while hidden. Off a phone the method ends before any banner call, and
// isLoadNewAd matters only when the banner is being hidden.
void UIManager::RefreshShowBanner(bool isLoadNewAd) {
  const bool allowed = BannerAllowed();
  if (UIRect* r = bannerMask ? UIRect::Of(bannerMask.Get()) : nullptr) r->SetHeight(bannerTopY);
  // The mask stands under a banner, which only a phone shows.
  SetShown(bannerMask, allowed && Device::OnPhone());
  if (!Device::OnPhone()) return;
  if (allowed) AdManager::ShowBanner();
  else AdManager::HideBanner(isLoadNewAd);
}

void UIManager::RefreshMoney() {
  if (!topBar || !G::record) return;
  topBar->SetGemCount(G::record->gemCount());
  topBar->SetCoinCount(G::record->coinCount());
  topBar->SetKeyCount(G::record->keyCount());
  if (skinPage) skinPage->RefreshButtonState();
  if (skinBtn) skinBtn->Refresh();
}

// A negative position means no sale at this level; even positions offer a rescuer skin and odd
// ones a helicopter skin, so 0, 1, 2 give Rescuer, Heli, Rescuer. On a phone the rewarded video
// must be ready, and that is tested before a skin is picked, so a refused offer leaves the page's
// pick untouched. True means the sale page was told to show.
bool UIManager::OfferSale(int levelIdx) {
  UnlockPage* page = unlockPage.Get();
  const int p = skinrules::SellPosition(levelIdx);
  if (!page || p < 0) return false;
  if (Device::OnPhone() && !AdManager::IsRewardedVideoReady()) return false;
  if (!page->PickLockedOne(p % 2 == 0 ? SkinType::Rescuer : SkinType::Heli)) return false;
  page->ShowSell();
  return true;
}

void UIManager::ShowSkinPage() {
  SkinPage* page = skinPage.Get();
  if (!page || page->Shown()) return;
  page->Show();
}

void UIManager::ShowCompleteCracker(bool show) { SetShown(completeCracker, show); }

void UIManager::ShowPickSuffererCracker(bool show) { SetShown(cracker, show); }

void UIManager::PopCounter(Counter counter, int keySlot) {
  TopBar* bar = topBar.Get();
  if (!bar) return;
  switch (counter) {
    case Counter::coin: bar->CoinPop(false); break;
    case Counter::gem: bar->DiamondPop(false); break;
    case Counter::key: bar->KeyPop(keySlot); break;
  }
}

// The key case breaks out to the return below the switch, so every path gives a value. keySlot
// counts for keys only.
std::optional<Vec3> UIManager::CounterWorldPos(Counter counter, int keySlot, float disToCam) const {
  const TopBar* bar = topBar.Get();
  if (!bar) return std::nullopt;
  switch (counter) {
    case Counter::coin: return bar->GetCoinIconWorldPos(disToCam);
    case Counter::gem: return bar->GetGemIconWorldPos(disToCam);
    case Counter::key: break;
  }
  return bar->GetKeyIconWorldPos(keySlot, disToCam);
}

namespace {
HelpMeUI* HelpLayer(const ObjRef& layer) {
  GameObject* o = layer.Get();
  return o ? o->GetComponent<HelpMeUI>() : nullptr;
}
}  // namespace

void UIManager::ShowHelpSign(Vec2 canvasPos, float dirH, float dirV) {
  if (HelpMeUI* h = HelpLayer(helpMeUI)) h->ShowHelpSign(canvasPos, dirH, dirV);
}

// With three words in the table the fourth praise is the first word again (3 % 3 = 0). GameStart
// does not reset the count, so the turn carries on across levels; without a help layer nothing is
// shown and the count stays.
void UIManager::ShowPraise(std::string_view word, const Vec3& worldPos) {
  HelpMeUI* h = HelpLayer(helpMeUI);
  if (!h) return;
  // The words of the table in turn (the flow's own word without one); on
  // the help-sign layer, so a new start clears it with the signs.
  if (!settings.praiseWords.empty()) word = settings.praiseWords[praiseCount_++ % settings.praiseWords.size()];
  WordSign* sign = BuildWordSign(GetWorld(), &h->Object(), word, worldPos);
  h->signs.push_back(&sign->Object());
}

// On a phone a touch is asked about by its own finger id; a pointer marked as the mouse, or any
// other device, uses the mouse id.
bool UIManager::IsOverUI() {
  if (!eventSystem) return false;
  const UIPointer& p = eventSystem->Pointer();
  if (Device::OnPhone() && p.fingerId != UIPointer::kMouse) return eventSystem->IsPointerOverUI(p.fingerId);
  return eventSystem->IsPointerOverUI(UIPointer::kMouse);
}

// Without a main camera or canvas this gives (0, 0), which looks like a real position, while
// UIToWorldPos returns an empty value in that case.
Vec2 UIManager::WorldToUIPos(const Vec3& worldPos) const {
  const SceneCamera* cam = GetWorld().System<RenderSystem>().MainCamera();
  if (!cam || !canvas) return Vec2(0);
  return canvas->WorldToUI(CameraScreenProjector(cam->camera), worldPos);
}

std::optional<Vec3> UIManager::UIToWorldPos(Vec2 uiPos) const {
  const SceneCamera* cam = GetWorld().System<RenderSystem>().MainCamera();
  if (!cam || !canvas) return std::nullopt;
  return canvas->UIToWorld(CameraScreenProjector(cam->camera), uiPos);
}

// Works once: later calls return at the flag. The flag falls before the HUD is refreshed, so
// anything asking IsCoverShown during the refresh hears that the cover is gone.
void UIManager::DismissCover() {
  if (!isCoverShow) return;
  if (coverPage) coverPage->Hide();
  isCoverShow = false;
  if (topBar) {
    SetShown(topBar, true);
    topBar->RefreshLevelIsShow();
  }
  if (retryBtn) retryBtn->Refresh();
  const LevelCommands* flow = G::Flow();
  const int idx = flow ? flow->LevelFacts().levelIdx : 0;
  // Levels with index 1 and 2 leave the skip button as it is; without a flow the index is 0, so it
  // is refreshed.
  if (skipBtn && idx != 1 && idx != 2) skipBtn->Refresh();
  RefreshMoney();
}

void UIManager::RetryLevel() {
  if (LevelCommands* flow = G::Flow()) flow->RetryLevel();
}

// Returns false before touching anything, so the complete page stays up when there is no room to
// show. The banner is refreshed last, once both pages have changed.
bool UIManager::ShowTreasurePage() {
  UIPage* treasure = FindPage(PageId::treasure);
  if (!treasure) return false;
  // The room takes the complete page's place (it lies under the HUD, the
  // complete page over it).
  if (completePage && completePage->Shown()) completePage->Hide();
  ShowCompleteCracker(false);
  treasure->Show();
  if (topBar) topBar->RefreshLevelIsShow();
  RefreshShowBanner(true);
  return true;
}

// Without a level select page nothing happens at all; otherwise the vibration panel is closed
// whichever way the page was switched.
void UIManager::ToggleLevelSelect() {
  UIPage* select = FindPage(PageId::levelSelect);
  if (!select) return;
  if (select->Shown()) select->Hide();
  else select->Show();
  SetShown(vibrationSetUI, false);
}

// Answered from the level's facts alone, so it works without a tutorial overlay; IsTutorOpen reads
// the overlay's flag instead.
bool UIManager::IsTutorShownFree() const {
  const LevelCommands* flow = G::Flow();
  if (!flow) return false;
  const LevelCommands::Facts f = flow->LevelFacts();
  return TutorUI::IsOpened(f.levelIdx, f.tutorID);
}

bool UIManager::IsTutorOpen() const {
  const TutorUI* t = tutorUI.Get();
  return t && t->isOpen;
}

void UIManager::OpenTutor() {
  if (TutorUI* t = tutorUI.Get()) t->isOpen = true;
}

bool UIManager::BannerMaskShown() const { return Shown(bannerMask); }

}  // namespace ri
