#include "hazards/tako/TakoTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "actors/ModelKit.h"
#include "core/PrefabData.h"
#include "hazards/HazardTags.h"
#include "hazards/tako/Tako.h"
#include "platform/anim/Animator.h"
#include "platform/components/Collider.h"
#include "platform/components/MeshRenderer.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

using P = PrimitiveShape;

constexpr int kArms = 8;
constexpr float kArmRest = 0.25f;     // a striking arm's tip at rest: inside the body
constexpr float kMaxReach = 8.0f;     // the farthest a strike reaches
constexpr float kRise = 0.35f;        // how far the body rises before a strike
constexpr Vec4 kAreaColor{1.0f, 0.12f, 0.22f, 0.7f};

// The arms' yaw about the body, degrees from the front (local -z); the
// first four are the striking arms.
constexpr std::array<float, kArms> kArmYaw = {-18, 18, -50, 50, -95, 95, -140, 140};

Vec3 FrontDir(float yawDeg) {
  const float a = glm::radians(yawDeg);
  return {std::sin(a), 0, -std::cos(a)};
}

// The pose: an idle sway, the rise on "Ready", and on "Attack" a second of
// the front arms lashing out to the "reach" distance, twice.
struct TakoRig {
  ObjRef body;
  std::array<ObjRef, kArms> arms;  // pivots, stretched along their length
  std::array<ObjRef, 4> hands;     // the triggers at the striking arms' tips
  float rise = 0, strikeT = -1, time = 0;

  void operator()(Animator& a, float dt) {
    time += dt;
    if (a.ConsumeTrigger("Ready")) rise = std::max(rise, 0.01f);
    if (a.ConsumeTrigger("Attack")) strikeT = 0;
    float lash = 0;
    if (strikeT >= 0) {
      strikeT += dt;
      // Out fast, a short hold, back, out again, home by the end of the second.
      const float t = strikeT;
      lash = t < 0.45f ? std::sin(std::min(t / 0.45f, 1.0f) * 3.14159f) : std::sin((t - 0.45f) / 0.55f * 3.14159f);
      lash = std::clamp(lash, 0.0f, 1.0f);
      if (t >= 1.0f) {
        strikeT = -1;
        lash = 0;
      }
    }
    const bool up = rise > 0 && (strikeT >= 0 || rise < 1);
    rise = std::clamp(rise + (up ? dt * 8.0f : -dt * 3.0f), 0.0f, 1.0f);
    const float reach = std::clamp(a.GetFloat("reach"), kArmRest, kMaxReach);
    if (GameObject* b = body.Get())
      b->SetLocalPosition({0, kRise * rise + 0.04f * std::sin(time * 3.0f), 0});
    for (int i = 0; i < kArms; ++i) {
      GameObject* p = arms[size_t(i)].Get();
      if (!p) continue;
      const bool striking = i < 4;
      const float len = striking ? 1.0f + (reach / 0.8f - 1.0f) * lash : 1.0f;
      const float curl = 12.0f * std::sin(time * 2.5f + float(i));
      // The striking arms close in on the target as they reach out.
      const float yaw = kArmYaw[size_t(i)] * (striking ? 1.0f - 0.9f * lash : 1.0f);
      p->SetLocalRotation(AngleAxis(yaw + curl * (1 - lash), {0, 1, 0}) *
                          AngleAxis(striking ? -10.0f * lash : 0.0f, {1, 0, 0}));
      p->SetLocalScale({1, 1, len});
    }
    for (int i = 0; i < 4; ++i) {
      GameObject* h = hands[size_t(i)].Get();
      if (!h) continue;
      const float d = kArmRest + (reach - kArmRest) * lash;
      h->SetLocalPosition(FrontDir(kArmYaw[size_t(i)] * (1.0f - 0.9f * lash)) * d + Vec3(0, 0.35f, 0));
    }
  }
};

