#pragma once
// Paints flat shapes into a picture from their signed distances, with edges
// smoothed over about one pixel (or a wider soft edge for shadows and
// glows), for icons and rounded panels drawn once and kept as textures.
//
// Coordinates are pixels with the origin at the picture's bottom-left and y
// up, as the picture's rows run. A shape is a distance function: negative
// inside, positive outside, in pixels. Paint blends each shape over what is
// already there (straight alpha).
#include <functional>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/data/Image.h"

namespace ri {

// A distance function with a box around the shape (the function is
// positive outside it, growing at least as fast as the distance to it), so
// a paint visits only the pixels near the shape. A bare function has no box.
struct ShapeFn {
  std::function<float(Vec2 p)> fn;
  Vec2 lo{-1e30f}, hi{1e30f};

  ShapeFn() = default;
  template <typename F>
  ShapeFn(F f, Vec2 boxLo = Vec2(-1e30f), Vec2 boxHi = Vec2(1e30f)) : fn(std::move(f)), lo(boxLo), hi(boxHi) {}
  float operator()(Vec2 p) const { return fn(p); }
};
using ShapeColorFn = std::function<Vec4(Vec2 p)>;

class ShapePainter {
 public:
  ShapePainter(int width, int height);

  // Blends the shape in `color`; `softness` is the width in pixels over
  // which the edge fades (1: a crisp, smoothed edge; more: a blur), centred
  // on the shape's edge unless `grow` moves the edge outwards first.
  void Paint(const ShapeFn& shape, const Vec4& color, float softness = 1, float grow = 0);
  void Paint(const ShapeFn& shape, const ShapeColorFn& color, float softness = 1, float grow = 0);

  Image& Picture() { return image_; }
  Image Take() { return std::move(image_); }

  // ---- shapes ----
  static ShapeFn Circle(Vec2 center, float radius);
  // A band of `width` centred on a circle.
  static ShapeFn Ring(Vec2 center, float radius, float width);
  // An axis-aligned box with rounded corners (radius clamped to half the
  // smaller side).
  static ShapeFn RoundBox(Vec2 min, Vec2 max, float radius);
  // The segment a-b grown by radius (a stadium).
  static ShapeFn Capsule(Vec2 a, Vec2 b, float radius);
  // Any simple polygon, corners in either order.
  static ShapeFn Polygon(std::vector<Vec2> corners);
  // A band of `width` along a circle from angle `from` to `to` (degrees,
  // counter-clockwise from +x), with round ends.
  static ShapeFn Arc(Vec2 center, float radius, float width, float fromDeg, float toDeg);
  // Set operations.
  static ShapeFn Union(ShapeFn a, ShapeFn b);
  static ShapeFn Subtract(ShapeFn a, ShapeFn cut);
  static ShapeFn Intersect(ShapeFn a, ShapeFn b);

  // A colour running from `bottom` at y0 to `top` at y1.
  static ShapeColorFn VerticalGradient(float y0, const Vec4& bottom, float y1, const Vec4& top);

 private:
  Image image_;
};

}  // namespace ri
