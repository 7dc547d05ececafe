#pragma once
// The tuning panel of the painting haptics, opened from the vibration
// button: four sliders with a label each for the Android pulse length and
// amplitude, the iOS period and the iOS haptic kind. When shown the sliders
// take the module's (G.vibration) values; each frame the module takes the
// slider values back, as whole numbers, and the labels show them (the
// kind by its name). A press on the dimmed background hides the panel.
//
// The panel lives on its own canvas, kept across scene loads; Build makes it
// (hidden) once per world, Open shows it, building it first when needed.
#include "platform/data/JsonRead.h"
#include "platform/scene/Component.h"

namespace ri {

class UIButton;
class UISlider;
class UIText;
class World;

// The sliders' ranges (data/Services.json, "vibrationPanel"); each minimum
// is at least 0 and below its maximum, or the defaults stay.
struct VibrationPanelRanges {
  int androidFreqMin = 1, androidFreqMax = 50;
  int androidAmplMin = 1, androidAmplMax = 255;
  int iosFreqMin = 10, iosFreqMax = 500;
  void Read(const JsonReader& r);
};

class VibrationSetUI : public Component {
 public:
  using Ranges = VibrationPanelRanges;

  std::string_view TypeName() const override { return "VibrationSetUI"; }

  static constexpr const char* kCanvasName = "VibrationPanel";
  static VibrationSetUI* Build(World& w, const Ranges& ranges);
  static VibrationSetUI* Find(World& w);
  // Shows the panel, building it with `ranges` when the world has none yet.
  static VibrationSetUI* Open(World& w, const Ranges& ranges = {});
  void Hide();

  // ---- parts (set by Build) ----
  Ref<UIButton> bg;
  Ref<UISlider> androidFreqSlider, androidAmplSlider, iosFreqSlider, iosVibTypeSlider;
  Ref<UIText> androidFreqLabel, androidAmplLabel, iosFreqLabel, iosTypeLabel;

 protected:
  void OnEnable() override;
  void OnFrame() override;

 private:
  void RefreshLabels(bool force);
  // What the labels show now, so they are rewritten only on a change.
  int shown_[4] = {-1, -1, -1, -1};
};

}  // namespace ri
