/*
 * Builds cubic bezier paths through anchors, answers position queries by parameter or by distance,
 * and converts paths to and from JSON. The anchors and the closed flag fix the segment count, and
 * controls_ must always hold two handles per segment. Every change of shape therefore updates the
 * handles first and then calls RebuildLengths, which samples the curve into the table that
 * PointAtDistance searches. FromJson goes through the ordinary constructor, so a loaded path
 * follows the same rules as one built in code.
 */
#include "platform/core/Bezier.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/MathUtil.h"

namespace ri {
namespace {

// Vectors no longer than 1e-6 become exactly zero, which AutoControls tests for to detect a
// missing direction.
glm::vec3 SafeNormalize(const glm::vec3& v) {
  const float len = glm::length(v);
  return len > 1e-6f ? v / len : glm::vec3(0);
}

// The four weights sum to 1 for every t; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. At 0
// and 1 only the end points count.
glm::vec3 Cubic(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, float t) {
  const float u = 1.0f - t;
  return a * (u * u * u) + b * (3.0f * u * u * t) + c * (3.0f * u * t * t) + d * (t * t * t);
}

Json PointJson(const glm::vec3& p) { return Json{{"x", JsonFloat(p.x)}, {"y", JsonFloat(p.y)}, {"z", JsonFloat(p.z)}}; }

// On failure p may already hold some of the coordinates, so callers must discard it.
bool ReadPoint(const Json& j, glm::vec3& p) {
  if (!j.is_object()) return false;
  for (int k = 0; k < 3; ++k) {
    const char* name = k == 0 ? "x" : k == 1 ? "y" : "z";
    const auto it = j.find(name);
    if (it == j.end() || !it->is_number()) return false;
    const float v = it->get<float>();
    if (!std::isfinite(v)) return false;
    p[k] = v;
  }
  return true;
}

bool ReadPoints(const Json& j, const char* field, std::vector<glm::vec3>& out, std::string& why) {
  const auto it = j.find(field);
  if (it == j.end() || !it->is_array()) {
    why = fmt::format("'{}' is not a list of points", field);
    return false;
  }
  // Twice the anchor limit is the handle count of the largest closed path, so one bound serves
  // both lists; FromJson limits anchors further. Checking before the reserve keeps an oversized
  // list from claiming memory.
  if (it->size() > size_t(2 * BezierPath::kMaxAnchors)) {
    why = fmt::format("'{}' holds {} points, more than a path may have", field, it->size());
    return false;
  }
  out.clear();
  out.reserve(it->size());
  for (const Json& e : *it) {
    glm::vec3 p;
    if (!ReadPoint(e, p)) {
      why = fmt::format("'{}' entry {} is not a point with finite x, y and z", field, out.size());
      return false;
    }
    out.push_back(p);
  }
  return true;
}

}  // namespace

BezierPath::BezierPath(std::vector<glm::vec3> anchors, bool closed, BezierControlMode mode)
    : anchors_(std::move(anchors)), closed_(closed), mode_(mode) {
  // Runs in free mode too, so that the handles exist in the right number before the length table
  // samples the curve.
  AutoControls();
  RebuildLengths();
}

BezierPath BezierPath::Default(const glm::vec3& centre) {
  return BezierPath({centre + glm::vec3(-2, 0, 0), centre + glm::vec3(2, 0, 0)}, false);
}

// Three anchors make 2 segments when open and 3 when closed. Fewer than two anchors make none
// either way.
int BezierPath::SegmentCount() const {
  const int n = AnchorCount();
  if (closed_) return n >= 2 ? n : 0;
  return n >= 2 ? n - 1 : 0;
}

void BezierPath::AutoControls() {
  const int n = AnchorCount();
  const int segs = SegmentCount();
  controls_.assign(size_t(2 * segs), glm::vec3(0));
  if (segs == 0) return;
  const float k = kAutoHandleFraction;
  // Each anchor's tangent bisects the directions from its previous and to its
  // next anchor; its handles reach k times the distance to each neighbour.
  // handleIn/handleOut index: the handle arriving at / leaving anchor i.
  auto handleOut = [&](int i) -> glm::vec3& { return controls_[size_t(2 * i)]; };
  // The arriving handle belongs to the segment before the anchor. The wrap matters for anchor 0 of
  // a loop: with 4 segments it gives segment 3, so index 7.
  auto handleIn = [&](int i) -> glm::vec3& { return controls_[size_t(2 * ((i - 1 + segs) % segs) + 1)]; };
  for (int i = 0; i < n; ++i) {
    const bool hasPrev = closed_ || i > 0;
    const bool hasNext = closed_ || i < n - 1;
    // The ends of an open path have only one neighbour and are filled in after the loop.
    if (!hasPrev || !hasNext) continue;
    const glm::vec3& a = anchors_[size_t(i)];
    const glm::vec3 toPrev = anchors_[size_t((i - 1 + n) % n)] - a;
    const glm::vec3 toNext = anchors_[size_t((i + 1) % n)] - a;
    // Both directions are normalised before subtracting, so a distant neighbour does not pull the
    // tangent its way; distance only affects the handle lengths below.
    glm::vec3 dir = SafeNormalize(SafeNormalize(toNext) - SafeNormalize(toPrev));
    // With anchors at x = -2 and x = 2, the turned directions are +z at the first and -z at the
    // second, so one segment bulges to +z and the other back through -z.
    if (dir == glm::vec3(0)) {
      // The path doubles back here (a two-anchor loop): turn aside in the
      // ground plane so the loop opens into an oval.
      dir = SafeNormalize(glm::vec3(-toNext.z, 0, toNext.x));
    }
    handleIn(i) = a - dir * (glm::length(toPrev) * k);
    handleOut(i) = a + dir * (glm::length(toNext) * k);
  }
  if (!closed_) {
    // Open ends aim at the neighbour's facing handle (or, on a single
    // segment, straight at the other anchor).
    const glm::vec3& first = anchors_.front();
    const glm::vec3& last = anchors_.back();
    // Must follow the loop: with two or more segments, the end handles are placed halfway to
    // handles that the loop has just computed.
    if (segs == 1) {
      controls_[0] = first + (last - first) * k;
      controls_[1] = last + (first - last) * k;
    } else {
      controls_[0] = first + (controls_[1] - first) * 0.5f;
      controls_[size_t(2 * segs - 1)] = last + (controls_[size_t(2 * segs - 2)] - last) * 0.5f;
    }
  }
}

void BezierPath::RebuildLengths() {
  const int segs = SegmentCount();
  samples_.clear();
  cumulative_.clear();
  if (anchors_.empty()) return;
  samples_.reserve(size_t(segs * kSamplesPerSegment + 1));
  cumulative_.reserve(samples_.capacity());
  // The table starts with the first anchor at distance 0, so a path with a single anchor still has
  // one sample and a length of 0.
  samples_.push_back(anchors_.front());
  cumulative_.push_back(0.0f);
  double total = 0;  // summed in double so long paths keep their precision
  for (int s = 0; s < segs; ++s) {
    // Starts at 1 because the point at 0 is the previous segment's end, already stored. Lengths
    // are sums of straight chords between samples, so they approximate the true arc.
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
      const glm::vec3 p = PointOnSegment(s, float(k) / float(kSamplesPerSegment));
      total += double(glm::length(p - samples_.back()));
      samples_.push_back(p);
      cumulative_.push_back(float(total));
    }
  }
}

