/*
 * Builds the monkey and the fruit out of primitive shapes, taking tags, radii, the stone's speed
 * and the jump curve from the template's JSON, with a fallback for each. A monkey's root carries
 * the Monkey component, while its tag, body, box collider and animator sit on a model child
 * perched on the trunk. The component is added last and handed references to the finished parts.
 * The visual rig takes its cues from three animator parameters, so their names bind the two sides.
 */
#include "hazards/monkey/MonkeyTemplates.h"

#include <cmath>
#include <memory>
#include <string>

#include "actors/ModelKit.h"
#include "core/PrefabData.h"
#include "hazards/HazardTags.h"
#include "hazards/monkey/Monkey.h"
#include "platform/anim/Animator.h"
#include "platform/components/Collider.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

using P = PrimitiveShape;

constexpr float kPerch = 1.9f;  // the monkey's seat on its trunk

// A tag that is absent or not a string gives the fallback; an empty string counts as a tag and is
// kept.
std::string TagOf(const Json& v, std::string_view fallback) {
  const Json* t = JsonField(v, "tag");
  return t && t->is_string() ? t->get<std::string>() : std::string(fallback);
}

// Malformed keys are skipped one by one, and the fallback is used only when no key is left. For
// example [[0, 0], [1], [2, 3]] yields the points (0, 0) and (2, 3), in the order they were
// written.
AnimationCurve CurveOf(const Json* v, AnimationCurve fallback) {
  if (!v || !v->is_array()) return fallback;
  std::vector<std::pair<float, float>> pts;
  for (const Json& k : *v)
    if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
      pts.emplace_back(k[0].get<float>(), k[1].get<float>());
  return pts.empty() ? fallback : AnimationCurve::FromPoints(pts);
}

// A bunch of three bananas.
GameObject* Bananas(World& w, const char* name, GameObject* parent, const Vec3& at, float size) {
  GameObject* b = AddPivot(w, name, parent, at);
  const Vec4 yellow = Rgb(255, 215, 40);
  // At size 1 the three sit at x -0.09, 0 and 0.09, tilted by -35, -10 and 15 degrees, which fans
  // them out under the stalk.
  for (int i = 0; i < 3; ++i)
    AddPart(w, P::capsule, "banana", b, yellow,
            {{0.09f * float(i - 1) * size, 0, 0}, Vec3(0.12f, 0.2f, 0.12f) * size, {0, 0, 25.0f * float(i - 1) - 10.0f}});
  AddPart(w, P::cylinder, "stalk", b, Rgb(110, 80, 30), {{0, 0.22f * size, 0}, Vec3(0.05f, 0.05f, 0.05f) * size});
  return b;
}

// Fidgets (a hop in place) while "isJump", hugs its bananas while "isHug",
// winds up and throws on "Throw".
struct MonkeyRig {
  ObjRef body, armL, armR;
  // A negative throwT means no throw is running; from 0 up it is the seconds since the throw
  // began.
  float time = 0, throwT = -1;
  void operator()(Animator& a, float dt) {
    time += dt;
    // A new trigger during a throw sets the timer back to 0 and so starts the throw again.
    if (a.ConsumeTrigger("Throw")) throwT = 0;
    const bool hug = a.GetBool("isHug");
    const bool hop = a.GetBool("isJump");
    // The absolute sine keeps a hop at or above the seat, up to 0.12; at rest the torso sways 0.02
    // either way.
    if (GameObject* b = body.Get())
      b->SetLocalPosition({0, hop ? 0.12f * std::abs(std::sin(time * 9.0f)) : 0.02f * std::sin(time * 2.0f), 0});
    float swing = 30.0f * std::sin(time * 3.0f);
    if (hug) swing = 70.0f;
    // The wind-up angle holds until 0.08 s, then the arm snaps to -40 until the timer passes 0.5.
    // With dt = 0.03 the first two frames give -150 and the third, at 0.09, gives -40.
    if (throwT >= 0) {
      throwT += dt;
      swing = throwT < 0.08f ? -150.0f : -40.0f;
      if (throwT > 0.5f) throwT = -1;
    }
    // A hug turns the arms about the vertical axis by opposite fixed angles, so a throw's swing
    // does not show meanwhile. Otherwise they swing about x, the right one by half as much and the
    // other way: -150 on the left is 75 on the right.
    if (GameObject* l = armL.Get()) l->SetLocalRotation(AngleAxis(hug ? 60.0f : swing, {hug ? 0.0f : 1.0f, hug ? 1.0f : 0.0f, 0}));
    if (GameObject* r = armR.Get()) r->SetLocalRotation(AngleAxis(hug ? -60.0f : -swing * 0.5f, {hug ? 0.0f : 1.0f, hug ? 1.0f : 0.0f, 0}));
  }
};

