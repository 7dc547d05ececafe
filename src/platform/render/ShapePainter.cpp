/*
 * Builds shapes as closures that return a signed distance, then fills an image by sampling them at
 * pixel centres. The static factories capture their geometry by value and attach a bounding box;
 * the set operations wrap earlier shapes in a new closure, so a composite is evaluated as a tree
 * for each visited pixel. Painting uses the box to pick a pixel range, turns distance into
 * coverage, scales the colour's alpha by it and blends into the one image the painter holds. Since
 * each paint reads what earlier ones left, the order of calls decides what lies on top.
 */
#include "platform/render/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace ri {

namespace {

uint8_t ToByte(float v) { return UnitToByte(v); }

// Source-over with straight alpha.
void Blend(Rgba8& dst, const Vec4& src) {
  const float sa = std::clamp(src.a, 0.0f, 1.0f);
  // Leaving early also keeps the division by oa below valid, since oa is at least sa.
  if (sa <= 0) return;
  const float da = dst.a / 255.0f;
  const float oa = sa + da * (1 - sa);
  auto mix = [&](uint8_t d, float s) { return (s * sa + (d / 255.0f) * da * (1 - sa)) / oa; };
  dst = Rgba8{ToByte(mix(dst.r, src.r)), ToByte(mix(dst.g, src.g)), ToByte(mix(dst.b, src.b)), ToByte(oa)};
}

// Blends `shape` into `image` in the colour `color(p)` gives; a template so a
// constant colour costs no call per pixel.
template <typename ColorAt>
void PaintInto(Image& image, const ShapeFn& shape, const ColorAt& color, float softness, float grow) {
  // The floor keeps the division by soft finite when softness is zero or negative.
  const float soft = std::max(softness, 0.5f);
  // Beyond this distance outside the shape's box nothing is covered.
  const float reach = std::max(0.0f, grow + soft * 0.5f) + 1;
  // Clamping happens in float because an unbounded shape's 1e30 limits would not fit an int. With
  // lo 10, softness 1 and no grow, reach is 1.5 and the first column is 8.
  auto first = [&](float lo, int n) { return int(std::clamp(std::floor(lo - reach - 0.5f), 0.0f, float(n))); };
  auto end = [&](float hi, int n) { return int(std::clamp(std::ceil(hi + reach - 0.5f) + 1, 0.0f, float(n))); };
  const int x0 = first(shape.lo.x, image.width), x1 = end(shape.hi.x, image.width);
  const int y0 = first(shape.lo.y, image.height), y1 = end(shape.hi.y, image.height);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
      const float d = shape(p) - grow;
      // Half covered on the edge itself: with soft 1, a distance of 0.25 gives 0.25, and -0.5 or
      // deeper gives 1.
      const float cover = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
      if (cover <= 0) continue;
      Vec4 c = color(p);
      c.a *= cover;
      Blend(image.At(x, y), c);
    }
  }
}

}  // namespace

ShapePainter::ShapePainter(int width, int height)
    : image_(std::max(1, width), std::max(1, height), Rgba8{255, 255, 255, 0}) {}

void ShapePainter::Paint(const ShapeFn& shape, const Vec4& color, float softness, float grow) {
  PaintInto(image_, shape, [&color](Vec2) { return color; }, softness, grow);
}

void ShapePainter::Paint(const ShapeFn& shape, const ShapeColorFn& color, float softness, float grow) {
  PaintInto(image_, shape, color, softness, grow);
}

ShapeFn ShapePainter::Circle(Vec2 center, float radius) {
  return {[=](Vec2 p) { return glm::length(p - center) - radius; }, center - Vec2(radius), center + Vec2(radius)};
}

ShapeFn ShapePainter::Ring(Vec2 center, float radius, float width) {
  const Vec2 r(std::abs(radius) + std::abs(width) * 0.5f);
  return {[=](Vec2 p) { return std::abs(glm::length(p - center) - radius) - width * 0.5f; }, center - r, center + r};
}

