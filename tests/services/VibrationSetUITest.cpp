#include <gtest/gtest.h>

#include "ProcessStatics.h"

#include <string>

#include "core/G.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "app/LevelScene.h"
#include "services/VibrationModule.h"
#include "services/VibrationSetUI.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The panel over a level's vibration module on a 1080 x 1920 screen
// (canvas units = pixels, origin bottom-left).
struct VibrationPanelTest : ::testing::Test {
  World w;
  VibrationModule* module = nullptr;
  UIEvents* events = nullptr;
  void SetUp() override {
    module = w.CreateObject("VibrationModule")->AddComponent<VibrationModule>();
    ComposeLevelScene({.vibration = module});
    events = w.CreateObject("EventSystem")->AddComponent<UIEvents>();
  }
  void TearDown() override { test::ResetProcessStatics(); }
  void Frame(Vec2 pos = {-1, -1}, bool down = false, bool up = false) {
    std::vector<Canvas*> canvases;
    w.FindComponents(canvases, true);
    for (Canvas* c : canvases) c->SetScreenSize({1080, 1920});
    events->SetPointer({pos, down, down, up, UIPointer::kMouse});
    w.RunFrame(kDt);
  }
  void Tap(Vec2 pos) {
    Frame(pos, true, false);
    Frame(pos, false, true);
    Frame();
  }
  static std::string Text(const Ref<UIText>& t) { return t.Get() ? t->Text() : "<none>"; }
};

TEST_F(VibrationPanelTest, ShowsTheModulesValuesAndWritesTheSlidersBack) {
  module->androidFreq = 7;
  module->androidAmpl = 30;
  module->iosFreq = 200;
  module->iosVibType = HapticKind::heavyImpact;
  VibrationSetUI* ui = VibrationSetUI::Open(w);
  Frame();
  EXPECT_EQ(ui->androidFreqSlider->Value(), 7);
  EXPECT_EQ(ui->iosVibTypeSlider->Value(), 6);
  EXPECT_EQ(Text(ui->androidFreqLabel), "7 ms");
  EXPECT_EQ(Text(ui->androidAmplLabel), "30");
  EXPECT_EQ(Text(ui->iosFreqLabel), "200 ms");
  EXPECT_EQ(Text(ui->iosTypeLabel), "HeavyImpact");

  // The first slider's row: a press at its right end is its maximum (data
  // range 1..50), taken back by the module as a whole number.
  Tap({540 + 385, 960 + 190});
  EXPECT_EQ(ui->androidFreqSlider->Value(), 50);
  EXPECT_EQ(module->androidFreq, 50);
  EXPECT_EQ(Text(ui->androidFreqLabel), "50 ms");
  ui->iosVibTypeSlider->SetValue(2.4f);
  Frame();
  EXPECT_EQ(module->iosVibType, HapticKind::warning);
  EXPECT_EQ(Text(ui->iosTypeLabel), "Warning");
  EXPECT_EQ(module->androidAmpl, 30);  // untouched sliders change nothing
}

TEST_F(VibrationPanelTest, APressOnTheBackgroundHidesItAndTheCardDoesNot) {
  VibrationSetUI* ui = VibrationSetUI::Open(w);
  Frame();
  Tap({540, 960 + 390});  // the card's title
  EXPECT_TRUE(ui->Object().ActiveInHierarchy());
  Tap({540, 150});  // the dimmed screen below the card
  EXPECT_FALSE(ui->Object().ActiveInHierarchy());
  // Opened again it shows the module's current values.
  module->androidAmpl = 99;
  EXPECT_EQ(VibrationSetUI::Open(w), ui);
  Frame();
  EXPECT_EQ(ui->androidAmplSlider->Value(), 99);
}

TEST_F(VibrationPanelTest, RangesComeFromTheSettings) {
  VibrationPanelRanges r;
  r.androidAmplMin = 10;
  r.androidAmplMax = 20;
  VibrationSetUI* ui = VibrationSetUI::Open(w, r);
  EXPECT_EQ(ui->androidAmplSlider->MinValue(), 10);
  EXPECT_EQ(ui->androidAmplSlider->MaxValue(), 20);
  EXPECT_EQ(ui->iosVibTypeSlider->MaxValue(), float(kHapticKindCount - 1));
  EXPECT_TRUE(ui->androidAmplSlider->WholeNumbers());
}

}  // namespace
}  // namespace ri
