#pragma once
// A full-screen fader under the UI: darkens the screen to half black and
// brightens it again (after a lost level, before the retry). While dark or
// fading out it catches touches, so nothing under it can be pressed.
// Shared like the other screen overlays here: the start-up's minimal UI and
// the game's UI both build it, and the level flow drives it.
#include <string_view>

#include "platform/scene/Component.h"

namespace ri {

class UIImage;

class SceneSwiftUI : public Component {
 public:
  std::string_view TypeName() const override { return "SceneSwiftUI"; }

  // Darkest alpha of the fade.
  static constexpr float kDarkAlpha = 0.5f;

  // Fades out over outTime seconds, then in over inTime (game time). A time
  // <= 0 sets that fade's end value at once.
  void FadeOutFadeIn(float outTime, float inTime);
  // Stops every fade; transparent and no longer catching touches.
  void Stop();

  Ref<UIImage> background;  // full-screen image

 protected:
  void OnCreate() override;

 private:
  Task Run(float outTime, float inTime);
  Task Fade(float time, bool out);
  void SetAlpha(float a);
  void SetCatchInput(bool on);
};

// Builds the fader as a full-screen child of the UI canvas object.
SceneSwiftUI* BuildSceneFader(World& w, GameObject* canvasObject);

}  // namespace ri
