#pragma once
// Small value types shared by the UI: boxes, padding, alignment, texture ids
// and the text-measure function.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/MathUtil.h"

namespace ri {

// An axis-aligned box, edges inclusive. Used in canvas units (origin at the
// canvas's bottom-left) and in screen pixels (origin bottom-left, y up).
struct UIBox {
  Vec2 min{0};
  Vec2 max{0};

  static UIBox FromMinSize(Vec2 min, Vec2 size) { return {min, min + size}; }
  Vec2 Size() const { return max - min; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Overlaps(const UIBox& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  // The common part; an empty result has max == min at the nearer edge.
  UIBox Intersect(const UIBox& o) const {
    UIBox r{glm::max(min, o.min), glm::min(max, o.max)};
    r.max = glm::max(r.max, r.min);
    return r;
  }
  UIBox Scaled(float s) const { return {min * s, max * s}; }
  friend bool operator==(const UIBox& a, const UIBox& b) { return a.min == b.min && a.max == b.max; }
};

// Space kept free inside a layout group's rect, canvas units.
struct UIPadding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

enum class UIHAlign : uint8_t { left, center, right };
enum class UIVAlign : uint8_t { top, middle, bottom };

// Fraction of free space placed before the content: left/top 0, centre 0.5,
// right/bottom 1.
inline float AlignFraction(UIHAlign a) { return a == UIHAlign::left ? 0.0f : a == UIHAlign::center ? 0.5f : 1.0f; }
inline float AlignFraction(UIVAlign a) { return a == UIVAlign::top ? 0.0f : a == UIVAlign::middle ? 0.5f : 1.0f; }

// An opaque texture handle the renderer understands; 0 draws plain colour.
using UITextureId = uint64_t;

// Size in pixels of a text drawn at a pixel size (the em height) in a font
// file (empty: the default font). Lines are separated by '\n'.
using TextMeasureFn = std::function<Vec2(std::string_view text, float pixelSize, std::string_view font)>;

// Headless estimate: each character (UTF-8 code point) 0.55 x size wide, each
// line size high; the widest line gives the width.
Vec2 EstimateTextSize(std::string_view text, float pixelSize);

}  // namespace ri
