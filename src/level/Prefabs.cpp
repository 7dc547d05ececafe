#include "level/Prefabs.h"

#include <array>

#include "core/G.h"
#include "core/PrefabData.h"
#include "hazards/Hazard.h"
#include "platform/components/Primitive.h"

namespace ri {

namespace {

struct StandIn {
  std::string_view name;
  const char* tag;
  PrimitiveShape shape;
  Vec4 color;
  Vec3 size;
};

// Shapes are sized so the model stands on y = 0 at the object's origin.
constexpr std::array<StandIn, 27> kStandIns = {{
    {"rescuer", "Rescuer", PrimitiveShape::capsule, {0.95f, 0.45f, 0.15f, 1}, {0.5f, 0.5f, 0.5f}},
    {"suffer", "Sufferer", PrimitiveShape::capsule, {0.95f, 0.85f, 0.3f, 1}, {0.5f, 0.5f, 0.5f}},
    {"helicopter", "Untagged", PrimitiveShape::box, {0.9f, 0.2f, 0.2f, 1}, {1.2f, 0.8f, 2.2f}},
    {"goal", "Untagged", PrimitiveShape::cylinder, {0.3f, 0.9f, 0.3f, 1}, {0.6f, 0.05f, 0.6f}},
    {"pin", "Untagged", PrimitiveShape::cylinder, {0.8f, 0.8f, 0.8f, 1}, {0.1f, 0.25f, 0.1f}},
    {"star", "Star", PrimitiveShape::sphere, {1.0f, 0.85f, 0.1f, 1}, {0.4f, 0.4f, 0.4f}},
    {"stone", "Rock", PrimitiveShape::box, {0.5f, 0.5f, 0.5f, 1}, {0.8f, 0.6f, 0.8f}},
    {"rock", "Rock", PrimitiveShape::box, {0.5f, 0.5f, 0.5f, 1}, {0.8f, 0.6f, 0.8f}},
    {"vulcano", "Untagged", PrimitiveShape::cone, {0.45f, 0.25f, 0.2f, 1}, {2.0f, 1.5f, 2.0f}},
    {"steam", "Untagged", PrimitiveShape::plane, {0.85f, 0.85f, 0.9f, 1}, {2.0f, 1.0f, 2.0f}},
    {"tornado", "Tornado", PrimitiveShape::cone, {0.7f, 0.7f, 0.75f, 1}, {1.2f, 2.0f, 1.2f}},
    {"beast", "Beast", PrimitiveShape::box, {0.55f, 0.35f, 0.2f, 1}, {0.5f, 0.5f, 0.9f}},
    {"hunter", "Untagged", PrimitiveShape::capsule, {0.3f, 0.5f, 0.25f, 1}, {0.5f, 0.5f, 0.5f}},
    {"meat", "Meat", PrimitiveShape::sphere, {0.85f, 0.3f, 0.3f, 1}, {0.35f, 0.35f, 0.35f}},
    {"shark", "Shark", PrimitiveShape::capsule, {0.4f, 0.45f, 0.55f, 1}, {0.5f, 0.3f, 0.5f}},
    {"fruit", "Fruit", PrimitiveShape::sphere, {0.95f, 0.6f, 0.1f, 1}, {0.3f, 0.3f, 0.3f}},
    {"monkey", "Monkey", PrimitiveShape::capsule, {0.45f, 0.3f, 0.15f, 1}, {0.4f, 0.35f, 0.4f}},
    {"tako", "Untagged", PrimitiveShape::sphere, {0.75f, 0.3f, 0.6f, 1}, {1.2f, 0.8f, 1.2f}},
    {"cave", "Cave", PrimitiveShape::cylinder, {0.2f, 0.2f, 0.2f, 1}, {0.9f, 0.3f, 0.9f}},
    {"raft", "Raft", PrimitiveShape::box, {0.6f, 0.45f, 0.25f, 1}, {1.0f, 0.15f, 1.4f}},
    {"mermaid", "Untagged", PrimitiveShape::capsule, {0.3f, 0.75f, 0.7f, 1}, {0.5f, 0.5f, 0.5f}},
    {"bomb", "Bomb", PrimitiveShape::sphere, {0.15f, 0.15f, 0.15f, 1}, {0.5f, 0.5f, 0.5f}},
    {"swirl", "Swirl", PrimitiveShape::cylinder, {0.2f, 0.45f, 0.8f, 1}, {2.0f, 0.02f, 2.0f}},
    {"skull", "Untagged", PrimitiveShape::sphere, {0.95f, 0.95f, 0.9f, 1}, {0.4f, 0.4f, 0.4f}},
    {"fire", "Fire", PrimitiveShape::cone, {1.0f, 0.4f, 0.05f, 1}, {0.7f, 0.9f, 0.7f}},
    {"fog", "Untagged", PrimitiveShape::sphere, {0.85f, 0.85f, 0.85f, 1}, {1.5f, 0.6f, 1.5f}},
    {"smoke", "Untagged", PrimitiveShape::sphere, {0.4f, 0.4f, 0.4f, 1}, {1.0f, 1.0f, 1.0f}},
}};
// "boiling" is looked up separately (the table above is full).
constexpr StandIn kBoiling = {"boiling", "Untagged", PrimitiveShape::cylinder, {0.9f, 0.95f, 1.0f, 1},
                              {1.5f, 0.05f, 1.5f}};
constexpr StandIn kPlain = {"", "Untagged", PrimitiveShape::box, {0.8f, 0.8f, 0.8f, 1}, {0.5f, 0.5f, 0.5f}};

const StandIn& StandInOf(std::string_view name) {
  for (const StandIn& s : kStandIns)
    if (s.name == name) return s;
  if (name == kBoiling.name) return kBoiling;
  return kPlain;
}

// Height of the shape's centre above the object's origin for a given size.
float CentreHeight(PrimitiveShape shape, const Vec3& size) {
  switch (shape) {
    case PrimitiveShape::cylinder:
    case PrimitiveShape::capsule: return size.y;  // 2 units high at scale 1
    case PrimitiveShape::quad:
    case PrimitiveShape::plane: return 0.01f;
    default: return size.y * 0.5f;
  }
}

}  // namespace

std::string_view TemplateOfGimicType(GimicType type) {
  if (!IsPlaceableGimicType(type)) return {};
  return GimicTypeName(type);
}

GimicType GimicTypeOfTemplate(std::string_view templateName) {
  if (templateName == "stone") return GimicType::rock;
  for (int t = 1; t <= 21; ++t)
    if (GimicTypeName(GimicType(t)) == templateName) return GimicType(t);
  return GimicType::none;
}

std::string TemplateTag(std::string_view templateName) {
  if (G::prefab) {
    const Json& v = G::prefab->Values(templateName);
    const auto it = v.find("tag");
    if (it != v.end() && it->is_string()) return it->get<std::string>();
  }
  return StandInOf(templateName).tag;
}

GameObject* CreateTemplateCopy(World& w, std::string_view templateName, GameObject* parent) {
  if (templateName.empty()) return nullptr;
  if (G::prefab) {
    if (Prefab* p = G::prefab->Find(templateName); p && *p) return w.Instantiate(*p, parent);
  }
  const StandIn& s = StandInOf(templateName);
  w.BeginBatch();
  GameObject* root = w.CreateObject(std::string(templateName), parent);
  root->SetTag(TemplateTag(templateName));
  CreatePrimitive(w, s.shape, "model", root, s.color, {0, CentreHeight(s.shape, s.size), 0}, s.size);
  if (const GimicType t = GimicTypeOfTemplate(templateName); t != GimicType::none)
    root->AddComponent<Hazard>(t);
  w.EndBatch();
  return root;
}

}  // namespace ri
