/*
 * Keeps each frame's wall time and, beside it, a short sorted list of the slowest frames, each
 * with a snapshot of the world. Add must run once after every world frame, since the clock, phase
 * times and step difference it reads describe the frame just run. ToJson and Summary only read the
 * two lists, so they can be called at any point. The world must outlive the profile, whose
 * destructor switches phase timing off.
 */
#include "app/FrameProfile.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace ri {

FrameProfile::FrameProfile(World& world, int64_t frames, int worstKept)
    : world_(world), worstKept_(size_t(std::max(1, worstKept))) {
  // A negative count reserves nothing and a huge one at most 4194304 entries; past that the list
  // simply grows.
  ms_.reserve(size_t(std::clamp<int64_t>(frames, 0, int64_t(1) << 22)));
  worst_.reserve(worstKept_ + 1);
  world_.SetPhaseTiming(true);
  stepsBefore_ = world_.GetClock().physicsSteps;
}

FrameProfile::~FrameProfile() { world_.SetPhaseTiming(false); }

void FrameProfile::Add(int64_t frame, double ms) {
  ms_.push_back(ms);
  const int64_t steps = world_.GetClock().physicsSteps;
  const int64_t stepsThisFrame = steps - stepsBefore_;
  // Updated before the early return below, or a frame that isn't kept would add its steps to the
  // next frame's count.
  stepsBefore_ = steps;
  if (worst_.size() == worstKept_ && ms <= worst_.back().ms) return;
  Frame f;
  f.frame = frame;
  f.ms = ms;
  f.gameTime = world_.GetClock().time;
  f.physicsSteps = stepsThisFrame;
  f.objects = world_.ObjectCount();
  f.scene = world_.ActiveSceneName();
  f.phasesMs = world_.LastPhaseMs();
  // Finds the first kept time below ms, so an equal time goes after the earlier frame: 9 put into
  // 12, 9, 5 gives 12, 9, 9, 5.
  const auto at = std::upper_bound(worst_.begin(), worst_.end(), ms,
                                   [](double v, const Frame& x) { return v > x.ms; });
  worst_.insert(at, std::move(f));
  if (worst_.size() > worstKept_) worst_.pop_back();
}

double FrameProfile::Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  // Nearest rank: the smallest value with at least p% of the values at or below it.
  const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * double(values.size()));
  // For four values, p 50 gives rank 2 and index 1; p 0 gives rank 0, raised to 1 so the index
  // can't wrap below zero.
  const size_t k = size_t(std::max(1.0, rank)) - 1;
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(k), values.end());
  return values[k];
}

Json FrameProfile::ToJson() const {
  Json j = Json::object();
  j["frames"] = ms_.size();
  double sum = 0;
  for (double v : ms_) sum += v;
  j["meanMs"] = ms_.empty() ? 0.0 : sum / double(ms_.size());
  j["medianMs"] = Percentile(ms_, 50);
  j["p90Ms"] = Percentile(ms_, 90);
  j["p99Ms"] = Percentile(ms_, 99);
  j["maxMs"] = Percentile(ms_, 100);
  Json worst = Json::array();
  for (const Frame& f : worst_) {
    Json w = Json::object();
    w["frame"] = f.frame;
    w["ms"] = f.ms;
    w["gameTime"] = f.gameTime;
    w["physicsSteps"] = f.physicsSteps;
    w["objects"] = f.objects;
    w["scene"] = f.scene;
    Json phases = Json::object();
    for (int p = 0; p < World::kPhaseCount; ++p)
      if (f.phasesMs[size_t(p)] > 0) phases[std::string(World::PhaseName(World::Phase(p)))] = f.phasesMs[size_t(p)];
    w["phasesMs"] = phases;
    worst.push_back(w);
  }
  j["worst"] = worst;
  return j;
}

std::string FrameProfile::Summary() const {
  std::string out = fmt::format("frames {}  median {:.3f} ms  p90 {:.3f} ms  p99 {:.3f} ms  max {:.3f} ms\n",
                                ms_.size(), Percentile(ms_, 50), Percentile(ms_, 90), Percentile(ms_, 99),
                                Percentile(ms_, 100));
  for (const Frame& f : worst_) {
    out += fmt::format("  frame {:>6} {:8.3f} ms  t {:7.2f} s  steps {}  objects {}  {}:", f.frame, f.ms, f.gameTime,
                       f.physicsSteps, f.objects, f.scene.empty() ? "-" : f.scene);
    // The phases that took the most, largest first.
    std::array<int, World::kPhaseCount> order{};
    for (int p = 0; p < World::kPhaseCount; ++p) order[size_t(p)] = p;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return f.phasesMs[size_t(a)] > f.phasesMs[size_t(b)]; });
    for (int k = 0; k < 3; ++k) {
      const int p = order[size_t(k)];
      // The order is descending, so the first phase at zero ends the list.
      if (f.phasesMs[size_t(p)] <= 0) break;
      out += fmt::format(" {} {:.3f}", World::PhaseName(World::Phase(p)), f.phasesMs[size_t(p)]);
    }
    out += "\n";
  }
  return out;
}

}  // namespace ri
