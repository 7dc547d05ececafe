/*
 * Drives the start-up progress bar and its fade-out. Loading steps report through static calls
 * that turn a phase's progress into one target, OnFrame moves the shown value up to it, and
 * waiters poll the static tests until the bar has caught up. The progress, waiting and hiding
 * calls go through Instance(), so without a live screen they return at once. The phase list is
 * shared and its order matters, so phases are added in loading order before progress is reported.
 */
#include "core/LoadingScreen.h"

#include <algorithm>

#include "core/LoadingRecorder.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace ri {

void LoadingScreen::AddPhase(std::string phaseName, float span) {
  phaseList_.push_back({std::move(phaseName), span});
}

void LoadingScreen::SetProgress(std::string_view phaseName, float progress) {
  LoadingScreen* s = Instance();
  if (!s) return;
  // Sums the spans ahead of the match: with spans 0.3 and 0.7, the second phase at progress 0.5
  // gives 0.3 + 0.35 = 0.65. The progress is not clamped, so callers keep it within 0 to 1.
  float before = 0;
  for (const LoadingPhase& p : phaseList_) {
    if (p.name == phaseName) {
      s->targetProgress = before + p.span * progress;
      return;
    }
    before += p.span;
  }
}

LoadingScreen* LoadingScreen::Instance() {
  // Destruction is deferred to the end of the frame, so the pointer can still be set after it was
  // asked for. Either the component or its object may be the one marked, hence both tests.
  return instance_ && !instance_->IsDestroying() && !instance_->Object().IsDestroying() ? instance_ : nullptr;
}

bool LoadingScreen::IsReachTargetProgress() {
  const LoadingScreen* s = Instance();
  return s && s->currProgress >= s->targetProgress - kReachTolerance;
}

bool LoadingScreen::IsReachTargetOrGone() { return !Instance() || IsReachTargetProgress(); }

bool LoadingScreen::IsPhaseShownOrGone(std::string_view phaseName) {
  const LoadingScreen* s = Instance();
  if (!s) return true;
  float upTo = 0;
  for (const LoadingPhase& p : phaseList_) {
    upTo += p.span;
    // The first test says the phase was reported done, the second that the bar has shown it. The
    // bar is measured against the current target, so if later phases have already raised it, the
    // wait lasts until the bar gets there too.
    if (p.name == phaseName) return s->targetProgress >= upTo - kReachTolerance && IsReachTargetProgress();
  }
  // With a live screen, an unknown name stays false, so its waiter is held until the screen is
  // gone.
  return false;
}

void LoadingScreen::Hide() {
  LoadingScreen* s = Instance();
  if (!s || s->hiding_) return;
  // Set before the sequence starts, so a second call during the fade does not start another one.
  s->hiding_ = true;
  s->StartSequence(s->HideSequence());
}

void LoadingScreen::OnCreate() {
  // Single-instance rule: a second loading screen removes itself.
  if (Instance() && instance_ != this) {
    // This instance never takes instance_, so its own OnDestroyed leaves the first screen
    // registered.
    GetWorld().Destroy(&Object());
    return;
  }
  instance_ = this;
  GameObject* root = &Object();
  while (root->Parent()) root = root->Parent();
  GetWorld().KeepAcrossLoads(root);
}

void LoadingScreen::OnDestroyed() {
  if (instance_ == this) instance_ = nullptr;
}

void LoadingScreen::OnFrame() {
  // Only upward moves are shown; a lowered target leaves the bar where it is. A jump from 0 to
  // 0.65 takes seven frames, six of 0.1 and a shorter last one.
  if (currProgress < targetProgress) {
    currProgress = MoveTowards(currProgress, targetProgress, kMaxStepPerFrame);
    if (UIImage* bar = loadingBar.Get()) bar->SetFillAmount(currProgress);
  }
}

namespace {

// Fades an image's alpha to 0; the tween dies with the image's object.
TweenHandle FadeAlpha(World& w, const Ref<UIImage>& image, float duration) {
  // A missing image gives a none handle, which HideSequence tests before waiting on it.
  UIImage* img = image.Get();
  if (!img) return {};
  return w.Tweens().Float(img->Alpha(), 0.0f, duration,
                          [image](float a) {
                            if (UIImage* i = image.Get()) i->SetAlpha(a);
                          },
                          Ease::outQuad, &img->Object());
}

}  // namespace

