/*
 * Builds a helicopter model from primitive shapes and animates it in code. Looks read from the
 * template give each model its colours and blade count. The builder hangs all parts under a frame
 * pivot and hands that pivot and the two rotor pivots to a FlightPose, which it installs on the
 * animator. The flight moves only the frame, so the model's root stays where it was placed.
 */
#include <cmath>

#include "actors/ActorModels.h"
#include "actors/ModelKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

namespace ri {

namespace {

using P = PrimitiveShape;

const Vec4 kGlass = Rgb(150, 215, 245);
const Vec4 kMetal = Rgb(70, 72, 80);
const Vec4 kRotor = Rgb(45, 45, 50);

// Idle rotor turn and the flight (seconds, units, degrees).
constexpr float kIdleRotorSpeed = 600.0f;  // degrees per second
constexpr float kFlyRotorSpeed = 1800.0f;
constexpr float kLiftTime = 1.0f;
constexpr float kLiftHeight = 3.0f;
constexpr float kCruiseStart = 0.7f;
constexpr float kCruiseAccel = 14.0f;  // units per second squared, along forward
constexpr float kClimbRate = 3.0f;     // units per second after lift-off
constexpr float kNoseDown = 14.0f;

float SmoothStep(float t) {
  t = Clamp01(t);
  // Eases from 0 to 1 with no speed at either end: 0.25 gives about 0.16 and 0.5 gives 0.5. The
  // clamp holds the result at 1 afterwards.
  return t * t * (3 - 2 * t);
}

struct FlightPose {
  ObjRef frame, rotor, tailRotor;
  float rotorAngle = 0;
  float rotorSpeed = kIdleRotorSpeed;

