#pragma once
// A float curve over time made of keys joined by cubic Hermite segments, as
// used for jump, swim and thrown-rock arcs. Before the first key and after
// the last the curve holds the end values.
#include <initializer_list>
#include <utility>
#include <vector>

namespace ri {

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope (value per second) arriving at the key
  float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys as given (sorted by time here; keys with a non-finite time are
  // dropped). An infinite tangent makes its
  // segment a step that holds the earlier key's value.
  explicit AnimationCurve(std::vector<CurveKey> keys);
  // Keys through (time, value) points with smooth automatic tangents: flat at
  // the two ends and at every local peak or dip, elsewhere a slope that never
  // overshoots the neighbouring values.
  AnimationCurve(std::initializer_list<std::pair<float, float>> points);
  static AnimationCurve FromPoints(const std::vector<std::pair<float, float>>& points);

  // Value at time t. An empty curve is 0 everywhere; one key is constant.
  float Evaluate(float t) const;

  const std::vector<CurveKey>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }
  // Time of the first and last key (0 for an empty curve).
  float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  void SortKeys();
  std::vector<CurveKey> keys_;
};

}  // namespace ri
