/*
 * Builds the beast, bait and crumb models out of primitive shapes and animates the beasts in code.
 * LookOf gives colours and sizes for a skin, and BuildBeastModel hands them to Quadruped or Biped,
 * which hang the parts on pivots and note the moving pivots in a BeastRig. The rig becomes the
 * animator's pose and turns those pivots according to the bools that the beast sets. Bait and
 * crumbs are plain parts without an animator.
 */
#include "hazards/beast/BeastModels.h"

#include <cmath>

#include "actors/ModelKit.h"
#include "platform/anim/Animator.h"

namespace ri {

namespace {

using P = PrimitiveShape;

// Measurements of one skin, in model units. The builders derive hip, shoulder and head places from
// them, so changing one number moves the attached parts along.
struct Look {
  // The colours change role with the build: on upright skins `belly` also colours the hands and
  // the face, and `dark` the feet.
  Vec4 body, belly, dark, eye;
  Vec3 bodySize;   // x wide, y high, z long
  float legLen;    // hip to ground
  float legWidth;
  float headSize;
  bool upright;    // two legs and two arms
};

Look LookOf(Beast::Skin s) {
  switch (s) {
    case Beast::Skin::wolf:
      return {Rgb(120, 124, 136), Rgb(205, 205, 212), Rgb(60, 60, 70), Rgb(255, 210, 40), {0.32f, 0.32f, 0.8f}, 0.32f, 0.09f, 0.3f, false};
    case Beast::Skin::puma:
      return {Rgb(222, 168, 82), Rgb(245, 220, 170), Rgb(150, 80, 30), Rgb(40, 30, 20), {0.34f, 0.32f, 0.82f}, 0.32f, 0.1f, 0.3f, false};
    case Beast::Skin::bear:
      return {Rgb(110, 70, 40), Rgb(165, 120, 80), Rgb(50, 30, 20), Rgb(20, 15, 10), {0.5f, 0.46f, 0.85f}, 0.3f, 0.16f, 0.38f, false};
    case Beast::Skin::yeti:
      // Blue-grey fur, so it stands out on snow.
      return {Rgb(160, 188, 228), Rgb(70, 110, 175), Rgb(45, 70, 130), Rgb(255, 230, 90), {0.62f, 0.66f, 0.46f}, 0.4f, 0.18f, 0.4f, true};
    case Beast::Skin::hunter:
      return {Rgb(70, 120, 55), Rgb(235, 190, 150), Rgb(110, 70, 35), Rgb(30, 20, 15), {0.36f, 0.42f, 0.26f}, 0.4f, 0.12f, 0.26f, true};
    case Beast::Skin::wani:
      return {Rgb(70, 140, 60), Rgb(200, 220, 120), Rgb(40, 85, 35), Rgb(255, 230, 60), {0.36f, 0.2f, 1.05f}, 0.12f, 0.1f, 0.26f, false};
  }
  // Reached only by a value outside the enum, which then looks like a wolf.
  return LookOf(Beast::Skin::wolf);
}

// The parts a pose moves.
struct BeastRig {
  ObjRef torso, head;
  // The order matters: the pose derives left or right from odd or even and front or back from
  // below 2, so a builder that fills the slots differently gets a wrong gait.
  ObjRef hips[4];  // front left, front right, back left, back right (arms and legs when upright)
  bool upright = false;
  float phase = 0;
  float lunge = 0;
  float dead = 0;
  void operator()(Animator& a, float dt) {
    const bool walking = a.GetBool("isWalking"), running = a.GetBool("isRunning");
    const bool attacking = a.GetBool("isAttacking"), eating = a.GetBool("isEating"), isDead = a.GetBool("isDead");
    const float freq = running ? 16.0f : walking ? 8.0f : 0.0f;
    // Phase adds up rather than being computed from time, so a change from walk to run alters the
    // speed without a jump in the legs. At 16 a stride cycle takes about 0.39 s, at 8 about 0.79
    // s.
    phase += dt * freq;
    const float swing = running ? 50.0f : walking ? 28.0f : 0.0f;
    const float target = attacking || eating ? 1.0f : 0.0f;
    lunge += (target - lunge) * std::min(1.0f, dt * 10.0f);
    // Eases towards 1 after death: with dt 0.05 each frame closes 0.3 of the gap, giving 0.3, then
    // 0.51. The min caps the step at the full gap, so a long frame cannot overshoot.
    dead += ((isDead ? 1.0f : 0.0f) - dead) * std::min(1.0f, dt * 6.0f);
    // Swings between -1 and 1, at half the speed for eating. The head and the raised arms both use
    // it, so they move in time.
    const float bite = (attacking || eating) ? std::sin(a.StateTime() * (eating ? 9.0f : 18.0f)) : 0;
    for (int i = 0; i < 4; ++i) {
      GameObject* h = hips[i].Get();
      if (!h) continue;
      const float side = (i % 2 == 0) ? 1.0f : -1.0f;
      const float pair = i < 2 ? 1.0f : -1.0f;
      // On four legs the diagonal pairs swing together: front left and back right get +1, the
      // other two -1. Upright, the sign flips so that each arm swings against the leg on its own
      // side.
      float ang = std::sin(phase) * swing * side * (upright ? -pair : pair);
      // Replaces the walking swing for the two arms, which pound between -160 and -80 degrees.
      if (upright && i < 2 && attacking) ang = -120.0f + 40.0f * bite;  // arms up, pounding
      // Fading by `dead` brings the limbs back to straight while the body falls.
      h->SetLocalRotation(AngleAxis(ang * (1.0f - dead), {1, 0, 0}));
    }
    if (GameObject* t = torso.Get()) {
      const float bob = running ? std::abs(std::sin(phase)) * 0.06f : 0.0f;
      Vec3 p = t->LocalPosition();
      // Sets the height outright instead of adding to it, so the bob cannot drift. This relies on
      // the torso pivot resting at height 0.
      p.y = bob;
      t->SetLocalPosition(p);
      // Death rolls the torso onto its side, and the head and limbs go along as its children. The
      // small pitch at twice the stride rate is for running only.
      t->SetLocalRotation(AngleAxis(90.0f * dead, {0, 0, 1}) * AngleAxis((running ? 6.0f : 0.0f) * std::sin(phase * 2.0f), {1, 0, 0}));
    }
    if (GameObject* hd = head.Get()) {
      // Eating holds the head between 20 and 50 degrees down; attacking only nods it 15 degrees
      // either way.
      const float down = eating ? 35.0f + 15.0f * bite : attacking ? 15.0f * bite : 0.0f;
      const float shake = attacking ? 20.0f * std::sin(a.StateTime() * 23.0f) : 0.0f;
      hd->SetLocalRotation(AngleAxis(shake, {0, 1, 0}) * AngleAxis(down, {1, 0, 0}));
    }
  }
};

// Declares the bools that the pose reads and the beast writes, with the same names on both sides.
// isEating is declared for every skin although only the bear is ever sent it.
void AddAnimator(GameObject* m, BeastRig rig) {
  auto* a = m->AddComponent<Animator>();
  // All start false, so a new model stands still until the beast first drives it.
  for (const char* p : {"isWalking", "isRunning", "isAttacking", "isEating", "isDead"}) a->DeclareBool(p, false);
  a->SetPose(std::move(rig));
}

// A leg (or arm) hanging from a hip pivot.
GameObject* Limb(World& w, GameObject* torso, const char* name, const Vec3& hip, float len, float width, const Vec4& c,
                 const Vec4& paw) {
  // Rotating this pivot swings the whole limb, since both parts are its children. For a wolf leg
  // of 0.32 the limb is centred at -0.16 and the paw at -0.32, which is ground level because the
  // hip sits one leg length up.
  GameObject* h = AddPivot(w, name, torso, hip);
  AddPart(w, P::cylinder, "limb", h, c, {{0, -len * 0.5f, 0}, {width, len * 0.5f, width}});
  AddPart(w, P::sphere, "paw", h, paw, {{0, -len, width * 0.2f}, Vec3(width * 1.3f)});
  return h;
}

// `z`, `y` and `spread` are relative to the head pivot. The coloured eye sits slightly in front of
// the white so that it is not buried inside it.
void Eyes(World& w, GameObject* head, const Look& l, float z, float y, float spread) {
  for (const float x : {-spread, spread}) {
    AddPart(w, P::sphere, "eyeWhite", head, Rgb(250, 250, 250), {{x, y, z}, Vec3(l.headSize * 0.28f)});
    AddPart(w, P::sphere, "eye", head, l.eye, {{x, y, z + l.headSize * 0.08f}, Vec3(l.headSize * 0.16f)});
  }
}

GameObject* Quadruped(World& w, GameObject* parent, Beast::Skin skin, const Look& l) {
  // The name comes from kModelNames, which differs from the skin enum for some skins: puma becomes
  // "lion" and wani "croco".
  GameObject* m = AddPivot(w, std::string(Beast::kModelNames[size_t(skin)]), parent);
  GameObject* torso = AddPivot(w, "torso", m);
  const Vec3 b = l.bodySize;
  // Height of the body's centre above the ground, for the wolf 0.32 + 0.16 = 0.48. The other torso
  // parts are placed from it.
  const float y = l.legLen + b.y * 0.5f;
  AddPart(w, P::box, "body", torso, l.body, {{0, y, 0}, b});
  AddPart(w, P::box, "belly", torso, l.belly, {{0, y - b.y * 0.3f, 0.02f}, {b.x * 0.85f, b.y * 0.45f, b.z * 0.8f}});
  BeastRig rig;
  rig.torso = torso;
  // Hips sit inside the body's outline, for the wolf about 0.10 to each side and 0.29 to the front
  // and back.
  const float hx = b.x * 0.32f, hz = b.z * 0.36f;
  const Vec3 hips[4] = {{hx, l.legLen, hz}, {-hx, l.legLen, hz}, {hx, l.legLen, -hz}, {-hx, l.legLen, -hz}};
  const char* names[4] = {"legFL", "legFR", "legBL", "legBR"};
  for (int i = 0; i < 4; ++i) rig.hips[i] = Limb(w, torso, names[i], hips[i], l.legLen, l.legWidth, l.body, l.dark);
  // Head on a neck pivot at the front.
  const float hs = l.headSize;
  // The pivot is at the front face of the body, so the head nods from the neck rather than about
  // its own middle.
  GameObject* head = AddPivot(w, "head", torso, {0, y + b.y * 0.25f, b.z * 0.5f});
  rig.head = head;
  AddPart(w, P::box, "skull", head, l.body, {{0, 0, hs * 0.3f}, {hs, hs * 0.9f, hs}});
  // Adds what tells the skins apart. Head parts scale with the head size and turn with the head;
  // tails, hump and ridges hang on the torso and follow only its motion.
  switch (skin) {
    case Beast::Skin::wolf:
      AddPart(w, P::box, "snout", head, l.belly, {{0, -hs * 0.15f, hs * 0.95f}, {hs * 0.5f, hs * 0.4f, hs * 0.6f}});
      AddPart(w, P::sphere, "nose", head, l.dark, {{0, -hs * 0.02f, hs * 1.25f}, Vec3(hs * 0.2f)});
      for (const float x : {-0.3f, 0.3f})
        AddPart(w, P::cone, "ear", head, l.dark, {{x * hs, hs * 0.6f, hs * 0.15f}, {hs * 0.3f, hs * 0.45f, hs * 0.2f}});
      AddPart(w, P::cylinder, "tail", torso, l.body,
              {{0, y + b.y * 0.1f, -b.z * 0.6f}, {0.1f, 0.2f, 0.1f}, {-50, 0, 0}});
      break;
    case Beast::Skin::puma:
      AddPart(w, P::sphere, "mane", head, Rgb(150, 80, 30), {{0, 0, hs * 0.1f}, {hs * 1.7f, hs * 1.6f, hs * 0.9f}});
      AddPart(w, P::box, "muzzle", head, l.belly, {{0, -hs * 0.15f, hs * 0.85f}, {hs * 0.55f, hs * 0.4f, hs * 0.4f}});
      AddPart(w, P::sphere, "nose", head, Rgb(90, 50, 40), {{0, -hs * 0.02f, hs * 1.05f}, Vec3(hs * 0.18f)});
      AddPart(w, P::cylinder, "tail", torso, l.body,
              {{0, y, -b.z * 0.7f}, {0.07f, 0.28f, 0.07f}, {-70, 0, 0}});
      AddPart(w, P::sphere, "tailTip", torso, l.dark, {{0, y + 0.1f, -b.z * 0.98f}, Vec3(0.12f)});
      break;
    case Beast::Skin::bear:
      AddPart(w, P::box, "muzzle", head, l.belly, {{0, -hs * 0.15f, hs * 0.85f}, {hs * 0.55f, hs * 0.45f, hs * 0.45f}});
      AddPart(w, P::sphere, "nose", head, l.dark, {{0, -hs * 0.02f, hs * 1.08f}, Vec3(hs * 0.22f)});
      for (const float x : {-0.4f, 0.4f})
        AddPart(w, P::sphere, "ear", head, l.dark, {{x * hs, hs * 0.5f, hs * 0.1f}, Vec3(hs * 0.32f)});
      AddPart(w, P::box, "hump", torso, l.body, {{0, y + b.y * 0.45f, b.z * 0.2f}, {b.x * 0.8f, b.y * 0.3f, b.z * 0.35f}});
      break;
    case Beast::Skin::wani:
      AddPart(w, P::box, "jawTop", head, l.body, {{0, hs * 0.05f, hs * 1.0f}, {hs * 0.9f, hs * 0.3f, hs * 1.6f}});
      AddPart(w, P::box, "jawLow", head, l.belly, {{0, -hs * 0.25f, hs * 0.95f}, {hs * 0.85f, hs * 0.2f, hs * 1.5f}});
      // Four pairs of teeth from 0.5 to 1.4 head sizes forward, along the upper jaw. The half turn
      // makes the cones point down.
      for (int i = 0; i < 4; ++i)
        for (const float x : {-0.4f, 0.4f})
          AddPart(w, P::cone, "tooth", head, Rgb(250, 250, 240),
                  {{x * hs, -hs * 0.12f, hs * (0.5f + 0.3f * float(i))}, Vec3(hs * 0.12f), {180, 0, 0}});
      AddPart(w, P::box, "tail", torso, l.body, {{0, y - 0.02f, -b.z * 0.85f}, {b.x * 0.6f, b.y * 0.7f, b.z * 0.75f}});
      AddPart(w, P::box, "tailTip", torso, l.body, {{0, y - 0.04f, -b.z * 1.35f}, {b.x * 0.3f, b.y * 0.45f, b.z * 0.4f}});
      // Four spikes spaced a quarter body length apart, from 0.35 in front of the middle to 0.4
      // behind it.
      for (int i = 0; i < 4; ++i)
        AddPart(w, P::cone, "ridge", torso, l.dark,
                {{0, y + b.y * 0.55f, b.z * (0.35f - 0.25f * float(i))}, {0.1f, 0.1f, 0.1f}});
      break;
    default: break;
  }
  Eyes(w, head, l, hs * 0.8f, hs * 0.18f, hs * 0.28f);
  AddAnimator(m, rig);
  return m;
}

GameObject* Biped(World& w, GameObject* parent, Beast::Skin skin, const Look& l) {
  GameObject* m = AddPivot(w, std::string(Beast::kModelNames[size_t(skin)]), parent);
  GameObject* torso = AddPivot(w, "torso", m);
  const Vec3 b = l.bodySize;
  const float y = l.legLen + b.y * 0.5f;
  AddPart(w, P::box, "body", torso, l.body, {{0, y, 0}, b});
  BeastRig rig;
  rig.torso = torso;
  // Tells the pose that the first two slots are arms, which changes both the gait and the attack.
  rig.upright = true;
  const float hx = b.x * 0.62f;
  const Vec4 armColor = l.body;
  // The yeti's arms are 1.2 body heights long, about 0.79 from a shoulder at 0.99, so its hands
  // hang near 0.2. The hunter's, at 0.9, end near 0.4.
  rig.hips[0] = Limb(w, torso, "armL", {hx, y + b.y * 0.4f, 0}, b.y * (skin == Beast::Skin::yeti ? 1.2f : 0.9f),
                     l.legWidth * 0.8f, armColor, l.belly);
  rig.hips[1] = Limb(w, torso, "armR", {-hx, y + b.y * 0.4f, 0}, b.y * (skin == Beast::Skin::yeti ? 1.2f : 0.9f),
                     l.legWidth * 0.8f, armColor, l.belly);
  // Only the hunter has legs in another colour than its body, as trousers.
  const Vec4 legColor = skin == Beast::Skin::hunter ? Rgb(120, 85, 50) : l.body;
  rig.hips[2] = Limb(w, torso, "legL", {b.x * 0.25f, l.legLen, 0}, l.legLen, l.legWidth, legColor, l.dark);
  rig.hips[3] = Limb(w, torso, "legR", {-b.x * 0.25f, l.legLen, 0}, l.legLen, l.legWidth, legColor, l.dark);
  const float hs = l.headSize;
  // Sits on top of the body, so the head parts below are placed upwards from the neck.
  GameObject* head = AddPivot(w, "head", torso, {0, y + b.y * 0.5f, 0});
  rig.head = head;
  // Biped builds just two skins, so whatever is not the yeti gets the hunter's face, hat, beard,
  // belt and club.
  if (skin == Beast::Skin::yeti) {
    AddPart(w, P::sphere, "skull", head, l.body, {{0, hs * 0.45f, 0}, Vec3(hs * 1.2f)});
    AddPart(w, P::box, "face", head, l.belly, {{0, hs * 0.4f, hs * 0.45f}, {hs * 0.7f, hs * 0.55f, hs * 0.2f}});
    for (const float x : {-0.3f, 0.3f})
      AddPart(w, P::cone, "horn", head, Rgb(200, 190, 160), {{x * hs, hs * 1.0f, 0}, {hs * 0.2f, hs * 0.35f, hs * 0.2f}});
    AddPart(w, P::box, "mouth", head, l.dark, {{0, hs * 0.22f, hs * 0.56f}, {hs * 0.4f, hs * 0.1f, hs * 0.05f}});
    Eyes(w, head, l, hs * 0.56f, hs * 0.5f, hs * 0.18f);
    AddPart(w, P::sphere, "fur", torso, l.body, {{0, y + b.y * 0.3f, 0}, {b.x * 1.15f, b.y * 0.55f, b.z * 1.2f}});
  } else {
    AddPart(w, P::sphere, "face", head, l.belly, {{0, hs * 0.5f, 0}, Vec3(hs)});
    AddPart(w, P::cylinder, "hatBrim", head, l.dark, {{0, hs * 0.9f, 0}, {hs * 1.6f, 0.02f, hs * 1.6f}});
    AddPart(w, P::cylinder, "hatTop", head, l.dark, {{0, hs * 1.05f, 0}, {hs * 0.85f, hs * 0.2f, hs * 0.85f}});
    AddPart(w, P::box, "beard", head, Rgb(90, 55, 30), {{0, hs * 0.22f, hs * 0.32f}, {hs * 0.7f, hs * 0.35f, hs * 0.3f}});
    Eyes(w, head, l, hs * 0.45f, hs * 0.58f, hs * 0.17f);
    // Slightly wider and deeper than the body, so that it shows on all sides instead of vanishing
    // inside the box.
    AddPart(w, P::box, "belt", torso, Rgb(60, 40, 25), {{0, y - b.y * 0.3f, 0}, {b.x * 1.05f, 0.06f, b.z * 1.05f}});
    // A club in the right hand.
    if (GameObject* arm = rig.hips[1].Get())
      AddPart(w, P::cylinder, "club", arm, Rgb(140, 95, 55),
              {{0, -b.y * 0.9f, 0.18f}, {0.09f, 0.22f, 0.09f}, {80, 0, 0}});
  }
  AddAnimator(m, rig);
  return m;
}

}  // namespace

// Returns the model's root, which carries the animator. The look's upright flag, not the skin
// itself, picks the builder, so a new skin needs its entry in LookOf and its details in the chosen
// builder.
GameObject* BuildBeastModel(World& w, GameObject* parent, Beast::Skin skin) {
  const Look l = LookOf(skin);
  return l.upright ? Biped(w, parent, skin, l) : Quadruped(w, parent, skin, l);
}

// `fish` chooses the shape and also the root's name, so the two kinds of bait can be told apart by
// object name.
GameObject* BuildMeatModel(World& w, GameObject* parent, bool fish) {
  GameObject* m = AddPivot(w, fish ? "fish" : "meat", parent);
  if (fish) {
    AddPart(w, P::sphere, "body", m, Rgb(90, 150, 210), {{0, 0.14f, 0}, {0.22f, 0.24f, 0.5f}});
    AddPart(w, P::sphere, "belly", m, Rgb(225, 235, 245), {{0, 0.1f, 0.02f}, {0.18f, 0.16f, 0.42f}});
    AddPart(w, P::cone, "tail", m, Rgb(60, 110, 180), {{0, 0.14f, -0.3f}, {0.06f, 0.2f, 0.22f}, {90, 0, 0}});
    AddPart(w, P::sphere, "eye", m, Rgb(20, 20, 30), {{0.08f, 0.18f, 0.17f}, Vec3(0.05f)});
  } else {
    AddPart(w, P::sphere, "flesh", m, Rgb(200, 70, 55), {{0, 0.16f, 0.05f}, {0.34f, 0.3f, 0.42f}});
    AddPart(w, P::sphere, "crust", m, Rgb(165, 90, 45), {{0, 0.22f, 0.08f}, {0.28f, 0.18f, 0.34f}});
    AddPart(w, P::cylinder, "bone", m, Rgb(245, 240, 225), {{0, 0.12f, -0.22f}, {0.07f, 0.12f, 0.07f}, {90, 0, 0}});
    // Two knobs side by side form the end of the bone, which sticks out behind the flesh.
    for (const float x : {-0.04f, 0.04f})
      AddPart(w, P::sphere, "knob", m, Rgb(245, 240, 225), {{x, 0.12f, -0.36f}, Vec3(0.08f)});
  }
  return m;
}

// The remains reuse the colours of the matching bait: the fish head keeps the blue of its body and
// the scraps the red of the flesh. All parts lie close to the ground.
GameObject* BuildCrumbsModel(World& w, GameObject* parent, bool fish) {
  GameObject* m = AddPivot(w, fish ? "fishCrumbs" : "meatCrumbs", parent);
  const Vec4 bone = Rgb(245, 240, 225);
  if (fish) {
    AddPart(w, P::box, "spine", m, bone, {{0, 0.03f, 0}, {0.03f, 0.03f, 0.4f}});
    // Four ribs across the spine, at -0.12, -0.04, 0.04 and 0.12 along it.
    for (int i = 0; i < 4; ++i)
      AddPart(w, P::box, "rib", m, bone, {{0, 0.03f, -0.12f + 0.08f * float(i)}, {0.18f, 0.02f, 0.02f}});
    AddPart(w, P::sphere, "head", m, Rgb(90, 150, 210), {{0, 0.05f, 0.22f}, Vec3(0.1f)});
  } else {
    AddPart(w, P::cylinder, "bone", m, bone, {{0, 0.04f, 0}, {0.06f, 0.14f, 0.06f}, {90, 30, 0}});
    // Steps of 2.1 radians are about 120 degrees, so three scraps spread evenly around the bone at
    // a distance of 0.12.
    for (int i = 0; i < 3; ++i)
      AddPart(w, P::sphere, "scrap", m, Rgb(200, 70, 55),
              {{0.12f * std::cos(float(i) * 2.1f), 0.03f, 0.12f * std::sin(float(i) * 2.1f)}, Vec3(0.07f)});
  }
  return m;
}

}  // namespace ri