  void operator()(Animator& a, float dt) {
    if (a.ConsumeTrigger("Fly")) a.Play("Fly");
    // Checked after "Fly", so idle wins when both triggers are pending.
    if (a.ConsumeTrigger("Idl")) a.Play("Idle");
    const bool flying = a.State() == "Fly";
    const float target = flying ? kFlyRotorSpeed : kIdleRotorSpeed;
    // Closes a share of the gap each step: from 600 towards 1800 with dt 0.1 the first step
    // reaches 960. The min keeps a frame longer than a third of a second from overshooting.
    rotorSpeed += (target - rotorSpeed) * std::min(1.0f, dt * 3.0f);
    // Wrapping keeps the angle small however long the rotor turns. At the wrap the tail rotor, at
    // 1.5 times the angle, jumps from 540 to 0 degrees, a half turn that its symmetric crossed
    // blades don't show.
    rotorAngle = std::fmod(rotorAngle + rotorSpeed * dt, 360.0f);
    if (GameObject* r = rotor.Get()) r->SetLocalRotation(AngleAxis(rotorAngle, {0, 1, 0}));
    if (GameObject* r = tailRotor.Get()) r->SetLocalRotation(AngleAxis(rotorAngle * 1.5f, {1, 0, 0}));
    GameObject* f = frame.Get();
    if (!f) return;
    if (!flying) {
      // Going back to idle returns the frame to its place at once, with no landing.
      f->SetLocalPosition(Vec3(0));
      f->SetLocalRotation(Quat(1, 0, 0, 0));
      return;
    }
    const float t = a.StateTime();
    // Cruise starts 0.3 seconds before the lift ends, so the two movements blend. At t = 2 cruise
    // is 1.3, which gives a height of 3 + 3.9 = 6.9 and a forward distance of 7 * 1.69 = 11.83.
    const float cruise = std::max(0.0f, t - kCruiseStart);
    const float y = kLiftHeight * SmoothStep(t / kLiftTime) + kClimbRate * cruise;
    const float z = 0.5f * kCruiseAccel * cruise * cruise;
    f->SetLocalPosition({0, y, z});
    f->SetLocalRotation(AngleAxis(kNoseDown * SmoothStep(cruise / 0.8f), {1, 0, 0}));
  }
};

}  // namespace

std::array<HelicopterLook, 18> ReadHelicopterLooks(const Json& templateValues) {
  std::array<HelicopterLook, 18> looks{};
  const Json* arr = JsonField(templateValues, "skinLooks");
  if (!arr || !arr->is_array()) {
    log::Error("helicopter template: no \"skinLooks\" array; every model shows the default look");
    return looks;
  }
  if (arr->size() != looks.size())
    log::ErrorF("helicopter template: \"skinLooks\" has {} entries, expected {}", arr->size(), looks.size());
  // Stops at the shorter of the two lengths: surplus entries are ignored and models without an
  // entry keep the default look.
  for (size_t i = 0; i < looks.size() && i < arr->size(); ++i) {
    const Json& e = (*arr)[i];
    HelicopterLook& l = looks[i];
    l.body = ColorFromJson(JsonField(e, "body"), l.body);
    l.trim = ColorFromJson(JsonField(e, "trim"), l.trim);
    // The fraction is cut off before clamping, so 3.9 gives 3 blades and 9 gives 5.
    l.blades = std::clamp(int(FloatFromJson(JsonField(e, "blades"), float(l.blades))), 2, 5);
  }
  return looks;
}

GameObject* BuildHelicopterModel(World& w, GameObject* parent, std::string name, const HelicopterLook& look) {
  GameObject* root = w.CreateObject(std::move(name), parent);
  GameObject* f = AddPivot(w, "frame", root);
  const Vec4 b = look.body, t = look.trim;
  AddPart(w, P::sphere, "cabin", f, b, {{0, 0.78f, 0.15f}, {1.05f, 0.95f, 1.45f}});
  AddPart(w, P::sphere, "belt", f, t, {{0, 0.66f, 0.12f}, {1.08f, 0.26f, 1.48f}});
  AddPart(w, P::sphere, "windshield", f, kGlass, {{0, 0.92f, 0.55f}, {0.82f, 0.62f, 0.78f}});
  AddPart(w, P::cylinder, "tailBoom", f, b, {{0, 0.9f, -1.05f}, {0.24f, 0.6f, 0.24f}, {90, 0, 0}});
  AddPart(w, P::box, "tailFin", f, t, {{0, 1.18f, -1.6f}, {0.07f, 0.5f, 0.34f}, {-15, 0, 0}});
  AddPart(w, P::box, "stabiliser", f, t, {{0, 0.92f, -1.45f}, {0.6f, 0.05f, 0.18f}});
  for (float x : {-0.45f, 0.45f}) {
    AddPart(w, P::box, x < 0 ? "skidL" : "skidR", f, kMetal, {{x, 0.04f, 0.12f}, {0.08f, 0.07f, 1.45f}});
    for (float z : {-0.25f, 0.45f})
      AddPart(w, P::box, "strut", f, kMetal, {{x * 0.85f, 0.2f, z}, {0.06f, 0.34f, 0.06f}, {0, 0, x < 0 ? -18.f : 18.f}});
  }
  AddPart(w, P::cylinder, "mast", f, kMetal, {{0, 1.27f, 0.1f}, {0.12f, 0.1f, 0.12f}});
  GameObject* rotor = AddPivot(w, "rotor", f, {0, 1.38f, 0.1f});
  AddPart(w, P::sphere, "hub", rotor, kRotor, {{0, 0, 0}, {0.2f, 0.12f, 0.2f}});
  // Each blade is one bar through the hub that reaches out on both sides, so the bars share 180
  // degrees, not 360. Three bars stand at 0, 60 and 120; over a full circle, two bars at 0 and 180
  // would coincide.
  for (int k = 0; k < look.blades; ++k)
    AddPart(w, P::box, "blade", rotor, kRotor,
            {{0, 0, 0}, {2.7f, 0.035f, 0.17f}, {0, 180.0f / float(look.blades) * float(k), 0}});
  GameObject* tail = AddPivot(w, "tailRotor", f, {0.09f, 1.12f, -1.62f});
  AddPart(w, P::box, "tailBlade", tail, kRotor, {{0, 0, 0}, {0.03f, 0.55f, 0.08f}});
  AddPart(w, P::box, "tailBlade", tail, kRotor, {{0, 0, 0}, {0.03f, 0.08f, 0.55f}});

  auto* anim = root->AddComponent<Animator>();
  // The trigger names must match those FlightPose consumes and Helicopter sets.
  anim->DeclareTrigger("Fly");
  anim->DeclareTrigger("Idl");
  FlightPose pose;
  pose.frame = f;
  pose.rotor = rotor;
  pose.tailRotor = tail;
  anim->SetPose(std::move(pose));
  return root;
}

}  // namespace ri