void BezierPath::SetClosed(bool closed) {
  if (closed == closed_) return;
  closed_ = closed;
  if (mode_ == BezierControlMode::automatic) {
    AutoControls();
  } else {
    const int segs = SegmentCount();
    // Holds when an open free path gains its closing segment: three anchors go from 4 handles to
    // 6. That segment comes last, so its two handles are appended and the existing ones keep their
    // indices.
    if (closed_ && segs > 0 && controls_.size() + 2 == size_t(2 * segs)) {
      const glm::vec3& a = anchors_.back();
      const glm::vec3& b = anchors_.front();
      controls_.push_back(a + (b - a) / 3.0f);
      controls_.push_back(a + (b - a) * (2.0f / 3.0f));
    } else {
      // Opening a loop cuts off the closing segment's two handles at the end and leaves the others
      // as they were.
      controls_.resize(size_t(2 * segs), glm::vec3(0));
      if (closed_) AutoControls();  // the loop's first segment: nothing to keep
    }
  }
  RebuildLengths();
}

void BezierPath::SetControlMode(BezierControlMode mode) {
  // Going from automatic to free keeps the current handles as the starting shape, so the curve and
  // its length table stay valid.
  const bool recompute = mode == BezierControlMode::automatic && mode_ != mode;
  mode_ = mode;
  if (recompute) {
    AutoControls();
    RebuildLengths();
  }
}

void BezierPath::SetAnchor(int i, const glm::vec3& p) {
  if (i < 0 || i >= AnchorCount()) return;
  const glm::vec3 delta = p - anchors_[size_t(i)];
  anchors_[size_t(i)] = p;
  if (mode_ == BezierControlMode::automatic) {
    AutoControls();
  } else {
    const int segs = SegmentCount();
    // The last anchor of an open path has no leaving handle, and the first has no arriving one. On
    // a loop of three, moving anchor 0 shifts handles 0 and 5.
    if (i < segs) controls_[size_t(2 * i)] += delta;                       // leaving anchor i
    if (segs > 0 && (i > 0 || closed_)) controls_[size_t(2 * ((i - 1 + segs) % segs) + 1)] += delta;  // arriving
  }
  RebuildLengths();
}

