/*
 * Builds a rescuer's body from primitive parts and animates its walk. BuildRescuerModel lets
 * RigBuilder lay out the pivots and painted parts, adds one skin object and one hat per look, and
 * installs a WalkPose on the Animator. A joint turns by its pivot; the meshes hang below and
 * follow. ReadRescuerLooks supplies the looks from the template values, with a default where they
 * are missing. The rig is first painted from looks[0], and its parts are handed back with their
 * colour slots so that another skin can repaint them.
 */
#include "actors/RescuerModel.h"

#include <cmath>
#include <memory>

#include "actors/ModelKit.h"
#include "actors/RescuerSkin.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

namespace ri {

namespace {

using P = PrimitiveShape;

// Indexed by RescuerPaint, so the order must follow the enum. The hat's colour key is "hatColor"
// because "hat" holds the name of its shape.
constexpr std::array<std::string_view, size_t(RescuerPaint::count)> kPaintKeys = {
    "uniform", "trim", "trousers", "boots", "skin", "hatColor", "hatTrim"};
// Same order as RescuerHat: a name's index is cast straight to the enum, so "beret" at index 3
// becomes RescuerHat::beret.
constexpr std::array<std::string_view, 6> kHatNames = {"helmet", "cap", "hardHat", "beret", "beanie", "cowboy"};

RescuerLook DefaultLook() {
  RescuerLook l;
  l.colors = {Rgb(235, 90, 40), Rgb(255, 230, 70), Rgb(45, 55, 80), Rgb(35, 30, 30),
              Rgb(245, 200, 160), Rgb(250, 250, 245), Rgb(220, 40, 40)};
  return l;
}

// Leg and arm sizes (world units at scale 1).
constexpr float kHipsBelowSpin = 0.16f;
constexpr float kLegLength = 0.44f;
constexpr float kUpperArm = 0.24f;
constexpr float kLowerArm = 0.22f;
constexpr float kShoulderX = 0.24f;
constexpr float kShoulderY = 0.31f;  // above the spin pivot
constexpr float kHeadY = 0.37f;      // above the spin pivot

// The arm's direction in its bone's space: the grip rotation turns it onto
// the bone's forward, so after look-at and grip rotation the arm points at
// the grip.
Vec3 ArmAxis(const Vec3& gripEuler) { return glm::inverse(EulerToQuat(gripEuler)) * Vec3(0, 0, 1); }

// Rotation turning unit vector a onto unit vector b.
Quat FromTo(const Vec3& a, const Vec3& b) {
  // The dot product of unit vectors is the cosine of their angle. Near 1 there is nothing to turn,
  // and the cross product would be too short to normalise.
  const float d = glm::dot(a, b);
  if (d > 0.9999f) return Quat(1, 0, 0, 0);
  // Opposite vectors need a half turn, but their own cross product gives no axis. One at right
  // angles to a is taken instead; if a lies along x, the cross with x vanishes and y is used: a =
  // (1, 0, 0) gives the axis (0, 0, 1).
  if (d < -0.9999f) {
    Vec3 axis = glm::cross(a, Vec3(1, 0, 0));
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(a, Vec3(0, 1, 0));
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  return glm::angleAxis(std::acos(std::clamp(d, -1.0f, 1.0f)), glm::normalize(glm::cross(a, b)));
}

// Euler angles turning a capsule's y axis onto an axis (+x or -x here).
Vec3 AlongAxisEuler(const Vec3& axis) { return axis.x >= 0 ? Vec3(0, 0, -90) : Vec3(0, 0, 90); }

// Holds references, so the world, the parts and the look must outlive it.
struct RigBuilder {
  World& w;
  RescuerModelParts& parts;
  const RescuerLook& base;

  // Also records the part and its slot in parts.body, the list a skin repaints. Pieces added with
  // AddPart directly, as the hats are, stay out of it.
  GameObject* Part(P shape, std::string name, GameObject* parent, RescuerPaint paint, const PartPose& pose) {
    GameObject* o = AddPart(w, shape, std::move(name), parent, base.colors[size_t(paint)], pose);
    parts.body.push_back({o, paint});
    return o;
  }

  // The pivot is the hip joint, so turning it swings mesh and boot together. The sign of x picks
  // the field: -0.09 fills legL, 0.09 fills legR.
  void Leg(GameObject* hips, const char* name, float x) {
    GameObject* leg = AddPivot(w, name, hips, {x, 0, 0});
    Part(P::capsule, std::string(name) + "Mesh", leg, RescuerPaint::trousers,
         {{0, -kLegLength * 0.5f + 0.02f, 0}, {0.15f, kLegLength * 0.5f, 0.15f}});
    Part(P::box, std::string(name) + "Boot", leg, RescuerPaint::boots,
         {{0, -kLegLength + 0.04f, 0.035f}, {0.16f, 0.09f, 0.24f}});
    (x < 0 ? parts.legL : parts.legR) = leg;
  }

  // Upper and lower arm bones with their meshes; returns {upper, lower}.
  std::pair<GameObject*, GameObject*> Arm(GameObject* spin, bool left) {
    // Every piece of the arm is laid along this axis, so that a bone that looks at its grip and
    // then takes the grip rotation points the arm there.
    const Vec3 axis = ArmAxis(left ? kGripEulerLeft : kGripEulerRight);
    const Vec3 along = AlongAxisEuler(axis);
    const std::string side = left ? "L" : "R";
    GameObject* upper = AddPivot(w, "upperArm" + side, spin, {left ? -kShoulderX : kShoulderX, kShoulderY, 0});
    upper->SetLocalRotation(RestArmRotation(axis, left));
    Part(P::capsule, "upperArm" + side + "Mesh", upper, RescuerPaint::uniform,
         {axis * (kUpperArm * 0.5f), {0.12f, kUpperArm * 0.5f + 0.03f, 0.12f}, along});
    // The elbow sits at the far end of the upper arm. The lower bone gets no rotation of its own,
    // so at rest the arm is straight, with the hand's centre 0.24 + 0.22 = 0.46 from the shoulder.
    GameObject* lower = AddPivot(w, "lowerArm" + side, upper, axis * kUpperArm);
    Part(P::capsule, "lowerArm" + side + "Mesh", lower, RescuerPaint::uniform,
         {axis * (kLowerArm * 0.5f), {0.11f, kLowerArm * 0.5f + 0.03f, 0.11f}, along});
    Part(P::box, "cuff" + side, lower, RescuerPaint::trim, {axis * (kLowerArm * 0.72f), {0.125f, 0.125f, 0.125f}});
    Part(P::sphere, "hand" + side, lower, RescuerPaint::skin, {axis * kLowerArm, Vec3(0.12f)});
    return {upper, lower};
  }

  // This is also the centre of the walk's arm swing: BuildRescuerModel reads it back into restL
  // and restR.
  static Quat RestArmRotation(const Vec3& axis, bool left) {
    // Hanging down, a little away from the body.
    const Vec3 down = glm::normalize(Vec3(left ? -0.18f : 0.18f, -1, 0.05f));
    return FromTo(axis, down);
  }
};

// Sizes here are before the hat pivot's scale of 1.25: the cowboy brim's 0.52 ends up as 0.65. The
// colours come from the hat's own look, not from the rig's.
void BuildHat(World& w, GameObject* hat, const RescuerLook& look) {
  const Vec4 c = look.colors[size_t(RescuerPaint::hat)];
  const Vec4 t = look.colors[size_t(RescuerPaint::hatTrim)];
  switch (look.hat) {
    case RescuerHat::helmet:
      AddPart(w, P::sphere, "dome", hat, c, {{0, 0.0f, 0}, {0.33f, 0.26f, 0.35f}});
      AddPart(w, P::cylinder, "rim", hat, t, {{0, -0.035f, 0}, {0.35f, 0.02f, 0.37f}});
      AddPart(w, P::box, "badge", hat, t, {{0, 0.03f, 0.16f}, {0.08f, 0.08f, 0.04f}});
      break;
    case RescuerHat::cap:
      AddPart(w, P::sphere, "crown", hat, c, {{0, -0.01f, 0}, {0.3f, 0.2f, 0.3f}});
      AddPart(w, P::box, "visor", hat, t, {{0, -0.04f, 0.18f}, {0.22f, 0.03f, 0.17f}});
      break;
    case RescuerHat::hardHat:
      AddPart(w, P::sphere, "dome", hat, c, {{0, 0.01f, 0}, {0.3f, 0.24f, 0.3f}});
      AddPart(w, P::cylinder, "brim", hat, c, {{0, -0.045f, 0}, {0.44f, 0.015f, 0.44f}});
      AddPart(w, P::box, "ridge", hat, t, {{0, 0.1f, 0}, {0.06f, 0.06f, 0.3f}});
      break;
    case RescuerHat::beret:
      AddPart(w, P::sphere, "beret", hat, c, {{0.04f, -0.01f, 0}, {0.36f, 0.11f, 0.34f}, {0, 0, -14}});
      AddPart(w, P::box, "badge", hat, t, {{-0.08f, 0.0f, 0.14f}, {0.07f, 0.07f, 0.03f}});
      break;
    case RescuerHat::beanie:
      AddPart(w, P::sphere, "knit", hat, c, {{0, -0.01f, 0}, {0.3f, 0.26f, 0.3f}});
      AddPart(w, P::cylinder, "cuff", hat, t, {{0, -0.07f, 0}, {0.31f, 0.03f, 0.31f}});
      AddPart(w, P::sphere, "pompom", hat, t, {{0, 0.13f, 0}, Vec3(0.12f)});
      break;
    case RescuerHat::cowboy:
      AddPart(w, P::cylinder, "brim", hat, c, {{0, -0.04f, 0}, {0.52f, 0.015f, 0.46f}});
      AddPart(w, P::cylinder, "crown", hat, c, {{0, 0.05f, 0}, {0.25f, 0.09f, 0.25f}});
      AddPart(w, P::cylinder, "band", hat, t, {{0, 0.0f, 0}, {0.26f, 0.025f, 0.26f}});
      break;
  }
}

// The walk: legs and arms swing with "Speed_f", the body bobs; the head
// nods with "Head_Vertical_f" (0.5 level).
struct WalkPose {
  ObjRef hips, legL, legR, spin, head, upperArmL, upperArmR;
  Quat restL{1, 0, 0, 0}, restR{1, 0, 0, 0};
  // Resting heights of the two pivots. The bob is added to these and not to the current position,
  // so it cannot build up over frames.
  float hipsY = 0, spinY = 0;
  float phase = 0;   // radians
  float weight = 0;  // 0 standing .. 1 walking

  static constexpr float kCyclesPerSecond = 2.4f;
  static constexpr float kLegSwing = 38.0f;
  static constexpr float kArmSwing = 28.0f;
  static constexpr float kBob = 0.035f;

  void operator()(Animator& a, float dt) {
    const float target = a.GetFloat("Speed_f") > 0.5f ? 1.0f : 0.0f;
    // Eases toward the target: at 60 frames a second each frame closes 12 / 60 = 0.2 of the
    // remaining gap. The cap of 1 keeps a frame longer than 1/12 s from overshooting.
    weight += (target - weight) * std::min(1.0f, dt * 12.0f);
    if (a.StateTime() <= dt) phase = 0;  // restarted
    // At 60 frames a second a frame adds 2.4 / 60 = 0.04 of a cycle, about 0.25 radians.
    phase = std::fmod(phase + dt * kCyclesPerSecond * 2.0f * kPi, 2.0f * kPi);
    const float s = std::sin(phase) * weight;
    // The absolute value makes the body rise twice per cycle, once for each step.
    const float bob = std::abs(std::sin(phase)) * kBob * weight;
    if (GameObject* o = legL.Get()) o->SetLocalRotation(AngleAxis(s * kLegSwing, {1, 0, 0}));
    if (GameObject* o = legR.Get()) o->SetLocalRotation(AngleAxis(-s * kLegSwing, {1, 0, 0}));
    // Each arm swings against the leg on its own side. The swing goes on the left of the product,
    // so it turns the resting arm about the parent's x axis.
    if (GameObject* o = upperArmL.Get()) o->SetLocalRotation(AngleAxis(-s * kArmSwing, {1, 0, 0}) * restL);
    if (GameObject* o = upperArmR.Get()) o->SetLocalRotation(AngleAxis(s * kArmSwing, {1, 0, 0}) * restR);
    // Hips and spin are siblings under the model, so both need the bob; otherwise the upper body
    // would shift against the legs.
    if (GameObject* o = hips.Get()) o->SetLocalPosition({0, hipsY + bob, 0});
    if (GameObject* o = spin.Get()) {
      o->SetLocalPosition({0, spinY + bob, 0});
      o->SetLocalRotation(AngleAxis(s * 6.0f, {0, 1, 0}));
    }
    // The starting value 0.6 gives (0.5 - 0.6) x 40 = -4 degrees.
    const float nod = (0.5f - a.GetFloat("Head_Vertical_f")) * 40.0f;
    if (GameObject* o = head.Get()) o->SetLocalRotation(AngleAxis(nod, {1, 0, 0}));
  }
};

}  // namespace

// An unmatched name returns helmet too, so `known` is what tells it from a real "helmet". `known`
// may be null.
RescuerHat RescuerHatOfName(std::string_view name, bool* known) {
  for (size_t i = 0; i < kHatNames.size(); ++i)
    if (kHatNames[i] == name) {
      if (known) *known = true;
      return RescuerHat(int(i));
    }
  if (known) *known = false;
  return RescuerHat::helmet;
}

std::array<RescuerLook, kRescuerSkinCount> ReadRescuerLooks(const Json& templateValues) {
  std::array<RescuerLook, kRescuerSkinCount> looks;
  looks.fill(DefaultLook());
  const Json* arr = JsonField(templateValues, "skinLooks");
  if (!arr || !arr->is_array()) {
    log::Error("rescuer template: no \"skinLooks\" array; every skin shows the default look");
    return looks;
  }
  if (arr->size() != size_t(kRescuerSkinCount))
    log::ErrorF("rescuer template: \"skinLooks\" has {} entries, expected {}", arr->size(), kRescuerSkinCount);
  // Stops at the shorter list: with 12 entries, skins 12 to 17 keep the default look; with 20, the
  // last two are ignored.
  for (size_t i = 0; i < looks.size() && i < arr->size(); ++i) {
    const Json& e = (*arr)[i];
    RescuerLook& l = looks[i];
    for (size_t k = 0; k < kPaintKeys.size(); ++k) l.colors[k] = ColorFromJson(JsonField(e, kPaintKeys[k]), l.colors[k]);
    const Json* hat = JsonField(e, "hat");
    // Stays false for a missing hat, one that is not a string and an unknown name, so the one
    // message below covers all three.
    bool known = false;
    if (hat && hat->is_string()) l.hat = RescuerHatOfName(hat->get<std::string>(), &known);
    if (!known) log::ErrorF("rescuer template: skin {} names no known hat; a helmet is used", i);
  }
  return looks;
}

RescuerModelParts BuildRescuerModel(World& w, GameObject* root,
                                    const std::array<RescuerLook, kRescuerSkinCount>& looks, float spinHeight) {
  RescuerModelParts parts;
  RigBuilder rig{w, parts, looks[0]};
  GameObject* model = AddPivot(w, "model", root);
  parts.model = model;

  // With a spinHeight of 0.6 the hips sit at 0.44, exactly one leg length above the model's
  // origin.
  const float hipsY = spinHeight - kHipsBelowSpin;
  GameObject* hips = AddPivot(w, "hips", model, {0, hipsY, 0});
  parts.hips = hips;
  rig.Part(P::box, "pelvis", hips, RescuerPaint::trousers, {{0, 0.03f, 0}, {0.33f, 0.15f, 0.21f}});
  rig.Leg(hips, "legL", -0.09f);
  rig.Leg(hips, "legR", 0.09f);

  GameObject* spin = AddPivot(w, "spin", model, {0, spinHeight, 0});
  parts.spin = spin;
  rig.Part(P::box, "torso", spin, RescuerPaint::uniform, {{0, 0.15f, 0}, {0.4f, 0.36f, 0.25f}});
  // Slightly wider and deeper than the torso (0.41 against 0.4, 0.26 against 0.25), so it shows on
  // the surface instead of vanishing inside.
  rig.Part(P::box, "stripe", spin, RescuerPaint::trim, {{0, 0.1f, 0}, {0.41f, 0.065f, 0.26f}});
  rig.Part(P::box, "collar", spin, RescuerPaint::trim, {{0, 0.33f, 0}, {0.24f, 0.04f, 0.16f}});
  rig.Part(P::box, "pack", spin, RescuerPaint::trim, {{0, 0.17f, -0.17f}, {0.28f, 0.26f, 0.1f}});
  GameObject* head = AddPivot(w, "head", spin, {0, kHeadY, 0});
  parts.head = head;
  // A big head: from the game camera's height the head and its hat are
  // what tells the rescuers apart.
  rig.Part(P::sphere, "face", head, RescuerPaint::skin, {{0, 0.15f, 0}, {0.34f, 0.35f, 0.34f}});
  // The eyes wear the boots' colour slot, so a skin's boot colour also sets its eyes.
  rig.Part(P::sphere, "eyeL", head, RescuerPaint::boots, {{-0.07f, 0.17f, 0.155f}, Vec3(0.055f)});
  rig.Part(P::sphere, "eyeR", head, RescuerPaint::boots, {{0.07f, 0.17f, 0.155f}, Vec3(0.055f)});
  GameObject* hatPivot = AddPivot(w, "hat", head, {0, 0.28f, 0});
  hatPivot->SetLocalScale(1.25f);
  std::tie(parts.upperArmL, parts.lowerArmL) = rig.Arm(spin, true);
  std::tie(parts.upperArmR, parts.lowerArmR) = rig.Arm(spin, false);

  // The skin object sits under the model but its hat under the head, so that the hat follows the
  // nod. RescuerSkin links the two.
  for (int i = 0; i < kRescuerSkinCount; ++i) {
    const std::string name(kRescuerSkinNames[size_t(i)]);
    GameObject* skin = w.CreateObject(name, model);
    GameObject* hat = AddPivot(w, name + "Hat", hatPivot);
    BuildHat(w, hat, looks[size_t(i)]);
    auto* s = skin->AddComponent<RescuerSkin>();
    s->look = looks[size_t(i)];
    s->hat = hat;
    parts.skins[size_t(i)] = skin;
    parts.hats[size_t(i)] = hat;
  }

  Animator* anim = model->AddComponent<Animator>();
  anim->DeclareFloat("Speed_f", 0);
  anim->DeclareFloat("Head_Vertical_f", 0.6f);
  anim->DeclareInt("Animation_int", 0);
  WalkPose pose;
  pose.hips = hips;
  pose.legL = parts.legL;
  pose.legR = parts.legR;
  pose.spin = spin;
  pose.head = head;
  pose.upperArmL = parts.upperArmL;
  pose.upperArmR = parts.upperArmR;
  // Read before the pose is installed, while the arms still hold RestArmRotation.
  pose.restL = parts.upperArmL->LocalRotation();
  pose.restR = parts.upperArmR->LocalRotation();
  pose.hipsY = hipsY;
  pose.spinY = spinHeight;
  anim->SetPose(std::move(pose));
  parts.anim = anim;
  return parts;
}

}  // namespace ri
