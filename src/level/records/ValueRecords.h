#pragma once
// Value records of the level formats: 2D and 3D vectors and a 4-byte colour,
// written as JSON objects {"x","y"}, {"x","y","z"} and {"r","g","b","a"}.
#include <cstdint>

#include "platform/core/MathUtil.h"
#include "platform/data/Image.h"
#include "platform/data/JsonRead.h"

namespace ri {

struct Vector2Ser {
  float x = 0;
  float y = 0;

  Vector2Ser() = default;
  Vector2Ser(float x_, float y_) : x(x_), y(y_) {}
  explicit Vector2Ser(const Vec2& v) : x(v.x), y(v.y) {}
  // A 3D vector drops z.
  explicit Vector2Ser(const Vec3& v) : x(v.x), y(v.y) {}

  Vec2 ToVec2() const { return {x, y}; }
  // As (x, y, 0).
  Vec3 ToVec3() const { return {x, y, 0}; }

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const Vector2Ser&, const Vector2Ser&) = default;
};

struct Vector3Ser {
  float x = 0;
  float y = 0;
  float z = 0;

  Vector3Ser() = default;
  Vector3Ser(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  explicit Vector3Ser(const Vec3& v) : x(v.x), y(v.y), z(v.z) {}
  // A 2D vector becomes (x, y, 0).
  explicit Vector3Ser(const Vec2& v) : x(v.x), y(v.y), z(0) {}

  Vec3 ToVec3() const { return {x, y, z}; }
  // As (x, y).
  Vec2 ToVec2() const { return {x, y}; }

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const Vector3Ser&, const Vector3Ser&) = default;
};

struct Color32Ser {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  Color32Ser() = default;
  Color32Ser(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  explicit Color32Ser(const Rgba8& c) : r(c.r), g(c.g), b(c.b), a(c.a) {}

  Rgba8 ToRgba8() const { return {r, g, b, a}; }

  void Read(const JsonReader& rd);
  Json Write() const;
  friend bool operator==(const Color32Ser&, const Color32Ser&) = default;
};

}  // namespace ri
