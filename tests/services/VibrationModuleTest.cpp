#include <gtest/gtest.h>

#include "ProcessStatics.h"

#include <vector>

#include "core/G.h"
#include "platform/core/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/services/LocalHapticsService.h"
#include "platform/services/ServiceLog.h"
#include "app/LevelScene.h"
#include "services/VibrationModule.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Writes down every pulse with the game time it was asked for.
struct RecordingHaptics final : HapticsService {
  const World* world = nullptr;
  struct Pulse {
    double time;
    int64_t ms;
    int amplitude;
    HapticKind kind;
  };
  std::vector<Pulse> pulses;
  void Vibrate(int64_t ms, int amplitude) override {
    pulses.push_back({world->GetClock().time, ms, amplitude, HapticKind::none});
  }
  void Haptic(HapticKind kind) override { pulses.push_back({world->GetClock().time, 0, 0, kind}); }
  void Pump() override {}
};

struct VibrationTest : ::testing::Test {
  World w;
  RecordingHaptics haptics;
  VibrationModule* m = nullptr;
  void SetUp() override {
    haptics.world = &w;
    m = w.CreateObject("VibrationModule")->AddComponent<VibrationModule>(&haptics);
    ComposeLevelScene({.vibration = m});
  }
  void TearDown() override { test::ResetProcessStatics(); }
  // Paints (a paint update before every frame) for `paintFrames`, then lets
  // `afterFrames` go by; returns the game time of the last paint update.
  double Paint(int paintFrames, int afterFrames, float dt = kDt) {
    double last = 0;
    for (int i = 0; i < paintFrames; ++i) {
      m->PlayVibration();
      last = w.GetClock().time;
      w.RunFrame(dt);
    }
    for (int i = 0; i < afterFrames; ++i) w.RunFrame(dt);
    return last;
  }
};

TEST_F(VibrationTest, RegistersAsTheLevelsHapticsModule) { EXPECT_EQ(G::vibration.Get(), m); }

TEST_F(VibrationTest, OneSecondOfPaintingPulsesAtThePlatformsPeriodAndStopsSoonAfter) {
  struct Case {
    PlatformKind kind;
    int minPulses, maxPulses;
  };
  const Case cases[] = {
      // 1 s of painting and the 0.05 s window after it.
      {PlatformKind::android, 100, 106},  // 5 ms every 10 ms
      {PlatformKind::ios, 9, 10},         // every 110 ms
      {PlatformKind::other, 0, 0},       // a desktop has no haptics
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Device::KindName(c.kind));
    Device::SetKind(c.kind);
    haptics.pulses.clear();
    m->tick = 0;
    const double lastPaint = Paint(60, 30);
    const int n = int(haptics.pulses.size());
    EXPECT_GE(n, c.minPulses);
    EXPECT_LE(n, c.maxPulses);
    EXPECT_FALSE(m->isPlaying);
    for (const RecordingHaptics::Pulse& p : haptics.pulses) {
      if (c.kind == PlatformKind::android) {
        EXPECT_EQ(p.ms, 5);
        EXPECT_EQ(p.amplitude, 4);
      } else {
        EXPECT_EQ(p.kind, HapticKind::success);
      }
      // Nothing later than the play window after the finger stopped (one
      // frame of slack: the window is counted down frame by frame).
      EXPECT_LE(p.time, lastPaint + VibrationModule::kPlayWindow + kDt + 1e-6);
    }
    if (c.kind == PlatformKind::android) {
      // About every 10 ms on average (frames are 16.7 ms: one or two a frame).
      const double spacing = (haptics.pulses.back().time - haptics.pulses.front().time) / double(n - 1);
      EXPECT_NEAR(spacing, 0.010, 0.0005);
      // Pulses keep coming until the window closes: the last within a frame of it.
      EXPECT_GE(haptics.pulses.back().time, lastPaint + VibrationModule::kPlayWindow - kDt);
    }
  }
}

TEST_F(VibrationTest, PeriodsOfZeroNeverSpinAndALongFrameNeverBursts) {
  Device::SetKind(PlatformKind::android);
  m->androidFreq = 0;
  Paint(30, 5);
  EXPECT_TRUE(haptics.pulses.empty());
  m->androidFreq = -3;
  Paint(5, 5);
  EXPECT_TRUE(haptics.pulses.empty());

  m->androidFreq = 5;
  m->tick = 0;
  Paint(1, 0, 1.0f);  // one frame of a whole second
  EXPECT_EQ(int(haptics.pulses.size()), VibrationModule::kMaxPulsesPerFrame);
  EXPECT_LT(m->tick, 0.01f);  // the rest is dropped, not owed
}

TEST_F(VibrationTest, TheStandInCountsPulsesAndLogsThemThrottled) {
  Device::SetKind(PlatformKind::android);
  ServiceLog log;
  LocalHapticsSettings hs;
  hs.logEveryFrames = 30;
  LocalHapticsService standIn(hs, &log);
  m->StopVibration();
  VibrationModule* real = w.CreateObject("Real")->AddComponent<VibrationModule>(&standIn);
  for (int i = 0; i < 60; ++i) {
    real->PlayVibration();
    w.RunFrame(kDt);
  }
  for (int i = 0; i < 60; ++i) w.RunFrame(kDt);
  const LocalHapticsService::Stats& st = standIn.GetStats();
  EXPECT_GE(st.vibrations, 98);
  EXPECT_EQ(st.vibrationMs, st.vibrations * 5);
  // A second of pulses takes a few lines, not one per pulse, and the lines
  // add up to every pulse.
  int64_t logged = 0;
  size_t lines = 0;
  for (const std::string& s : log.Recent()) {
    Json j;
    ASSERT_TRUE(ParseJson(s, j));
    logged += j["vibrations"].get<int64_t>();
    ++lines;
  }
  EXPECT_LE(lines, 4u);
  EXPECT_EQ(logged, st.vibrations);
}

}  // namespace
}  // namespace ri
