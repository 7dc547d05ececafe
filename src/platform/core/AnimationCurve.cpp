#include "platform/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace ri {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) { SortKeys(); }

AnimationCurve::AnimationCurve(std::initializer_list<std::pair<float, float>> points)
    : AnimationCurve(FromPoints(std::vector<std::pair<float, float>>(points))) {}

AnimationCurve AnimationCurve::FromPoints(const std::vector<std::pair<float, float>>& points) {
  std::vector<CurveKey> keys;
  keys.reserve(points.size());
  for (const auto& [t, v] : points) keys.push_back({t, v, 0, 0});
  AnimationCurve c(std::move(keys));
  std::vector<CurveKey>& k = c.keys_;
  // Interior tangents: the weighted harmonic mean of the two neighbouring
  // secant slopes (Fritsch-Butland), which keeps each segment within its two
  // key values. Ends and turning points stay flat.
  for (size_t i = 1; i + 1 < k.size(); ++i) {
    const float h0 = k[i].time - k[i - 1].time;
    const float h1 = k[i + 1].time - k[i].time;
    float slope = 0;
    if (h0 > 0 && h1 > 0) {
      const float d0 = (k[i].value - k[i - 1].value) / h0;
      const float d1 = (k[i + 1].value - k[i].value) / h1;
      if (d0 * d1 > 0) slope = 3.0f * (h0 + h1) / ((2.0f * h1 + h0) / d0 + (h1 + 2.0f * h0) / d1);
    }
    k[i].inTangent = k[i].outTangent = slope;
  }
  return c;
}

void AnimationCurve::SortKeys() {
  // A key without a real time has no place on the curve (and would break the ordering).
  std::erase_if(keys_, [](const CurveKey& k) { return !std::isfinite(k.time); });
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (std::isnan(t) || t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // First key later than t; the one before it starts the segment (and is
  // strictly earlier than it, so the segment has a positive length).
  const auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const CurveKey& k) { return x < k.time; });
  const CurveKey& a = *(it - 1);
  const CurveKey& b = *it;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  const float dt = b.time - a.time;
  const float s = (t - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace ri
