#include "services/SceneSwiftUI.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace ri {

namespace {
// Frame times summed over a fade fall a hair short of its length in float
// arithmetic; within this many seconds the fade counts as finished, so a
// 0.8 s fade at 1/60 s frames ends on its 48th frame.
constexpr double kEndTolerance = 1e-5;
}  // namespace

void SceneSwiftUI::OnCreate() {
  SetAlpha(0);
  SetCatchInput(false);
}

void SceneSwiftUI::SetAlpha(float a) {
  if (UIImage* img = background.Get()) img->SetColor({0, 0, 0, a});
}

void SceneSwiftUI::SetCatchInput(bool on) {
  if (UIImage* img = background.Get()) img->SetRaycastTarget(on);
}

void SceneSwiftUI::FadeOutFadeIn(float outTime, float inTime) { StartSequence(Run(outTime, inTime)); }

void SceneSwiftUI::Stop() {
  StopAllSequences();
  SetAlpha(0);
  SetCatchInput(false);
}

// The half-dark end of the fade-out shows for its frame; the fade-in starts
// on the next.
Task SceneSwiftUI::Run(float outTime, float inTime) {
  co_await Fade(outTime, true);
  co_await WaitFrame{};
  co_await Fade(inTime, false);
}

// Each frame adds the frame time to a tick and sets alpha (tick / t) x 0.5
// going out, (1 - tick / t) x 0.5 coming in, until the tick reaches t. The
// fade ends on that frame with its end alpha set exactly (and, coming in,
// touches let through); a time <= 0 ends it at once.
Task SceneSwiftUI::Fade(float time, bool out) {
  if (out) SetCatchInput(true);
  if (time > 0) {
    double tick = 0;
    for (;;) {
      tick += double(GetWorld().GetClock().dt);
      if (tick + kEndTolerance >= double(time)) break;
      const float f = float(tick / double(time));
      SetAlpha(out ? f * kDarkAlpha : (1.0f - f) * kDarkAlpha);
      co_await WaitFrame{};
    }
  }
  SetAlpha(out ? kDarkAlpha : 0.0f);
  if (!out) SetCatchInput(false);
}

SceneSwiftUI* BuildSceneFader(World& w, GameObject* canvasObject) {
  GameObject* o = CreateUIObject(w, "SceneSwiftUI", canvasObject);
  UIRect::Of(o)->SetStretchAll();
  UIImage* img = o->AddComponent<UIImage>();
  SceneSwiftUI* fader = o->AddComponent<SceneSwiftUI>();
  fader->background = img;
  return fader;
}

}  // namespace ri
