/*
 * Builds the "vulcano" template from its JSON: the component, a model sized to the crater's
 * height, the curve of the flight and a maker for rocks. No rock is made here; the volcano calls
 * the maker when its pool is empty. Missing JSON fields fall back to defaults.
 */
#include "hazards/vulcano/VulcanoTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "actors/ModelKit.h"
#include "core/PrefabData.h"
#include "hazards/HazardTags.h"
#include "hazards/vulcano/Vulcano.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

using P = PrimitiveShape;

const Vec4 kRockSide = Rgb(96, 72, 60);
const Vec4 kRockDark = Rgb(66, 50, 44);
const Vec4 kLava = Rgb(255, 96, 24);
const Vec4 kGlow = Rgb(255, 190, 60);

// Skips entries that are not pairs of numbers. If none is left, the curve goes from 0 up to 1 at
// half time and back to 0, which the volcano multiplies by `kArcHeight` for a peak of 3.
AnimationCurve CurveFromJson(const Json* v) {
  std::vector<std::pair<float, float>> pts;
  if (v && v->is_array())
    for (const Json& p : *v)
      if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
        pts.emplace_back(p[0].get<float>(), p[1].get<float>());
  if (pts.empty()) pts = {{0, 0}, {0.5f, 1}, {1, 0}};
  return AnimationCurve::FromPoints(pts);
}

// A glowing lump of lava rock: solid, frozen (the volcano moves it), hidden
// until thrown.
GameObject* BuildRock(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("fireRock", parent);
  const Json* tag = JsonField(v, "tag");
  root->SetTag(tag && tag->is_string() ? tag->get<std::string>() : std::string(tags::FireRock));
  const Json* c = JsonField(v, "collider");
  const float r = FloatFromJson(c ? JsonField(*c, "radius") : nullptr, 0.25f);
  // Hidden before the body and collider are added, so a new rock is in the same state as a pooled
  // one.
  root->SetActive(false);
  root->AddComponent<Rigidbody>()->SetFrozen(true);
  root->AddComponent<SphereCollider>()->SetRadius(r);
  AddPart(w, P::sphere, "lump", root, kRockDark, {{0, 0, 0}, Vec3(2 * r)});
  // The glow sits about half a radius off-centre and is 0.65 of the lump's size, so it juts out on
  // one side instead of vanishing inside.
  AddPart(w, P::sphere, "glow", root, kLava, {{0.3f * r, 0.35f * r, 0.2f * r}, Vec3(1.3f * r)});
  return root;
}

GameObject* BuildVulcano(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("vulcano", parent);
  auto* vu = root->AddComponent<Vulcano>();
  vu->firePos = Vec3FromJson(JsonField(v, "firePos"), {0, 1.5f, 0});
  // The model's heights are multiples of this, so the rim and lava stay at the crater when the
  // template moves `firePos` up or down.
  const float top = vu->firePos.y;
  GameObject* model = AddPivot(w, "model", root);
  AddPart(w, P::cone, "mountain", model, kRockSide, {{0, 0, 0}, {2.6f, top * 1.25f, 2.6f}});
  AddPart(w, P::cylinder, "rim", model, kRockDark, {{0, top * 0.95f, 0}, {0.9f, 0.08f, 0.9f}});
  AddPart(w, P::cylinder, "lava", model, kLava, {{0, top * 1.0f, 0}, {0.7f, 0.04f, 0.7f}});
  AddPart(w, P::sphere, "glow", model, kGlow, {{0, top * 1.02f, 0}, {0.4f, 0.12f, 0.4f}});
  for (int i = 0; i < 3; ++i)
    AddPart(w, P::box, "flow", model, kLava,
            {{0, top * 0.55f, 0}, {0.12f, top * 0.9f, 0.04f}, {0, 120.0f * float(i) + 20, 31}});
  vu->model = model;
  vu->rockCurve = CurveFromJson(JsonField(v, "rockCurve"));
  const Json* rock = JsonField(v, "rockTemplate");
  // The maker holds its own copy of the rock's JSON, because it runs long after `v` may be gone.
  // Without a "rockTemplate" it holds an empty object, and `BuildRock` uses its defaults.
  vu->rockPrefab = [rv = rock ? *rock : Json::object()](World& ww, GameObject* p) { return BuildRock(ww, p, rv); };
  return root;
}

}  // namespace

void RegisterVulcanoTemplates(PrefabData& data) {
  data.SetBuilder("vulcano", BuildVulcano);
}

}  // namespace ri