GameObject* BuildMonkey(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("monkey", parent);
  // The trunk it sits on.
  GameObject* tree = AddPivot(w, "tree", root);
  AddPart(w, P::cylinder, "trunk", tree, Rgb(140, 95, 50), {{0, kPerch * 0.5f - 0.1f, 0}, {0.3f, kPerch * 0.5f, 0.3f}});
  // The fronds droop below its seat, so it shows from above.
  for (int i = 0; i < 5; ++i)
    AddPart(w, P::box, "leaf", tree, Rgb(50, 150, 60),
            {{0, kPerch - 0.15f, 0}, {0.3f, 0.05f, 1.6f}, {12, 72.0f * float(i) + 36.0f, 0}});
  // The monkey, facing +z (its forward).
  GameObject* m = AddPivot(w, "monkeyModel", root, {0, kPerch, 0});
  // The tag goes on the model, beside the collider, and not on the root: the rescuer's contact
  // rows are keyed by tag, and OnMonkey uses the position of the object that was touched.
  m->SetTag(TagOf(v, tags::Monkey));
  auto* body = m->AddComponent<Rigidbody>();
  body->SetFrozen(true);
  auto* box = m->AddComponent<BoxCollider>();
  box->SetSize({0.6f, 0.8f, 0.6f});
  box->SetCenter({0, 0.4f, 0});
  MonkeyRig rig;
  const Vec4 fur = Rgb(130, 80, 40), face = Rgb(235, 195, 150);
  GameObject* torso = AddPivot(w, "torso", m);
  rig.body = torso;
  AddPart(w, P::sphere, "belly", torso, fur, {{0, 0.3f, 0}, {0.5f, 0.55f, 0.45f}});
  AddPart(w, P::sphere, "chest", torso, face, {{0, 0.3f, 0.12f}, {0.32f, 0.38f, 0.25f}});
  AddPart(w, P::capsule, "tail", torso, fur, {{0, 0.25f, -0.35f}, {0.08f, 0.25f, 0.08f}, {-50, 0, 0}});
  GameObject* head = AddPivot(w, "head", torso, {0, 0.7f, 0});
  AddPart(w, P::sphere, "skull", head, fur, {{0, 0, 0}, Vec3(0.42f)});
  AddPart(w, P::sphere, "face", head, face, {{0, -0.03f, 0.12f}, {0.3f, 0.26f, 0.22f}});
  for (const float x : {-0.22f, 0.22f}) AddPart(w, P::sphere, "ear", head, face, {{x, 0.02f, 0}, Vec3(0.14f)});
  for (const float x : {-0.07f, 0.07f}) AddPart(w, P::sphere, "eye", head, Rgb(25, 20, 20), {{x, 0.05f, 0.2f}, Vec3(0.06f)});
  GameObject* armL = AddPivot(w, "armL", torso, {-0.25f, 0.45f, 0});
  AddPart(w, P::capsule, "arm", armL, fur, {{0, -0.18f, 0.05f}, {0.1f, 0.16f, 0.1f}});
  GameObject* armR = AddPivot(w, "armR", torso, {0.25f, 0.45f, 0});
  AddPart(w, P::capsule, "arm", armR, fur, {{0, -0.18f, 0.05f}, {0.1f, 0.16f, 0.1f}});
  rig.armL = armL;
  rig.armR = armR;
  GameObject* hand = AddPivot(w, "hand", armR, {0, -0.36f, 0.08f});
  // Hung on the torso so that it bobs along with the body; it starts hidden, as does the heart.
  GameObject* banana = Bananas(w, "banana", torso, {0, 0.35f, 0.28f}, 1.0f);
  banana->SetActive(false);
  GameObject* heartIcon = AddPivot(w, "heartIcon", m, {0, 1.4f, 0});
  const Vec4 red = Rgb(240, 40, 70);
  AddPart(w, P::sphere, "lobe", heartIcon, red, {{-0.12f, 0.08f, 0}, Vec3(0.28f)});
  AddPart(w, P::sphere, "lobe", heartIcon, red, {{0.12f, 0.08f, 0}, Vec3(0.28f)});
  AddPart(w, P::box, "point", heartIcon, red, {{0, -0.05f, 0}, {0.25f, 0.25f, 0.18f}, {0, 0, 45}});
  heartIcon->SetActive(false);
  auto* anim = m->AddComponent<Animator>();
  // MonkeyRig reads these three parameters by the same spelling, so a rename has to be made in
  // both places.
  anim->DeclareBool("isJump", false);
  anim->DeclareBool("isHug", false);
  anim->DeclareTrigger("Throw");
  // The rig is a local filled in step by step above, so its body and both arms must be set before
  // this call.
  anim->SetPose(rig);
  // The stone (a child of the monkey, kept at its hand while idle).
  const Json* st = JsonField(v, "stoneTemplate");
  // Parented to the root beside the model, not below it, so moving the model does not drag the
  // stone along.
  GameObject* stoneObj = w.CreateObject("stone", root);
  stoneObj->SetTag(st ? TagOf(*st, tags::MonkeyStone) : std::string(tags::MonkeyStone));
  auto* sb = stoneObj->AddComponent<Rigidbody>();
  sb->SetFrozen(true);
  auto* sc = stoneObj->AddComponent<SphereCollider>();
  const Json* scol = st ? JsonField(*st, "collider") : nullptr;
  // Without a stoneTemplate, or without a collider in it, the lookup ends in null and 0.15 is
  // passed as the fallback.
  sc->SetRadius(FloatFromJson(scol ? JsonField(*scol, "radius") : nullptr, 0.15f));
  AddPart(w, P::sphere, "pebble", stoneObj, Rgb(120, 120, 125), {{0, 0, 0}, Vec3(0.3f)});
  auto* stone = stoneObj->AddComponent<MonkeyStone>();
  stone->rigid = sb;
  stone->stoneSpeed = FloatFromJson(st ? JsonField(*st, "speed") : nullptr, MonkeyStone::kDefaultSpeed);
  // Its area on the ground, in the attack ranges' red.
  GameObject* disc = CreatePrimitive(w, P::cylinder, "areaDisc", root, Vec4(1));
  if (auto* r = disc->GetComponent<MeshRenderer>())
    r->SetMaterial(std::make_shared<Material>("monkeyArea", ShaderKind::transparent, Vec4(1.0f, 0.12f, 0.22f, 0.55f)));
  // Added after all the parts exist, because the lines below fill its references from them.
  auto* mk = root->AddComponent<Monkey>();
  mk->monkey = m;
  mk->monkeyHead = head;
  mk->monkeyHand = hand;
  mk->banana = banana;
  mk->heartIcon = heartIcon;
  mk->areaDisc = disc;
  mk->stone = stone;
  mk->anim = anim;
  mk->areaRadius = FloatFromJson(JsonField(v, "areaRadius"), Monkey::kDefaultAreaRadius);
  // The component's own curve serves as the fallback, so a template without usable keys leaves it
  // as it was.
  mk->jumpDownCurve = CurveOf(JsonField(v, "jumpDownCurve"), mk->jumpDownCurve);
  return root;
}

// The tag, the trigger flag and the Fruit component work together: the rescuer's row for
// tags::Fruit waits for a trigger contact, and OnFruit ignores an object without the component. A
// template that overrides the tag no longer matches that row.
GameObject* BuildFruit(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("fruit", parent);
  root->SetTag(TagOf(v, tags::Fruit));
  auto* s = root->AddComponent<SphereCollider>();
  const Json* c = JsonField(v, "collider");
  s->SetRadius(FloatFromJson(c ? JsonField(*c, "radius") : nullptr, 0.4f));
  s->SetCenter({0, 0.3f, 0});
  s->SetTrigger(true);
  Bananas(w, "bananas", root, {0, 0.3f, 0}, 1.6f);
  root->AddComponent<Fruit>();
  return root;
}

}  // namespace

// These names are the keys that CreateTemplateCopy is given, as in the showcase, so they must stay
// in step with the callers.
void RegisterMonkeyTemplates(PrefabData& data) {
  data.SetBuilder("monkey", BuildMonkey);
  data.SetBuilder("fruit", BuildFruit);
}

}  // namespace ri
