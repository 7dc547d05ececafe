#pragma once
// What `solve` reads of a level (the terrain grid, the team, the sufferer,
// the hazards) and the roads it plans on that grid: a node every kNodePx
// picture pixels over ground the brush can paint or road already there,
// kept clear of the edges and never across unpaintable ground.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/Solve.h"

namespace ri::solve {

// Planning: a node every kNodePx picture pixels.
inline constexpr int kNodePx = 2;

inline bool IsBait(const std::string& kind) { return kind == "meat" || kind == "fruit"; }
inline bool IsBeast(const std::string& kind) { return kind == "beast"; }

struct ProbeHazard {
  std::string kind;
  SolvePoint p;
};

// The level as the probe run read it.
struct Probe {
  int w = 0, h = 0;  // picture pixels
  float s = 0.8f / 6;  // world length of a pixel
  std::vector<uint8_t> cell;  // x + y * w, y from the bottom
  SolvePoint team, sufferer;
  std::vector<ProbeHazard> hazards;
  int mode = 0;
};

float Dist(SolvePoint a, SolvePoint b);
// World length of all the road's strokes.
double RoadLength(const SolveRoad& r);

class Planner {
 public:
  explicit Planner(const Probe& p);

  float NodeLen() const { return p_.s * float(kNodePx); }
  SolvePoint Centre(int i, int j) const { return {(float(i) + 0.5f) * NodeLen(), (float(j) + 0.5f) * NodeLen()}; }
  bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < nw_ && j < nh_; }
  size_t Idx(int i, int j) const { return size_t(i + j * nw_); }
  std::pair<int, int> NodeOf(SolvePoint q) const {
    return {std::clamp(int(q.x / NodeLen()), 0, nw_ - 1), std::clamp(int(q.z / NodeLen()), 0, nh_ - 1)};
  }

  // The road component a hazard stands on (its den, its beat), within reach.
  std::vector<SolvePoint> HazardArea(const ProbeHazard& hz) const;

  // The cheapest stroke from a to b; `avoid` are areas to keep wide of.
  // Empty when none (only unpaintable ground, which ends a stroke, between).
  SolveStroke Route(SolvePoint a, SolvePoint b, const std::vector<std::vector<SolvePoint>>& avoid) const;

  // The leftmost and rightmost roomy ground of the row at height z that a
  // road from the team can reach without crossing water.
  std::vector<SolvePoint> ShorePoints(float z) const;

 private:
  const Probe& p_;
  int nw_ = 0, nh_ = 0;
  std::vector<uint8_t> walk_, flagged_, road_;
  std::vector<float> clear_;
};

// The straight stroke from a to b, a point every kMoveSpacing at most.
SolveStroke Straight(SolvePoint a, SolvePoint b);
// Stroke b after stroke a, as one stroke (b starts where a ends); empty when
// either is.
SolveStroke Join(SolveStroke a, const SolveStroke& b);

}  // namespace ri::solve
