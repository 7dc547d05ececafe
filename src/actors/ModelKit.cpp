/*
 * Builds primitive parts and empty pivots in their parent's space, and reads template values so
 * that a missing or malformed field yields the caller's fallback instead of an error.
 */
#include "actors/ModelKit.h"

namespace ri {

GameObject* AddPart(World& w, PrimitiveShape shape, std::string name, GameObject* parent, const Vec4& color,
                    const PartPose& pose) {
  GameObject* o = CreatePrimitive(w, shape, std::move(name), parent, color, pose.pos, pose.size);
  if (pose.euler != Vec3(0)) o->SetLocalEuler(pose.euler);
  return o;
}

GameObject* AddPivot(World& w, std::string name, GameObject* parent, const Vec3& pos, const Vec3& euler) {
  GameObject* o = w.CreateObject(std::move(name), parent);
  o->SetLocalPosition(pos);
  if (euler != Vec3(0)) o->SetLocalEuler(euler);
  return o;
}

const Json* JsonField(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  // The pointer refers into the object itself, so it must not outlive the object or a change to
  // it.
  return it == object.end() ? nullptr : &*it;
}

namespace {
bool NumberArray(const Json* v, size_t n) {
  // The length must match exactly: a four-element colour is rejected like a short one.
  if (!v || !v->is_array() || v->size() != n) return false;
  for (const Json& e : *v)
    if (!e.is_number()) return false;
  return true;
}
}  // namespace

Vec4 ColorFromJson(const Json* v, const Vec4& fallback) {
  if (!NumberArray(v, 3)) return fallback;
  Vec4 c(1);
  // Clamping comes before the division, so 300 gives 1.0, -20 gives 0.0 and 51 gives 0.2.
  for (int i = 0; i < 3; ++i) c[i] = std::clamp((*v)[size_t(i)].get<float>(), 0.0f, 255.0f) / 255.0f;
  return c;
}

Vec3 Vec3FromJson(const Json* v, const Vec3& fallback) {
  if (!NumberArray(v, 3)) return fallback;
  return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

float FloatFromJson(const Json* v, float fallback) {
  return v && v->is_number() ? v->get<float>() : fallback;
}

}  // namespace ri
