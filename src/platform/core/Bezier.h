#pragma once
// A smooth path of cubic bezier segments through anchor points, laid in the
// ground plane (points keep their y; the automatic handles and the default
// path work in x and z). Open paths run from the first anchor to the last;
// closed paths add a segment from the last back to the first (two anchors
// or more).
//
// Control handles are either free (kept as set, moving with their anchor) or
// automatic (recomputed from the anchors whenever they change; switching
// from free to automatic recomputes them). Distances along the path use a
// table of arc lengths rebuilt whenever the shape changes, so a query costs a
// binary search and allocates nothing.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/data/Json.h"

namespace ri {

enum class BezierControlMode { free = 0, automatic = 1 };

class BezierPath {
 public:
  // Most anchors a path read from JSON may have.
  static constexpr int kMaxAnchors = 4096;
  // Automatic handles reach this fraction of the distance to the neighbouring anchor.
  static constexpr float kAutoHandleFraction = 0.3f;
  // Arc-length samples per segment.
  static constexpr int kSamplesPerSegment = 64;

  // The default path around the origin.
  BezierPath() : BezierPath(Default({0, 0, 0})) {}
  // Path through the anchors with automatic handles, then in the given mode.
  BezierPath(std::vector<glm::vec3> anchors, bool closed, BezierControlMode mode = BezierControlMode::automatic);
  // Two anchors 2 units either side of the centre along x, open, automatic.
  static BezierPath Default(const glm::vec3& centre);

  int AnchorCount() const { return int(anchors_.size()); }
  int SegmentCount() const;
  const glm::vec3& Anchor(int i) const { return anchors_[size_t(i)]; }
  const std::vector<glm::vec3>& Anchors() const { return anchors_; }
  // Two handles per segment: segment s leaves its start anchor toward
  // Controls()[2s] and arrives at its end anchor from Controls()[2s + 1].
  const std::vector<glm::vec3>& Controls() const { return controls_; }

  bool IsClosed() const { return closed_; }
  // Closing a free path places the new segment's handles a third of the way
  // along the straight line; opening drops them.
  void SetClosed(bool closed);

  BezierControlMode ControlMode() const { return mode_; }
  void SetControlMode(BezierControlMode mode);

  // Moves an anchor; free handles move with it. Out-of-range i is ignored.
  void SetAnchor(int i, const glm::vec3& p);
  // Sets one handle (which 0 = leaving the segment's start, 1 = arriving at
  // its end). Only in free mode; returns false otherwise or when out of range.
  bool SetControl(int segment, int which, const glm::vec3& p);

  // Point on segment s at bezier parameter t in [0, 1] (clamped).
  glm::vec3 PointOnSegment(int s, float t) const;
  // Total arc length.
  float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  // Point at arc distance d from the first anchor. A closed path loops; an
  // open path goes back and forth (ping-pong). Origin for an empty path; the
  // only anchor for a path without length; non-finite d counts as 0.
  glm::vec3 PointAtDistance(float d) const;

  // {"anchors":[{x,y,z}...], "controls":[{x,y,z}...], "closed":bool,
  //  "controlMode":"free"|"automatic"}
  Json ToJson() const;
  // Rebuilds a path written by ToJson. "closed" (default false) and
  // "controlMode" (default automatic) may be absent; "controls" is needed
  // only in free mode (two per segment). Returns false with a reason, and
  // leaves out untouched, on a missing or malformed field or too many anchors.
  static bool FromJson(const Json& j, BezierPath& out, std::string* error = nullptr);

 private:
  void AutoControls();
  void RebuildLengths();
  glm::vec3 SegmentEnd(int s) const { return anchors_[size_t(s + 1) % anchors_.size()]; }

  std::vector<glm::vec3> anchors_;
  std::vector<glm::vec3> controls_;
  bool closed_ = false;
  BezierControlMode mode_ = BezierControlMode::automatic;
  // Arc-length table: samples_[k] lies cumulative_[k] along the path.
  std::vector<glm::vec3> samples_;
  std::vector<float> cumulative_;
};

}  // namespace ri
