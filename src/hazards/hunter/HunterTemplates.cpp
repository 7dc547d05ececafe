/*
 * Builds the hunter and its weapon as object trees of primitive shapes, and poses the hunter frame
 * by frame. Each builder makes the root with its body and collider, then the visible parts, and
 * fills the gameplay component's references with what it has just built. HunterRig links looks and
 * game: the model builder gives it the pivots, the Animator runs it, and three bools declared on
 * that Animator tell it what to show.
 */
#include "hazards/hunter/HunterTemplates.h"

#include <algorithm>
#include <cmath>

#include "actors/ModelKit.h"
#include "core/PrefabData.h"
#include "hazards/AttackRange.h"
#include "hazards/HazardTags.h"
#include "hazards/hunter/Hunter.h"
#include "hazards/hunter/Spear.h"
#include "platform/anim/Animator.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

using P = PrimitiveShape;

// The two templates share these colours: kCloth also paints the boomerang's stripe and kFeather
// the spear's fletching, so a change here shows on hunter and weapon alike.
const Vec4 kSkin = Rgb(196, 132, 88);
const Vec4 kCloth = Rgb(150, 60, 40);
const Vec4 kDark = Rgb(60, 40, 30);
const Vec4 kPaint = Rgb(250, 245, 235);
const Vec4 kFeather = Rgb(240, 60, 40);
const Vec4 kWood = Rgb(150, 100, 50);
const Vec4 kTip = Rgb(200, 205, 215);
const Vec4 kBoomerang = Rgb(230, 170, 60);

// The hunter's pose: a little hop at each turn, the throwing arm drawn back
// and swung through on the shot, a fall onto its back on death.
struct HunterRig {
  ObjRef body, throwArm, otherArm;
  // Both run from 0 to 1 and carry over between frames, so when a bool flips the pose moves on
  // from where it stood.
  float swing = 0, fall = 0;
  void operator()(Animator& a, float dt) {
    const bool shoot = a.GetBool("isShoot"), turn = a.GetBool("isRotate"), dead = a.GetBool("isDead");
    // Rises at 6 per second and falls at 3, so the full swing takes about 0.17 s and the way back
    // 0.33 s.
    swing = std::min(1.0f, swing + (shoot ? dt * 6.0f : -dt * 3.0f));
    if (swing < 0) swing = 0;
    // Closes a share of the remaining gap, 16% at dt 0.02; the cap at 1 keeps a frame longer than
    // 0.125 s from overshooting.
    fall += ((dead ? 1.0f : 0.0f) - fall) * std::min(1.0f, dt * 8.0f);
    if (GameObject* b = body.Get()) {
      // The absolute value turns both halves of the sine into hops, one every pi/14 or about 0.22
      // s.
      const float hop = turn ? 0.06f * std::abs(std::sin(a.StateTime() * 14.0f)) : 0.0f;
      b->SetLocalPosition({0, hop, 0});
      b->SetLocalEuler({-80.0f * fall, 0, 0});
    }
    // Wind-up (arm up and back) for the first half of the swing, the throw after it.
    if (GameObject* arm = throwArm.Get()) {
      // Swing 0.25 gives -75 degrees, 0.5 gives -150, 0.75 gives -30 and 1 gives 90; the branches
      // meet at -150, so the arm doesn't jump between wind-up and throw.
      const float x = swing < 0.5f ? -150.0f * (swing * 2.0f) : -150.0f + 240.0f * (swing - 0.5f) * 2.0f;
      arm->SetLocalEuler({shoot || swing > 0 ? x : -20.0f, 0, 0});
    }
    if (GameObject* arm = otherArm.Get()) arm->SetLocalEuler({-20.0f - 40.0f * swing, 0, 10.0f});
  }
};

// The model under `model`; the upper body under `rotateLayer` (a child of it).
void BuildHunterModel(World& w, GameObject* model, GameObject* rotateLayer, HunterRig& rig) {
  GameObject* body = AddPivot(w, "body", model);
  rig.body = body;
  // Legs and loincloth.
  AddPart(w, P::capsule, "legL", body, kSkin, {{-0.13f, 0.4f, 0}, {0.17f, 0.22f, 0.17f}});
  AddPart(w, P::capsule, "legR", body, kSkin, {{0.13f, 0.4f, 0}, {0.17f, 0.22f, 0.17f}});
  AddPart(w, P::box, "cloth", body, kCloth, {{0, 0.72f, 0}, {0.46f, 0.26f, 0.34f}});
  // The upper body turns with the rotating part.
  GameObject* upper = AddPivot(w, "upper", rotateLayer);
  AddPart(w, P::capsule, "torso", upper, kSkin, {{0, 1.08f, 0}, {0.44f, 0.24f, 0.32f}});
  AddPart(w, P::box, "stripe", upper, kPaint, {{0, 1.1f, 0.16f}, {0.36f, 0.05f, 0.02f}});
  AddPart(w, P::sphere, "head", upper, kSkin, {{0, 1.52f, 0}, {0.38f, 0.38f, 0.38f}});
  AddPart(w, P::box, "hair", upper, kDark, {{0, 1.66f, -0.03f}, {0.4f, 0.14f, 0.38f}});
  AddPart(w, P::box, "band", upper, kCloth, {{0, 1.6f, 0}, {0.41f, 0.06f, 0.41f}});
  AddPart(w, P::box, "feather", upper, kFeather, {{0.0f, 1.86f, -0.16f}, {0.06f, 0.38f, 0.12f}, {-15, 0, 0}});
  AddPart(w, P::sphere, "eyeL", upper, kDark, {{-0.08f, 1.55f, 0.17f}, Vec3(0.06f)});
  AddPart(w, P::sphere, "eyeR", upper, kDark, {{0.08f, 1.55f, 0.17f}, Vec3(0.06f)});
  AddPart(w, P::box, "warpaint", upper, kPaint, {{0, 1.46f, 0.18f}, {0.24f, 0.03f, 0.02f}});
  // The pivot sits at the shoulder with the arm hanging 0.22 below it, so turning the pivot swings
  // the arm from the shoulder and not about its middle.
  GameObject* armR = AddPivot(w, "throwArm", upper, {0.3f, 1.3f, 0});
  AddPart(w, P::capsule, "arm", armR, kSkin, {{0, -0.22f, 0}, {0.12f, 0.2f, 0.12f}});
  GameObject* armL = AddPivot(w, "otherArm", upper, {-0.3f, 1.3f, 0});
  AddPart(w, P::capsule, "arm", armL, kSkin, {{0, -0.22f, 0}, {0.12f, 0.2f, 0.12f}});
  rig.throwArm = armR;
  rig.otherArm = armL;
}