ShapeFn ShapePainter::RoundBox(Vec2 min, Vec2 max, float radius) {
  const Vec2 c = (min + max) * 0.5f;
  const Vec2 half = glm::abs(max - min) * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  return {[=](Vec2 p) {
    // q is measured from the box shrunk by r, and subtracting r rounds the corners. For a box
    // 0..10 with radius 2, the point (10, 5) gives q = (2, -3) and a distance of 2 + 0 - 2 = 0.
    const Vec2 q = glm::abs(p - c) - (half - Vec2(r));
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
  }, c - half, c + half};
}

ShapeFn ShapePainter::Capsule(Vec2 a, Vec2 b, float radius) {
  return {[=](Vec2 p) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // The nearest point's position along the segment, 0 at a and 1 at b; when both ends coincide
    // it stays 0 and the shape is a circle.
    const float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - radius;
  }, glm::min(a, b) - Vec2(radius), glm::max(a, b) + Vec2(radius)};
}

ShapeFn ShapePainter::Polygon(std::vector<Vec2> v) {
  if (v.size() < 3) return {[](Vec2) { return 1e9f; }, Vec2(0), Vec2(-1)};
  Vec2 lo = v[0], hi = v[0];
  for (const Vec2& corner : v) lo = glm::min(lo, corner), hi = glm::max(hi, corner);
  return {[v = std::move(v)](Vec2 p) {
    if (v.size() < 3) return 1e9f;
    // Distances stay squared through the loop, so a single root is taken at the end.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const Vec2 e = v[j] - v[i], w = p - v[i];
      const float len2 = glm::dot(e, e);
      const Vec2 b = w - e * (len2 > 0 ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
      d = std::min(d, glm::dot(b, b));
      // Each edge crossed by a horizontal ray from p flips the sign, so an odd count means inside,
      // whichever way the corners run. Pairing >= with < counts a corner shared by two edges once.
      const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  }, lo, hi};
}

ShapeFn ShapePainter::Arc(Vec2 center, float radius, float width, float fromDeg, float toDeg) {
  const float a0 = fromDeg * kDeg2Rad;
  float span = (toDeg - fromDeg) * kDeg2Rad;
  span = std::fmod(span, 2 * kPi);
  // Keeps the sweep counter-clockwise: from 350 to 10 degrees the difference of -340 becomes 20.
  if (span < 0) span += 2 * kPi;
  const Vec2 e0 = center + radius * Vec2(std::cos(a0), std::sin(a0));
  const Vec2 e1 = center + radius * Vec2(std::cos(a0 + span), std::sin(a0 + span));
  const Vec2 r(std::abs(radius) + std::abs(width) * 0.5f);
  return {[=](Vec2 p) {
    const Vec2 d = p - center;
    float a = std::atan2(d.y, d.x) - a0;
    a = std::fmod(a, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    // Within the sweep the band's distance applies; beyond it, the nearer end point acts as a
    // round cap.
    if (a <= span) return std::abs(glm::length(d) - radius) - width * 0.5f;
    return std::min(glm::length(p - e0), glm::length(p - e1)) - width * 0.5f;
  }, center - r, center + r};
}

ShapeFn ShapePainter::Union(ShapeFn a, ShapeFn b) {
  const Vec2 lo = glm::min(a.lo, b.lo), hi = glm::max(a.hi, b.hi);
  return {[a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); }, lo, hi};
}

ShapeFn ShapePainter::Subtract(ShapeFn a, ShapeFn cut) {
  // Cutting can only remove area, so the box of a still holds.
  const Vec2 lo = a.lo, hi = a.hi;
  return {[a = std::move(a), cut = std::move(cut)](Vec2 p) { return std::max(a(p), -cut(p)); }, lo, hi};
}

ShapeFn ShapePainter::Intersect(ShapeFn a, ShapeFn b) {
  // Shapes whose boxes don't meet give an inverted box, with lo above hi.
  const Vec2 lo = glm::max(a.lo, b.lo), hi = glm::min(a.hi, b.hi);
  return {[a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); }, lo, hi};
}

ShapeColorFn ShapePainter::VerticalGradient(float y0, const Vec4& bottom, float y1, const Vec4& top) {
  return [=](Vec2 p) {
    // Equal heights would divide by zero, so they give the bottom colour throughout.
    const float t = y1 != y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
    return bottom + (top - bottom) * t;
  };
}

}  // namespace ri