GameObject* BuildTako(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("tako", parent);
  GameObject* model = AddPivot(w, "model", root);
  auto* t = root->AddComponent<Tako>();
  TakoRig rig;
  const Vec4 red = Rgb(220, 62, 56);
  GameObject* body = AddPivot(w, "body", model);
  rig.body = body;
  const auto skinPart = [&](P shape, const char* name, GameObject* on, const PartPose& pose) {
    GameObject* p = AddPart(w, shape, name, on, red, pose);
    if (auto* r = p->GetComponent<MeshRenderer>()) t->renderer.push_back(r);
    return p;
  };
  skinPart(P::sphere, "head", body, {{0, 0.75f, 0.12f}, {1.1f, 1.0f, 1.15f}});
  skinPart(P::sphere, "skirt", body, {{0, 0.3f, 0}, {1.25f, 0.45f, 1.25f}});
  for (const float x : {-0.22f, 0.22f}) {
    AddPart(w, P::sphere, "eye", body, Rgb(255, 255, 255), {{x, 0.62f, -0.43f}, Vec3(0.3f)});
    AddPart(w, P::sphere, "pupil", body, Rgb(25, 20, 30), {{x * 1.05f, 0.6f, -0.56f}, Vec3(0.14f)});
  }
  AddPart(w, P::cylinder, "mouth", body, Rgb(150, 30, 40), {{0, 0.42f, -0.55f}, {0.16f, 0.06f, 0.16f}, {90, 0, 0}});
  GameObject* arms = AddPivot(w, "arms", model);
  for (int i = 0; i < kArms; ++i) {
    GameObject* pivot = AddPivot(w, "arm" + std::to_string(i), arms, {0, 0.2f, 0});
    rig.arms[size_t(i)] = pivot;
    // Along local -z: three tapering pieces, the tip curled up.
    skinPart(P::capsule, "upper", pivot, {{0, 0, -0.45f}, {0.24f, 0.22f, 0.24f}, {90, 0, 0}});
    skinPart(P::capsule, "lower", pivot, {{0, 0.02f, -0.8f}, {0.17f, 0.16f, 0.17f}, {90, 0, 0}});
    AddPart(w, P::sphere, "sucker", pivot, Rgb(250, 200, 190), {{0, -0.05f, -0.62f}, {0.1f, 0.05f, 0.1f}});
  }
  const std::string armTag = [&] {
    const Json* tag = JsonField(v, "armTag");
    return tag && tag->is_string() ? tag->get<std::string>() : std::string(tags::TakoHand);
  }();
  for (int i = 0; i < 4; ++i) {
    GameObject* hand = w.CreateObject("hand" + std::to_string(i), model);
    hand->SetTag(armTag);
    auto* box = hand->AddComponent<BoxCollider>();
    box->SetSize({0.45f, 0.6f, 0.45f});
    box->SetTrigger(true);
    rig.hands[size_t(i)] = hand;
    t->armColliders.push_back(box);
  }
  auto* anim = model->AddComponent<Animator>();
  anim->DeclareTrigger("Ready");
  anim->DeclareTrigger("Attack");
  anim->DeclareFloat("reach", kArmRest);
  anim->SetPose(rig);
  // The burst: ink blobs round the spot, shown at its death.
  GameObject* burst = AddPivot(w, "burst", root);
  for (int i = 0; i < 10; ++i) {
    const float a = float(i) * 36.0f;
    const Vec3 d = FrontDir(a);
    AddPart(w, P::sphere, "ink", burst, i % 2 ? Rgb(60, 30, 70) : Rgb(240, 120, 160),
            {d * 0.9f + Vec3(0, 0.25f + 0.15f * float(i % 3), 0), Vec3(0.35f - 0.05f * float(i % 3))});
  }
  burst->SetActive(false);
  // The discs: its own circle and one per area (made as areas are added).
  GameObject* discs = AddPivot(w, "areaDisc", root);
  GameObject* own = CreatePrimitive(w, P::cylinder, "ownDisc", discs, Vec4(1));
  auto mat = std::make_shared<Material>("takoArea", ShaderKind::transparent, kAreaColor);
  mat->SetColor(ColorFromJson(JsonField(v, "areaColor"), kAreaColor));
  mat->SetAlpha(FloatFromJson(JsonField(v, "areaAlpha"), kAreaColor.a));
  if (auto* r = own->GetComponent<MeshRenderer>()) r->SetMaterial(mat);
  t->anim = anim;
  t->model = model;
  t->deadFX = burst;
  t->areaQuad = discs;
  t->areaQuadMat = mat;
  t->ownDisc = own;
  t->RefreshSkin();
  return root;
}

}  // namespace

void RegisterTakoTemplates(PrefabData& data) {
  data.SetBuilder("tako", BuildTako);
}

}  // namespace ri