Task LoadingScreen::HideSequence() {
  World& w = GetWorld();
  // The bar goes first, while the backdrop still hides the cover, so it is
  // never drawn across the cover's own words; then the backdrop and the
  // title fade into the cover, whose title stands at the same place.
  FadeAlpha(w, loadingBarBG, 0.2f);
  const TweenHandle barFade = FadeAlpha(w, loadingBar, 0.2f);
  if (!barFade.IsNone()) co_await WaitTween{barFade};
  if (UIText* t = title.Get()) {
    w.Tweens().Float(t->Alpha(), 0.0f, 0.4f,
                     [ref = title](float a) {
                       if (UIText* x = ref.Get()) x->SetAlpha(a);
                     },
                     Ease::outQuad, &t->Object());
  }
  const TweenHandle bgFade = FadeAlpha(w, bg, 0.4f);
  // The title's tween is not waited for: it starts together with the backdrop's and lasts the same
  // 0.4 s, so this one wait covers both.
  if (!bgFade.IsNone()) co_await WaitTween{bgFade};
  // Giving up the slot first makes Instance() null from here on, which releases anyone polling
  // IsReachTargetOrGone or IsPhaseShownOrGone.
  if (instance_ == this) instance_ = nullptr;
  GameObject* root = &Object();
  while (root->Parent()) root = root->Parent();
  w.Destroy(root);
}

void LoadingScreen::ShowLoadingTimeAnalytics() {
  GameObject* box = container.Get();
  UIRect* boxRect = box ? UIRect::Of(box) : nullptr;
  const float total = LoadingRecorder::totalLoadingTime;
  // The total is 0 until recording has ended; leaving here also keeps the divisions below away
  // from zero.
  if (!boxRect || !(total > 0)) return;
  const float width = boxRect->Width();
  World& w = GetWorld();
  for (const LoadingRecorder::Item& item : LoadingRecorder::list) {
    if (item.recordType != LoadingRecordType::begin) continue;
    GameObject* bar = CreateUIObject(w, "LoadingTime_" + item.name, box);
    UIRect* r = UIRect::Of(bar);
    r->SetLeftStretch();
    // Seconds are scaled to the container's width: at 720 wide and 4 s in total, a step begun at 1
    // s and lasting 0.5 s gets x 180 and width 90. A begin record that found no end has span 0 and
    // so no width.
    r->SetAnchoredX(width * item.time / total);
    r->SetSizeDelta({width * item.span / total, 0});
    UIImage* img = bar->AddComponent<UIImage>();
    img->SetColor(item.color);
    img->SetRaycastTarget(false);
  }
}

LoadingScreen* BuildLoadingScreen(World& w) {
  Canvas* canvas = CreateCanvas(w, "LoadingScreen");
  canvas->SetSortOrder(100);
  GameObject* root = &canvas->Object();

  auto image = [&](const char* name, GameObject* parent, Vec4 color) {
    GameObject* o = CreateUIObject(w, name, parent);
    UIImage* img = o->AddComponent<UIImage>();
    img->SetColor(color);
    return img;
  };
  UIImage* bg = image("BG", root, {0.08f, 0.45f, 0.62f, 1});
  UIRect::Of(&bg->Object())->SetStretchAll();

  // The game's title where the cover page shows it, so one fades into the other.
  GameObject* titleObj = CreateUIObject(w, "Title", root);
  UIRect* titleRect = UIRect::Of(titleObj);
  titleRect->SetAnchors({0.5f, kTitleAnchorY}, {0.5f, kTitleAnchorY});
  titleRect->SetPivot({0.5f, kTitleAnchorY});
  titleRect->SetSizeDelta({1000, 420});
  UIText* title = titleObj->AddComponent<UIText>("Rescue\nIsle");
  title->SetFont(kTitleFont);
  title->SetFontSize(176);
  title->SetAlignment(UIHAlign::center, UIVAlign::middle);
  title->SetColor({1, 0.957f, 0.761f, 1});
  title->SetOutline(10, {0.114f, 0.141f, 0.2f, 1});
  title->SetShadow({0, -14}, {0.114f, 0.141f, 0.2f, 0.45f});

  UIImage* barBg = image("LoadingBarBG", root, {0, 0, 0, 0.5f});
  UIRect* barBgRect = UIRect::Of(&barBg->Object());
  barBgRect->SetAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
  barBgRect->SetSizeDelta({720, 48});
  barBg->SetRaycastTarget(false);

  UIImage* bar = image("LoadingBar", &barBg->Object(), {1, 0.85f, 0.2f, 1});
  UIRect::Of(&bar->Object())->SetStretchAll();
  bar->SetFillMethod(UIImage::Fill::horizontal);
  // Matches the initial currProgress of 0, since OnFrame writes the fill only when the value
  // moves.
  bar->SetFillAmount(0);
  bar->SetRaycastTarget(false);

  GameObject* box = CreateUIObject(w, "Container", root);
  UIRect* boxRect = UIRect::Of(box);
  boxRect->SetAnchors({0.5f, 0.1f}, {0.5f, 0.1f});
  boxRect->SetSizeDelta({720, 24});

  // The component sits on the canvas root, so keeping or destroying its topmost object takes every
  // part built here along.
  LoadingScreen* s = root->AddComponent<LoadingScreen>();
  s->bg = bg;
  s->title = title;
  s->loadingBarBG = barBg;
  s->loadingBar = bar;
  s->container = box;
  s->progressBarColor = bar->Color();
  return s;
}

}  // namespace ri
