#pragma once
// The frame profile of a headless run (sim --profile): each frame's wall
// time, summarised as percentiles, and the slowest frames with what they did
// (the time of each world phase, the physics steps run, the objects alive,
// the scene). Wall times are diagnostics: nothing in the game reads them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/Json.h"
#include "platform/scene/World.h"

namespace ri {

class FrameProfile {
 public:
  // Turns the world's phase timing on; `frames` reserves room for that many.
  FrameProfile(World& world, int64_t frames, int worstKept = 10);
  ~FrameProfile();
  FrameProfile(const FrameProfile&) = delete;
  FrameProfile& operator=(const FrameProfile&) = delete;

  // After each frame: its index and wall time.
  void Add(int64_t frame, double ms);

  // {"frames", "meanMs", "medianMs", "p90Ms", "p99Ms", "maxMs",
  //  "worst": [{"frame", "ms", "gameTime", "physicsSteps", "objects", "scene",
  //             "phasesMs": {phase: ms, ...}}, ...] slowest first}.
  // Percentiles are nearest-rank over the frames added.
  Json ToJson() const;
  // One line per figure for the terminal.
  std::string Summary() const;

  // The nearest-rank percentile `p` (0 to 100) of `values`; 0 when empty.
  static double Percentile(std::vector<double> values, double p);

 private:
  struct Frame {
    int64_t frame = 0;
    double ms = 0;
    double gameTime = 0;
    int64_t physicsSteps = 0;
    size_t objects = 0;
    std::string scene;
    std::array<double, World::kPhaseCount> phasesMs{};
  };
  World& world_;
  std::vector<double> ms_;
  std::vector<Frame> worst_;  // slowest first, at most worstKept_
  size_t worstKept_;
  int64_t stepsBefore_ = 0;
};

}  // namespace ri