bool BezierPath::SetControl(int segment, int which, const glm::vec3& p) {
  if (mode_ != BezierControlMode::free || segment < 0 || segment >= SegmentCount() || which < 0 || which > 1)
    return false;
  controls_[size_t(2 * segment + which)] = p;
  RebuildLengths();
  return true;
}

glm::vec3 BezierPath::PointOnSegment(int s, float t) const {
  if (anchors_.empty()) return glm::vec3(0);
  // A segment that does not exist yields the first anchor, and a NaN parameter counts as 0.
  if (s < 0 || s >= SegmentCount()) return anchors_.front();
  t = std::isnan(t) ? 0.0f : Clamp01(t);
  return Cubic(anchors_[size_t(s)], controls_[size_t(2 * s)], controls_[size_t(2 * s + 1)], SegmentEnd(s), t);
}

glm::vec3 BezierPath::PointAtDistance(float d) const {
  if (samples_.empty()) return glm::vec3(0);
  const float total = Length();
  if (!(total > 0.0f)) return samples_.front();
  if (!std::isfinite(d)) d = 0.0f;
  // On a path of length 10, distance 13 gives 3 when closed and 7 when open, on the way back.
  d = closed_ ? Repeat(d, total) : PingPong(d, total);
  // First sample at or beyond d; interpolate from the one before it.
  const auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), d);
  // Also guards the k - 1 below, which needs an earlier sample.
  if (it == cumulative_.begin()) return samples_.front();
  if (it == cumulative_.end()) return samples_.back();
  const size_t k = size_t(it - cumulative_.begin());
  const float span = cumulative_[k] - cumulative_[k - 1];
  const float f = span > 0.0f ? (d - cumulative_[k - 1]) / span : 0.0f;
  return samples_[k - 1] + (samples_[k] - samples_[k - 1]) * f;
}

Json BezierPath::ToJson() const {
  Json anchors = Json::array();
  for (const glm::vec3& p : anchors_) anchors.push_back(PointJson(p));
  Json controls = Json::array();
  // Handles are written in both modes, though FromJson reads them only for a free path and
  // recomputes them otherwise.
  for (const glm::vec3& p : controls_) controls.push_back(PointJson(p));
  Json j;
  j["anchors"] = std::move(anchors);
  j["controls"] = std::move(controls);
  j["closed"] = closed_;
  j["controlMode"] = mode_ == BezierControlMode::free ? "free" : "automatic";
  return j;
}

bool BezierPath::FromJson(const Json& j, BezierPath& out, std::string* error) {
  std::string why;
  auto fail = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return false;
  };
  if (!j.is_object()) return fail("bezier path is not an object");

  std::vector<glm::vec3> anchors;
  if (!ReadPoints(j, "anchors", anchors, why)) return fail(why);
  if (anchors.size() > size_t(kMaxAnchors))
    return fail(fmt::format("{} anchors, more than the {} a path may have", anchors.size(), kMaxAnchors));

  bool closed = false;
  if (const auto it = j.find("closed"); it != j.end()) {
    if (!it->is_boolean()) return fail("'closed' is not true or false");
    closed = it->get<bool>();
  }

  BezierControlMode mode = BezierControlMode::automatic;
  if (const auto it = j.find("controlMode"); it != j.end()) {
    if (it->is_string() && it->get<std::string>() == "free") mode = BezierControlMode::free;
    else if (!it->is_string() || it->get<std::string>() != "automatic")
      return fail("'controlMode' is neither \"free\" nor \"automatic\"");
  }

  // Everything is assembled in a local path, so out changes only once all checks have passed. The
  // constructor also sizes the handles, which gives the count that a free path's list must match.
  BezierPath path(std::move(anchors), closed, mode);
  if (mode == BezierControlMode::free) {
    std::vector<glm::vec3> controls;
    if (!ReadPoints(j, "controls", controls, why)) return fail(why);
    if (controls.size() != path.controls_.size())
      return fail(fmt::format("'controls' holds {} points; a free path with {} segments needs {}", controls.size(),
                              path.SegmentCount(), path.controls_.size()));
    path.controls_ = std::move(controls);
    // The table still measures the automatic handles that were just replaced.
    path.RebuildLengths();
  }
  out = std::move(path);
  return true;
}

}  // namespace ri
