#pragma once
// Helpers for the actors' low-poly models: parts made of one primitive shape
// each, placed, turned and sized in their parent's space, and colours read
// from template data.
#include <string>

#include "platform/components/Primitive.h"
#include "platform/data/Json.h"
#include "platform/scene/GameObject.h"

namespace ri {

struct PartPose {
  Vec3 pos{0};
  Vec3 size{1};
  Vec3 euler{0};  // degrees
};

// One primitive part under `parent`.
GameObject* AddPart(World& w, PrimitiveShape shape, std::string name, GameObject* parent, const Vec4& color,
                    const PartPose& pose);
// An empty object (a bone, an anchor) at a local position and rotation.
GameObject* AddPivot(World& w, std::string name, GameObject* parent, const Vec3& pos = Vec3(0),
                     const Vec3& euler = Vec3(0));

// An opaque colour from an [r, g, b] array of 0..255 values; `fallback`
// when the value is missing or malformed.
Vec4 ColorFromJson(const Json* v, const Vec4& fallback);
// A point from an [x, y, z] array; `fallback` when missing or malformed.
Vec3 Vec3FromJson(const Json* v, const Vec3& fallback);
// A number; `fallback` when missing or not a number.
float FloatFromJson(const Json* v, float fallback);

// Field `key` of an object, or null.
const Json* JsonField(const Json& object, std::string_view key);

inline Vec4 Rgb(int r, int g, int b) { return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f}; }

}  // namespace ri
