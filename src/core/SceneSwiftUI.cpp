#include "core/SceneSwiftUI.h"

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

Task SceneSwiftUI::Run(float outTime, float inTime) {
  co_await Fade(outTime, true);
  co_await Fade(inTime, false);
}

// Each frame adds the frame time to a tick and sets alpha (tick / t) x 0.5
// going out, (1 - tick / t) x 0.5 coming in, until the tick reaches t; the
// end alpha is set exactly on that frame.
Task SceneSwiftUI::Fade(float time, bool out) {
  if (out) SetCatchInput(true);
  const float endAlpha = out ? kDarkAlpha : 0.0f;
  if (time > 0) {
    double tick = 0;
    while (tick < double(time)) {
      tick += double(GetWorld().GetClock().dt);
      if (tick + kEndTolerance >= double(time)) tick = double(time);
      const float f = float(tick / double(time));
      SetAlpha(out ? f * kDarkAlpha : (1.0f - f) * kDarkAlpha);
      co_await WaitFrame{};
    }
  }
  SetAlpha(endAlpha);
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
