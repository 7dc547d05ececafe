#pragma once
// The start-up loading screen: one progress bar fed by weighted phases. Each
// phase reports its own progress from 0 to 1; the bar's target is the
// weighted sum, and the shown progress moves toward it by at most 0.1 per
// frame (per frame, not per second). One instance, kept across scene loads;
// it fades away and destroys itself once the first level is shown (Hide).
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ri {

class UIImage;
class UIText;

// The title's height on the screen (fraction from the bottom) and its font:
// the cover page shows the title at the same place.
inline constexpr float kTitleAnchorY = 0.74f;
inline constexpr const char* kTitleFont = "Comfortaa-Bold.ttf";

struct LoadingPhase {
  std::string name;
  float span = 0;  // the phase's weight; the weights of all phases add up to 1
};

class LoadingScreen : public Component {
 public:
  std::string_view TypeName() const override { return "LoadingScreen"; }

  // Largest step of the shown progress per frame.
  static constexpr float kMaxStepPerFrame = 0.1f;
  // The bar counts as arrived within this distance of its target.
  static constexpr float kReachTolerance = 0.0001f;

  // ---- phases (shared by every instance) ----
  static void AddPhase(std::string phaseName, float span);
  static void ClearPhases() { phaseList_.clear(); }
  static const std::vector<LoadingPhase>& Phases() { return phaseList_; }
  // Target = spans of the phases before the first one named phaseName +
  // its span x progress. Nothing happens for an unknown phase or when there
  // is no live loading screen.
  static void SetProgress(std::string_view phaseName, float progress);

  // The live loading screen, or null (also once it is being destroyed).
  static LoadingScreen* Instance();
  // True when a live loading screen's bar has reached its target; false when
  // there is none.
  static bool IsReachTargetProgress();
  // What waiters should use: true when the bar has reached its target or
  // there is no live loading screen to wait for (so a start-up without one
  // does not wait forever).
  static bool IsReachTargetOrGone();
  // True when there is no live loading screen, or when phase `phaseName`
  // has been reported done (the target holds every phase up to it in full)
  // and the bar has reached that target.
  static bool IsPhaseShownOrGone(std::string_view phaseName);
  // Fades the live loading screen out (the bar and its background over
  // 0.2 s, then the backdrop and the title over 0.4 s) and destroys it.
  // Once per screen.
  static void Hide();

  // Sets the target directly.
  void SetProgress(float progress) { targetProgress = progress; }
  // Developer aid: draws the load-timing recorder's begin records as bars of
  // their colours in `container`.
  void ShowLoadingTimeAnalytics();

  // ---- editor-set parts ----
  ObjRef container;           // area of the timing bars
  Vec4 progressBarColor{1};   // not read
  Ref<UIImage> bg;            // full-screen background
  Ref<UIText> title;          // the game's title over it
  Ref<UIImage> loadingBarBG;  // bar background
  Ref<UIImage> loadingBar;    // the bar, filled horizontally by its fill amount

  // ---- state ----
  float currProgress = 0;     // shown progress, 0 to 1
  float targetProgress = 0;   // progress to reach

  bool IsHiding() const { return hiding_; }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  Task HideSequence();

  static inline std::vector<LoadingPhase> phaseList_;
  static inline LoadingScreen* instance_ = nullptr;
  bool hiding_ = false;
};

// Builds a loading screen under a new root "LoadingScreen" with its own
// canvas (drawn above the game's UI): a full-screen background, the game's
// title, the bar's background, the bar (horizontal fill) and the timing-bar
// container.
LoadingScreen* BuildLoadingScreen(World& w);

}  // namespace ri
