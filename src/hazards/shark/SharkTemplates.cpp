/*
 * Builds the "shark" template out of primitive shapes and a few optional settings from its data.
 * RegisterSharkTemplates enters BuildShark under that name. BuildShark makes the root with its
 * tag, body and collider, then the model with its animator, then the sector, and finally the Shark
 * component that is linked to them. SharkRig poses the tail and body from the animator's time.
 */
#include "hazards/shark/SharkTemplates.h"

#include <cmath>
#include <utility>
#include <vector>

#include "actors/ModelKit.h"
#include "core/PrefabData.h"
#include "hazards/AttackRange.h"
#include "hazards/HazardTags.h"
#include "hazards/shark/Shark.h"
#include "platform/anim/Animator.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

using P = PrimitiveShape;

const Vec4 kBack = Rgb(92, 112, 138);
const Vec4 kBelly = Rgb(236, 240, 244);
const Vec4 kFin = Rgb(70, 88, 112);
const Vec4 kEye = Rgb(20, 20, 28);
const Vec4 kTooth = Rgb(255, 255, 255);
const Vec4 kMouth = Rgb(150, 40, 50);

// The swim: the tail sweeps side to side and the body sways against it.
// Played at the animator's speed (4), so the base rate here is slow.
struct SharkRig {
  ObjRef tail, body;
  void operator()(Animator& a, float) {
    // Both parts use the same sine with opposite signs, so they stay exactly opposed: when the
    // tail is at 28 degrees, the body is at -6.
    const float t = a.StateTime();
    if (GameObject* x = tail.Get()) x->SetLocalEuler({0, 28.0f * std::sin(t * 2.2f), 0});
    if (GameObject* x = body.Get()) x->SetLocalEuler({0, -6.0f * std::sin(t * 2.2f), 0});
  }
};

// The jump curve: [[f, height], ...] points, the template's default when missing.
AnimationCurve CurveFromJson(const Json* v) {
  // Entries that are not a pair of numbers are skipped, and the rest keep their order.
  std::vector<std::pair<float, float>> pts;
  if (v && v->is_array())
    for (const Json& p : *v)
      if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
        pts.emplace_back(p[0].get<float>(), p[1].get<float>());
  // Also used when a list holds no valid entry. The default peaks at f = 0.5, which Shark lifts to
  // 2 units 0.3 s into the leap, and is back at 0 at f = 1.5, where the 0.9 s leap ends.
  if (pts.empty()) pts = {{0, 0}, {0.5f, 1}, {1.5f, 0}};
  return AnimationCurve::FromPoints(pts);
}

GameObject* BuildSharkModel(World& w, GameObject* root, SharkRig& rig) {
  GameObject* model = AddPivot(w, "model", root);
  // All visible parts hang under this pivot, the tail included, so the sway carries the whole
  // shark without turning the root or its collider.
  GameObject* body = AddPivot(w, "body", model, {0, 0.3f, 0});
  rig.body = body;
  AddPart(w, P::sphere, "back", body, kBack, {{0, 0.04f, 0}, {0.62f, 0.5f, 1.7f}});
  AddPart(w, P::sphere, "belly", body, kBelly, {{0, -0.08f, 0.08f}, {0.54f, 0.36f, 1.4f}});
  AddPart(w, P::sphere, "snout", body, kBack, {{0, 0.02f, 0.72f}, {0.4f, 0.32f, 0.5f}});
  AddPart(w, P::box, "mouth", body, kMouth, {{0, -0.1f, 0.74f}, {0.3f, 0.06f, 0.2f}});
  // Five teeth from x = -0.11 to 0.11 in steps of 0.055. The half turn points the cones down.
  for (int i = -2; i <= 2; ++i)
    AddPart(w, P::cone, "tooth", body, kTooth, {{0.055f * float(i), -0.075f, 0.84f}, {0.05f, 0.07f, 0.05f}, {180, 0, 0}});
  AddPart(w, P::sphere, "eyeL", body, kEye, {{-0.2f, 0.1f, 0.6f}, Vec3(0.08f)});
  AddPart(w, P::sphere, "eyeR", body, kEye, {{0.2f, 0.1f, 0.6f}, Vec3(0.08f)});
  // The dorsal fin stands well out of the water: what the player reads first.
  AddPart(w, P::cone, "fin", body, kFin, {{0, 0.5f, -0.05f}, {0.1f, 0.6f, 0.5f}, {-12, 0, 0}});
  AddPart(w, P::box, "finL", body, kFin, {{-0.36f, -0.12f, 0.2f}, {0.38f, 0.04f, 0.2f}, {0, 20, -20}});
  AddPart(w, P::box, "finR", body, kFin, {{0.36f, -0.12f, 0.2f}, {0.38f, 0.04f, 0.2f}, {0, -20, 20}});
  // The pivot sits at the rear end of the body and its parts lie behind it, so the tail swings
  // from its root and not about its middle.
  GameObject* tail = AddPivot(w, "tail", body, {0, 0.02f, -0.78f});
  AddPart(w, P::sphere, "stem", tail, kBack, {{0, 0, -0.12f}, {0.2f, 0.2f, 0.4f}});
  AddPart(w, P::box, "tailUp", tail, kFin, {{0, 0.18f, -0.3f}, {0.05f, 0.42f, 0.2f}, {-35, 0, 0}});
  AddPart(w, P::box, "tailDown", tail, kFin, {{0, -0.12f, -0.27f}, {0.05f, 0.28f, 0.16f}, {35, 0, 0}});
  rig.tail = tail;
  return model;
}

// Every field of the data is optional: tag, collider size and jump curve each have a default.
GameObject* BuildShark(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("shark", parent);
  const Json* tag = JsonField(v, "tag");
  // The contact rows of the shark family are keyed by tags::Shark, so a tag from the data decides
  // whether they apply.
  root->SetTag(tag && tag->is_string() ? tag->get<std::string>() : std::string(tags::Shark));
  auto* body = root->AddComponent<Rigidbody>();
  // Shark sets its own position every frame, both swimming and leaping.
  body->SetFrozen(true);
  const Json* c = JsonField(v, "collider");
  const Vec3 size = Vec3FromJson(c ? JsonField(*c, "size") : nullptr, {0.6f, 0.6f, 1.7f});
  auto* box = root->AddComponent<BoxCollider>();
  box->SetSize(size);
  // Raises the box by half its height so that it stands on the root: a height of 0.6 gives a
  // centre at 0.3, level with the body pivot.
  box->SetCenter({0, size.y * 0.5f, 0});
  SharkRig rig;
  // Fills the rig's references, so it must run before the rig is given to the animator.
  GameObject* model = BuildSharkModel(w, root, rig);
  auto* anim = model->AddComponent<Animator>();
  anim->SetPose(rig);
  anim->speed = Shark::kAnimSpeed;
  // A child of its own, so the leap can switch the sector off while the shark stays active.
  GameObject* range = w.CreateObject("AttackRange", root);
  auto* ar = range->AddComponent<AttackRange>();
  auto* s = root->AddComponent<Shark>();
  s->anim = anim;
  // Shark never searches for its sector. Without this link it would be neither sized nor hidden.
  s->attackRange = ar;
  s->jumpCurve = CurveFromJson(JsonField(v, "jumpCurve"));
  return root;
}

}  // namespace

void RegisterSharkTemplates(PrefabData& data) {
  data.SetBuilder("shark", BuildShark);
}

}  // namespace ri
