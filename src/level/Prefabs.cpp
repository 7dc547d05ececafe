#include "level/Prefabs.h"

#include <array>

#include "core/G.h"
#include "core/PrefabData.h"
#include "platform/components/Primitive.h"

namespace ri {

namespace {

// Stand-ins of the templates that are no hazard kind; the kinds' own are
// rows of the kinds table. Markers (goals, curve-point pins) have no size:
// they are places, not things the player sees (F2 draws them).
constexpr std::array<StandIn, 7> kOtherStandIns = {{
    {"rescuer", "Rescuer", PrimitiveShape::capsule, {0.95f, 0.45f, 0.15f, 1}, {0.5f, 0.5f, 0.5f}},
    {"suffer", "Sufferer", PrimitiveShape::capsule, {0.95f, 0.85f, 0.3f, 1}, {0.5f, 0.5f, 0.5f}},
    {"helicopter", "Untagged", PrimitiveShape::box, {0.9f, 0.2f, 0.2f, 1}, {1.2f, 0.8f, 2.2f}},
    {"goal", "Untagged", PrimitiveShape::cylinder, {0.3f, 0.9f, 0.3f, 1}, {0, 0, 0}},
    {"pin", "Untagged", PrimitiveShape::cylinder, {0.8f, 0.8f, 0.8f, 1}, {0, 0, 0}},
    {"star", "Star", PrimitiveShape::sphere, {1.0f, 0.85f, 0.1f, 1}, {0.4f, 0.4f, 0.4f}},
    {"stone", "Rock", PrimitiveShape::box, {0.5f, 0.5f, 0.5f, 1}, {0.8f, 0.6f, 0.8f}},
}};
constexpr StandIn kPlain = {"", "Untagged", PrimitiveShape::box, {0.8f, 0.8f, 0.8f, 1}, {0.5f, 0.5f, 0.5f}};

// The first match wins, so a name in both tables takes its kOtherStandIns row; an unknown name
// gets the plain box.
const StandIn& StandInOf(std::string_view name) {
  for (const StandIn& s : kOtherStandIns)
    if (s.name == name) return s;
  for (const HazardKind& k : kHazardKinds)
    if (k.Name() == name) return k.standIn;
  return kPlain;
}

HazardComponentMaker& RegisteredHazardMaker() {
  // Built on first use, so a maker can be registered even from another file's static initialiser.
  static HazardComponentMaker maker;
  return maker;
}

// Height of the shape's centre above the object's origin for a given size.
float CentreHeight(PrimitiveShape shape, const Vec3& size) {
  // Puts the shape's bottom at the origin: a capsule of size 0.5 is 1 high and centred at 0.5, a
  // box 0.6 high is centred at 0.3.
  switch (shape) {
    case PrimitiveShape::cylinder:
    case PrimitiveShape::capsule: return size.y;  // 2 units high at scale 1
    case PrimitiveShape::quad:
    case PrimitiveShape::plane: return 0.01f;
    default: return size.y * 0.5f;
  }
}

}  // namespace

void SetHazardComponentMaker(HazardComponentMaker maker) { RegisteredHazardMaker() = std::move(maker); }

std::string_view TemplateOfGimicType(GimicType type) {
  const HazardKind* k = FindHazardKind(type);
  return k ? k->Name() : std::string_view{};
}

GimicType GimicTypeOfTemplate(std::string_view templateName) {
  const HazardKind* k = HazardKindOfTemplate(templateName);
  return k ? k->type : GimicType::none;
}

std::string TemplateTag(std::string_view templateName) {
  if (G::prefab) {
    const Json& v = G::prefab->Values(templateName);
    // A missing tag, or one that is not a string, falls through to the built-in table.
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
  // Each BeginBatch needs its EndBatch, so keep early returns out of the lines between them.
  w.BeginBatch();
  GameObject* root = w.CreateObject(std::string(templateName), parent);
  root->SetTag(TemplateTag(templateName));
  if (s.size != Vec3(0))
    CreatePrimitive(w, s.shape, "model", root, s.color, {0, CentreHeight(s.shape, s.size), 0}, s.size);
  if (const GimicType t = GimicTypeOfTemplate(templateName); t != GimicType::none && RegisteredHazardMaker())
    RegisteredHazardMaker()(*root, t);
  w.EndBatch();
  return root;
}

}  // namespace ri
