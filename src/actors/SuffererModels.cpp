/*
 * Builds the five sufferer models out of primitive shapes, each lying on its back with the head
 * toward +z. The three human skins share LyingPerson, which returns a head pivot, and AddAnimator
 * then ties that pivot to a pose function. The sufferer sets the animator's parameters, and the
 * pose function turns them into a head rotation as time passes. The penguin and the mermaid are
 * built from fixed parts and get no animator.
 */
#include <cmath>

#include "actors/ActorModels.h"
#include "actors/ModelKit.h"
#include "platform/anim/Animator.h"

namespace ri {

namespace {

using P = PrimitiveShape;

// Colours for LyingPerson, passed by position, so the order of the fields matters to the three
// callers. Arms take the colour of the top and hands that of the skin; giving skin as the top
// makes a bare chest.
struct PersonLook {
  Vec4 skin, top, bottom, legs, feet, hair;
  bool longHair = false;
};

// The head lolls to the side with "Head_Horizontal_f" (-0.8 lying hurt) and
// lifts as it comes to 0 (picked up); "Head_Vertical_f" tips it further.
struct LyingPose {
  // Pivot turned by the pose; parts hung under it move along with the head.
  ObjRef head;
  // Current lift in degrees, kept between calls so that the head rises gradually.
  float lift = 0;
  void operator()(Animator& a, float dt) {
    const float h = a.GetFloat("Head_Horizontal_f");
    const float v = a.GetFloat("Head_Vertical_f");
    // Lift depends on the size of h, not its sign: -0.8 gives 0 degrees, -0.4 gives 20 and 0 gives
    // 40. The min keeps the target from going negative when h lies beyond 0.8.
    const float targetLift = 40.0f * (1.0f - std::min(1.0f, std::abs(h) / 0.8f));
    // Closes a share of the remaining gap each step: at dt 1/60 that is a tenth. The cap at 1
    // makes steps longer than a sixth of a second land on the target instead of overshooting it.
    lift += (targetLift - lift) * std::min(1.0f, dt * 6.0f);
    GameObject* o = head.Get();
    if (!o) return;
    // Roll is applied first, then pitch. Lying hurt, with h -0.8 and v -0.4, settles at a roll of
    // -44 degrees and a pitch of -4. After pick-up h is 0, so the roll goes at once while the
    // pitch eases toward -44.
    o->SetLocalRotation(AngleAxis(-lift + v * 10.0f, {1, 0, 0}) * AngleAxis(h * 55.0f, {0, 0, 1}));
  }
};

// Declares the four parameters that PlayDead sets, under the same names. The declared head values
// are 0, which means a raised head, so the lying pose depends on PlayDead being called.
void AddAnimator(GameObject* model, GameObject* head) {
  auto* a = model->AddComponent<Animator>();
  a->DeclareInt("DeathType_int", 0);
  a->DeclareBool("Death_b", false);
  a->DeclareFloat("Head_Horizontal_f", 0);
  a->DeclareFloat("Head_Vertical_f", 0);
  LyingPose pose;
  pose.head = head;
  // The pose is moved into the animator, so each model has its own pivot and lift.
  a->SetPose(std::move(pose));
}

// A person on its back, head toward +z. Returns the head pivot.
GameObject* LyingPerson(World& w, GameObject* m, const PersonLook& l) {
  AddPart(w, P::box, "torso", m, l.top, {{0, 0.11f, 0.08f}, {0.36f, 0.17f, 0.42f}});
  AddPart(w, P::box, "hips", m, l.bottom, {{0, 0.1f, -0.2f}, {0.34f, 0.16f, 0.2f}});
  for (float x : {-0.09f, 0.09f}) {
    // The 90 degree turn about x lays the capsule along the body, since it stands upright by
    // default.
    AddPart(w, P::capsule, "leg", m, l.legs, {{x, 0.075f, -0.5f}, {0.14f, 0.2f, 0.14f}, {90, 0, 0}});
    AddPart(w, P::box, "foot", m, l.feet, {{x * 1.1f, 0.12f, -0.73f}, {0.13f, 0.16f, 0.08f}});
  }
  for (float x : {-0.25f, 0.25f}) {
    // The sign of x mirrors the splay, so one loop makes both arms.
    AddPart(w, P::capsule, "arm", m, l.top, {{x, 0.08f, 0.06f}, {0.11f, 0.17f, 0.11f}, {90, 0, x < 0 ? 8.f : -8.f}});
    AddPart(w, P::sphere, "hand", m, l.skin, {{x * 1.05f, 0.07f, -0.15f}, Vec3(0.11f)});
  }
  // The pivot sits at the neck and the head parts lie beyond it in +z, so a rotation swings the
  // whole head about the neck rather than about its own centre.
  GameObject* head = AddPivot(w, "head", m, {0, 0.12f, 0.3f});
  AddPart(w, P::sphere, "face", head, l.skin, {{0, 0.03f, 0.15f}, {0.27f, 0.25f, 0.28f}});
  // Set lower and further out than the face, which leaves the upward side of the face uncovered.
  AddPart(w, P::sphere, "hair", head, l.hair, {{0, -0.02f, 0.19f}, {0.29f, 0.2f, 0.28f}});
  if (l.longHair) {
    // Hair spread out on the ground around the head, and two bunches.
    AddPart(w, P::sphere, "hairSpread", head, l.hair, {{0, -0.06f, 0.24f}, {0.42f, 0.1f, 0.4f}});
    for (float x : {-0.17f, 0.17f})
      AddPart(w, P::sphere, "bunch", head, l.hair, {{x, 0.0f, 0.22f}, Vec3(0.14f)});
  }
  for (float x : {-0.055f, 0.055f})
    AddPart(w, P::sphere, "eye", head, Rgb(30, 30, 35), {{x, 0.15f, 0.2f}, Vec3(0.045f)});
  return head;
}

GameObject* BeachMan(World& w, GameObject* parent) {
  GameObject* m = w.CreateObject("beachMan", parent);
  AddPart(w, P::box, "towel", m, Rgb(40, 160, 230), {{0, 0.01f, -0.1f}, {0.72f, 0.02f, 1.4f}});
  // Stripes are centred a little higher than the towel and are slightly wider, so their surfaces
  // do not coincide with it and flicker.
  for (float z : {-0.55f, -0.1f, 0.35f})
    AddPart(w, P::box, "towelStripe", m, Rgb(255, 255, 255), {{0, 0.022f, z}, {0.73f, 0.01f, 0.14f}});
  const Vec4 skin = Rgb(240, 190, 150);
  GameObject* head = LyingPerson(w, m, {skin, skin, Rgb(230, 50, 45), skin, skin, Rgb(90, 60, 35)});
  AddAnimator(m, head);
  return m;
}

GameObject* IceMan(World& w, GameObject* parent) {
  GameObject* m = w.CreateObject("iceMan", parent);
  GameObject* head = LyingPerson(w, m, {Rgb(240, 200, 170), Rgb(40, 120, 220), Rgb(40, 45, 60), Rgb(40, 45, 60),
                                        Rgb(90, 60, 40), Rgb(230, 50, 50)});
  // Hangs under the head pivot and so follows the pose, while the scarf below hangs under the
  // model and stays still.
  AddPart(w, P::sphere, "pompom", head, Rgb(255, 255, 255), {{0, 0.0f, 0.34f}, Vec3(0.1f)});
  AddPart(w, P::box, "scarf", m, Rgb(255, 210, 60), {{0, 0.16f, 0.27f}, {0.3f, 0.08f, 0.08f}});
  AddAnimator(m, head);
  return m;
}

GameObject* Girl(World& w, GameObject* parent) {
  GameObject* m = w.CreateObject("girl", parent);
  const Vec4 skin = Rgb(245, 200, 165);
  // The last value turns on longHair; the other two people leave it out and get the default,
  // false.
  GameObject* head = LyingPerson(w, m, {skin, Rgb(240, 90, 170), Rgb(240, 90, 170), skin, Rgb(250, 250, 250),
                                        Rgb(120, 70, 30), true});
  AddPart(w, P::box, "skirt", m, Rgb(255, 140, 200), {{0, 0.1f, -0.3f}, {0.44f, 0.12f, 0.24f}});
  AddAnimator(m, head);
  return m;
}

GameObject* Penguin(World& w, GameObject* parent) {
  GameObject* m = w.CreateObject("penguin", parent);
  const Vec4 black = Rgb(35, 38, 48), white = Rgb(245, 245, 245), orange = Rgb(255, 150, 30);
  AddPart(w, P::sphere, "body", m, black, {{0, 0.17f, -0.05f}, {0.5f, 0.34f, 0.8f}});
  // The belly is centred higher than the body so that its white shows on top, as the bird lies on
  // its back.
  AddPart(w, P::sphere, "belly", m, white, {{0, 0.25f, -0.05f}, {0.38f, 0.22f, 0.64f}});
  AddPart(w, P::sphere, "head", m, black, {{0, 0.18f, 0.4f}, Vec3(0.32f)});
  AddPart(w, P::sphere, "face", m, white, {{0, 0.27f, 0.44f}, {0.22f, 0.14f, 0.2f}});
  AddPart(w, P::cone, "beak", m, orange, {{0, 0.3f, 0.58f}, {0.1f, 0.16f, 0.1f}, {90, 0, 0}});
  for (float x : {-0.28f, 0.28f}) {
    // The tilt changes sign with x to mirror the flippers; the feet reuse the same x at 0.4 of its
    // size, 0.112 either side.
    AddPart(w, P::box, "flipper", m, black, {{x, 0.12f, 0.0f}, {0.07f, 0.08f, 0.36f}, {0, 0, x < 0 ? 25.f : -25.f}});
    AddPart(w, P::box, "foot", m, orange, {{x * 0.4f, 0.1f, -0.48f}, {0.13f, 0.16f, 0.06f}});
  }
  return m;
}

GameObject* Mermaid(World& w, GameObject* parent) {
  GameObject* m = w.CreateObject("mermaid", parent);
  const Vec4 skin = Rgb(245, 205, 175), tail = Rgb(30, 190, 170), hair = Rgb(230, 60, 60);
  AddPart(w, P::box, "torso", m, skin, {{0, 0.1f, 0.1f}, {0.32f, 0.15f, 0.36f}});
  for (float x : {-0.08f, 0.08f})
    AddPart(w, P::sphere, "shell", m, Rgb(170, 90, 210), {{x, 0.18f, 0.16f}, {0.13f, 0.07f, 0.12f}});
  // Two capsules, the second narrower and further back, make the tail taper toward the fins.
  AddPart(w, P::capsule, "tailTop", m, tail, {{0, 0.1f, -0.22f}, {0.3f, 0.2f, 0.2f}, {90, 0, 0}});
  AddPart(w, P::capsule, "tailEnd", m, tail, {{0, 0.08f, -0.52f}, {0.2f, 0.17f, 0.15f}, {90, 0, 0}});
  // The fins are yawed 35 degrees in opposite directions, which spreads the end of the tail.
  AddPart(w, P::box, "finL", m, Rgb(60, 220, 200), {{-0.12f, 0.05f, -0.75f}, {0.24f, 0.04f, 0.2f}, {0, 35, 0}});
  AddPart(w, P::box, "finR", m, Rgb(60, 220, 200), {{0.12f, 0.05f, -0.75f}, {0.24f, 0.04f, 0.2f}, {0, -35, 0}});
  for (float x : {-0.22f, 0.22f})
    AddPart(w, P::capsule, "arm", m, skin, {{x, 0.08f, 0.08f}, {0.1f, 0.15f, 0.1f}, {90, 0, 0}});
  AddPart(w, P::sphere, "face", m, skin, {{0, 0.14f, 0.42f}, {0.26f, 0.24f, 0.27f}});
  AddPart(w, P::box, "hair", m, hair, {{0, 0.05f, 0.58f}, {0.34f, 0.08f, 0.4f}});
  AddPart(w, P::sphere, "hairTop", m, hair, {{0, 0.1f, 0.46f}, {0.28f, 0.2f, 0.26f}});
  return m;
}

}  // namespace

// The order must match the values of Sufferer::Skin, and the object names those in kModelNames:
// index 2 is the girl in all three. The braced list is evaluated left to right, so the children
// are also created in this order.
std::array<GameObject*, 5> BuildSuffererModels(World& w, GameObject* parent) {
  return {BeachMan(w, parent), IceMan(w, parent), Girl(w, parent), Penguin(w, parent), Mermaid(w, parent)};
}

}  // namespace ri