GameObject* BuildHunter(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("hunter", parent);
  if (const Json* tag = JsonField(v, "tag"); tag && tag->is_string()) root->SetTag(tag->get<std::string>());
  auto* body = root->AddComponent<Rigidbody>();
  body->SetFrozen(true);
  auto* capsule = root->AddComponent<CapsuleCollider>();
  capsule->SetShape(0.3f, 1.2f);
  capsule->SetCenter({0, 0.6f, 0});
  // The upper body turns (rotatingPart) inside the model, so it shrinks with it.
  GameObject* model = AddPivot(w, "model", root);
  GameObject* layer = AddPivot(w, "rotatingPart", model);
  HunterRig rig;
  BuildHunterModel(w, model, layer, rig);
  // The hand's place is given in the hunter's own space, unscaled.
  const Vec3 handAt = Vec3FromJson(JsonField(v, "hand"), {0.3f, 1.0f, 0.3f});
  // Dividing cancels a model scale of kModelScale: the default x of 0.3 is stored as about 0.44,
  // and 0.44 times 0.68 is 0.3 again.
  GameObject* hand = AddPivot(w, "hand", layer, handAt / Hunter::kModelScale);
  GameObject* range = w.CreateObject("AttackRange", root);
  auto* ar = range->AddComponent<AttackRange>();
  auto* anim = model->AddComponent<Animator>();
  // The three names must match the ones HunterRig reads.
  anim->DeclareBool("isShoot");
  anim->DeclareBool("isDead");
  anim->DeclareBool("isRotate");
  // Has to come after BuildHunterModel, which fills the rig's pivots; with empty ones the pose
  // would move nothing.
  anim->SetPose(rig);
  auto* h = root->AddComponent<Hunter>();
  h->model = model;
  h->rotateLayer = layer;
  h->hand = hand;
  h->attackRange = ar;
  h->anim = anim;
  h->rigid = body;
  return root;
}

GameObject* BuildSpear(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("spear", parent);
  const Json* tag = JsonField(v, "tag");
  // The family's rescuer and beast contact rows match on tags::Spear, so a record that names
  // another tag takes the weapon out of them.
  root->SetTag(tag && tag->is_string() ? tag->get<std::string>() : std::string(tags::Spear));
  auto* body = root->AddComponent<Rigidbody>();
  body->SetFrozen(true);
  body->mass = 0.3f;
  const Json* c = JsonField(v, "collider");
  auto* box = root->AddComponent<BoxCollider>();
  box->SetSize(Vec3FromJson(c ? JsonField(*c, "size") : nullptr, {0.1f, 0.1f, 1.2f}));
  GameObject* spear = AddPivot(w, "spear", root);
  AddPart(w, P::cylinder, "shaft", spear, kWood, {{0, 0, -0.05f}, {0.06f, 0.55f, 0.06f}, {90, 0, 0}});
  AddPart(w, P::cone, "tip", spear, kTip, {{0, 0, 0.6f}, {0.14f, 0.26f, 0.14f}, {90, 0, 0}});
  AddPart(w, P::box, "fletch", spear, kFeather, {{0, 0, -0.55f}, {0.02f, 0.14f, 0.16f}});
  GameObject* boomerang = AddPivot(w, "boomerang", root);
  AddPart(w, P::box, "wingL", boomerang, kBoomerang, {{-0.16f, 0, 0.06f}, {0.42f, 0.05f, 0.12f}, {0, 35, 0}});
  AddPart(w, P::box, "wingR", boomerang, kBoomerang, {{0.16f, 0, 0.06f}, {0.42f, 0.05f, 0.12f}, {0, -35, 0}});
  AddPart(w, P::box, "stripe", boomerang, kCloth, {{0, 0.03f, 0.16f}, {0.1f, 0.02f, 0.1f}});
  auto* s = root->AddComponent<Spear>();
  s->rigid = body;
  s->model0 = spear;
  s->model1 = boomerang;
  s->speed = FloatFromJson(JsonField(v, "speed"), Spear::kDefaultSpeed);
  // Must follow the two model lines above: SetWeapon skips a model that isn't set, so an earlier
  // call would switch neither.
  s->SetWeapon("");
  return root;
}

}  // namespace

void RegisterHunterTemplates(PrefabData& data) {
  data.SetBuilder("hunter", BuildHunter);
  data.SetBuilder("spear", BuildSpear);
}

}  // namespace ri
