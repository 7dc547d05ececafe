#include "app/FrameProfile.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

TEST(FrameProfile, PercentilesAreNearestRank) {
  struct Case {
    std::vector<double> values;
    double p;
    double want;
  };
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(double(i));
  const Case cases[] = {{{}, 50, 0},         {{7}, 50, 7},          {{7}, 99, 7},         {{3, 1, 2}, 50, 2},
                        {{4, 1, 3, 2}, 50, 2}, {hundred, 50, 50},    {hundred, 99, 99},    {hundred, 100, 100},
                        {hundred, 0, 1},     {{5, 1, 9, 1000}, 99, 1000}};
  for (const Case& c : cases) EXPECT_EQ(FrameProfile::Percentile(c.values, c.p), c.want) << c.p;
}

// A component whose frame takes as long as it is told, so the slow frames
// and the phase they were slow in are known.
class Busy : public Component {
 public:
  int spinMs = 0;
  std::string_view TypeName() const override { return "Busy"; }

 protected:
  void OnFrame() override {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(spinMs);
    while (std::chrono::steady_clock::now() < until) {
    }
  }
};

TEST(FrameProfile, KeepsTheSlowestFramesWithTheirPhases) {
  World w;
  Busy* busy = w.CreateObject("busy")->AddComponent<Busy>();
  {
    FrameProfile profile(w, 20, 2);
    for (int i = 0; i < 20; ++i) {
      // Wide margins: an idle frame preempted on a loaded machine must not
      // outrank the busy ones.
      busy->spinMs = i == 5 ? 40 : i == 12 ? 20 : 0;
      const auto t0 = std::chrono::steady_clock::now();
      w.RunFrame(1.0f / 60);
      profile.Add(i, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const Json j = profile.ToJson();
    EXPECT_EQ(j["frames"], 20);
    ASSERT_EQ(j["worst"].size(), 2u);
    EXPECT_EQ(j["worst"][0]["frame"], 5);
    EXPECT_EQ(j["worst"][1]["frame"], 12);
    EXPECT_GE(j["worst"][0]["ms"].get<double>(), 40.0);
    // The time went to the components' frames.
    EXPECT_GE(j["worst"][0]["phasesMs"]["frame"].get<double>(), 40.0);
    EXPECT_GE(j["maxMs"].get<double>(), 40.0);
    EXPECT_LT(j["medianMs"].get<double>(), 20.0);
    EXPECT_NE(profile.Summary().find("frame      5"), std::string::npos) << profile.Summary();
  }
  // Timing ends with the profile.
  w.RunFrame(1.0f / 60);
  for (double ms : w.LastPhaseMs()) EXPECT_EQ(ms, 0.0);
}

}  // namespace
}  // namespace ri
