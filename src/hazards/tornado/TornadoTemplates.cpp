#include "hazards/tornado/TornadoTemplates.h"

#include <string>

#include "actors/ModelKit.h"
#include "core/PrefabData.h"
#include "hazards/HazardTags.h"
#include "hazards/tornado/Tornado.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

using P = PrimitiveShape;

const Vec4 kFunnelDark = Rgb(120, 128, 140);
const Vec4 kFunnelLight = Rgb(190, 198, 208);
const Vec4 kDebris = Rgb(110, 84, 56);

// The funnel: rings widening upward, light and dark in turn, with bits of
// debris held off-centre so the spin reads at a glance. Built standing up
// inside a pivot that cancels the model's -90 degree tilt, so the model
// spins about its local z (the world's up).
void BuildFunnel(World& w, GameObject* model) {
  GameObject* up = AddPivot(w, "funnel", model, Vec3(0), {90, 0, 0});
  constexpr int kRings = 6;
  for (int i = 0; i < kRings; ++i) {
    const float f = float(i) / float(kRings - 1);
    const float width = 0.35f + 1.25f * f * f;
    const float y = 0.15f + 0.42f * float(i);
    AddPart(w, P::cylinder, "ring", up, i % 2 ? kFunnelLight : kFunnelDark,
            {{0.08f * float(i % 3 - 1), y, 0}, {width, 0.22f, width}});
  }
  AddPart(w, P::cone, "tip", up, kFunnelDark, {{0, 0.02f, 0}, {0.3f, 0.3f, 0.3f}, {180, 0, 0}});
  AddPart(w, P::box, "debris", up, kDebris, {{0.7f, 1.3f, 0}, Vec3(0.16f), {20, 30, 0}});
  AddPart(w, P::box, "debris", up, kDebris, {{-0.9f, 2.0f, 0.3f}, Vec3(0.12f), {0, 45, 15}});
  AddPart(w, P::box, "debris", up, kDebris, {{0.2f, 2.4f, -1.0f}, Vec3(0.14f), {35, 0, 10}});
}

GameObject* BuildTornado(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("tornado", parent);
  const Json* tag = JsonField(v, "tag");
  root->SetTag(tag && tag->is_string() ? tag->get<std::string>() : std::string(tags::Tornado));
  root->AddComponent<Rigidbody>()->SetFrozen(true);
  const Json* c = JsonField(v, "collider");
  const float radius = FloatFromJson(c ? JsonField(*c, "radius") : nullptr, 0.6f);
  auto* cap = root->AddComponent<CapsuleCollider>();
  cap->SetShape(radius, 2.5f);
  cap->SetCenter({0, 1.25f, 0});
  cap->SetTrigger(true);
  GameObject* model = AddPivot(w, "model", root, Vec3(0), {-90, 0, 0});
  BuildFunnel(w, model);
  auto* t = root->AddComponent<Tornado>();
  t->model = model;
  t->speed = FloatFromJson(JsonField(v, "speed"), 1.0f);
  return root;
}

}  // namespace

void RegisterTornadoTemplates(PrefabData& data) {
  data.SetBuilder("tornado", BuildTornado);
}

}  // namespace ri
