/*
 * Assembles the six still props from primitive shapes and attaches the gameplay component of each.
 * Props with several looks get all of them built up front, and the component receives the
 * references before RefreshSkin is called. Steady movement comes from one shared component that
 * animates the children of a pivot, while the smoke burst and the bomb are posed through an
 * Animator. Fire and bomb get a tag and a trigger collider; the other four get neither here.
 */
#include "hazards/prop/PropTemplates.h"

#include <cmath>
#include <vector>

#include "actors/ModelKit.h"
#include "core/PrefabData.h"
#include "hazards/HazardTags.h"
#include "hazards/prop/Props.h"
#include "platform/anim/Animator.h"
#include "platform/components/Collider.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

using P = PrimitiveShape;

// Moves its children by game time: each flickers (fire), drifts (fog), rises
// and grows (smoke) or bubbles (boiling), out of step with its neighbours.
struct Motion : Component {
  enum class Kind { flicker, drift, rise, bubble } kind = Kind::flicker;
  float t = 0;
  // Rest position and scale of each child, recorded on the first frame and matched by index.
  // Motions are computed from these and not from the current values, so offsets do not pile up.
  // Removing or reordering children later would pair them with the wrong entries.
  std::vector<Vec3> base, size;
  void OnFirstFrame() override {
    for (const GameObject* c : Object().Children()) {
      base.push_back(c->LocalPosition());
      size.push_back(c->LocalScale());
    }
  }
  void OnFrame() override {
    t += GetWorld().GetClock().dt;
    const std::vector<GameObject*>& kids = Object().Children();
    // The second bound leaves children added after the first frame unmoved, since they have no
    // recorded rest pose.
    for (size_t i = 0; i < kids.size() && i < base.size(); ++i) {
      const float k = float(i) * 1.93f;
      GameObject* c = kids[i];
      switch (kind) {
        case Kind::flicker: {
          // Two sines of different speed keep the beat irregular; s stays within 0.68 and 1.32.
          // Width moves against height: at s = 1.2 a flame is 1.2 times as tall and 0.8 * 0.9 =
          // 0.72 times as wide.
          const float s = 1.0f + 0.22f * std::sin(t * 17.0f + k) + 0.1f * std::sin(t * 29.0f + 2 * k);
          c->SetLocalScale({size[i].x * (2.0f - s) * 0.9f, size[i].y * s, size[i].z * (2.0f - s) * 0.9f});
          break;
        }
        case Kind::drift:
          // The height stays put, and the differing speeds on x and z keep a puff from circling on
          // one fixed ring.
          c->SetLocalPosition(base[i] + Vec3(0.25f * std::sin(t * 0.7f + k), 0, 0.2f * std::cos(t * 0.5f + k)));
          break;
        case Kind::rise: {
          // f runs from 0 to 1 in about 2.2 s, and dividing by the number of children spaces them
          // evenly over the climb: with six, they are a sixth apart. A puff grows from 0.5 to 1.5
          // times its size, then starts again at the bottom.
          const float f = std::fmod(t * 0.45f + float(i) / float(kids.size()), 1.0f);
          c->SetLocalPosition(base[i] + Vec3(0.15f * std::sin(k + t), 1.6f * f, 0));
          c->SetLocalScale(size[i] * (0.5f + f));
          break;
        }
        case Kind::bubble: {
          const float f = std::fmod(t * 0.8f + float(i) * 0.37f, 1.0f);
          // A bubble swells over the first 0.8 of its cycle and collapses over the rest: f = 0.4
          // and f = 0.9 both give half size. The two branches meet at 1, so there is no jump at
          // the top.
          c->SetLocalScale(size[i] * (f < 0.8f ? f / 0.8f : (1.0f - f) * 5.0f));
          break;
        }
      }
    }
  }
  std::string_view TypeName() const override { return "Motion"; }
};

// The pivot is returned empty. Its parts must be added before its first frame, when Motion records
// the rest poses.
GameObject* Moving(World& w, const char* name, GameObject* parent, Motion::Kind kind) {
  GameObject* o = AddPivot(w, name, parent);
  o->AddComponent<Motion>()->kind = kind;
  return o;
}

// Takes the template's tag if it is a string, otherwise the fallback.
std::string TagOf(const Json& v, std::string_view fallback) {
  const Json* t = JsonField(v, "tag");
  return t && t->is_string() ? t->get<std::string>() : std::string(fallback);
}

float RadiusOf(const Json& v, float fallback) {
  const Json* c = JsonField(v, "collider");
  return FloatFromJson(c ? JsonField(*c, "radius") : nullptr, fallback);
}

// Places flames in a spiral, turning about 137.5 degrees per step, with the square root spacing
// them evenly over the disc. The first stands in the middle at height 0.9; the others cycle
// through 0.55, 0.675 and 0.8. With spread 0.45 and count 7 the outermost lies at about 0.42, so
// the spread itself is not reached.
void Flames(World& w, GameObject* parent, const Vec4& outer, const Vec4& inner, float spread, int count) {
  for (int i = 0; i < count; ++i) {
    const float a = float(i) * 2.39996f;
    const float r = i == 0 ? 0.0f : spread * std::sqrt(float(i) / float(count));
    const Vec3 at(r * std::cos(a), 0, r * std::sin(a));
    const float h = i == 0 ? 0.9f : 0.55f + 0.25f * float(i % 3) / 2.0f;
    AddPart(w, P::cone, "flame", parent, outer, {at + Vec3(0, h * 0.5f, 0), {0.42f, h, 0.42f}});
    AddPart(w, P::cone, "core", parent, inner, {at + Vec3(0, h * 0.32f, 0), {0.24f, h * 0.6f, 0.24f}});
  }
}

GameObject* BuildFire(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("fire", parent);
  root->SetTag(TagOf(v, tags::Fire));
  auto* s = root->AddComponent<SphereCollider>();
  s->SetRadius(RadiusOf(v, 0.5f));
  s->SetCenter({0, 0.4f, 0});
  s->SetTrigger(true);
  // The soft fire: a campfire of crossed logs and a small blaze.
  GameObject* soft = AddPivot(w, "fire0", root);
  AddPart(w, P::cylinder, "log", soft, Rgb(110, 70, 40), {{0, 0.06f, 0}, {0.12f, 0.3f, 0.12f}, {90, 35, 0}});
  AddPart(w, P::cylinder, "log", soft, Rgb(95, 60, 35), {{0, 0.06f, 0}, {0.12f, 0.3f, 0.12f}, {90, -35, 0}});
  // The parent argument is a moving pivot, so cones and cores flicker while the logs beside it
  // stay still.
  Flames(w, Moving(w, "blaze", soft, Motion::Kind::flicker), Rgb(255, 120, 20), Rgb(255, 225, 80), 0.14f, 3);
  // The field fire: a wide patch of flames on scorched ground, red or yellow.
  GameObject* field = AddPivot(w, "fire1", root);
  AddPart(w, P::cylinder, "scorch", field, Rgb(60, 40, 30), {{0, 0.01f, 0}, {1.1f, 0.01f, 1.1f}});
  GameObject* red = AddPivot(w, "redFire", field);
  Flames(w, Moving(w, "blaze", red, Motion::Kind::flicker), Rgb(225, 40, 25), Rgb(255, 150, 40), 0.45f, 7);
  GameObject* yellow = AddPivot(w, "yellowFire", field);
  Flames(w, Moving(w, "blaze", yellow, Motion::Kind::flicker), Rgb(255, 170, 20), Rgb(255, 240, 120), 0.45f, 7);
  auto* f = root->AddComponent<Fire>();
  f->fire0 = soft;
  f->fire1 = field;
  f->redFire = red;
  f->yellowFire = yellow;
  // Comes after the four looks are assigned, so that it finds them set.
  f->RefreshSkin();
  return root;
}

GameObject* BuildFog(World& w, GameObject* parent, const Json&) {
  GameObject* root = w.CreateObject("fog", parent);
  // The order matters: entry i becomes fog->looks[i], so white, gray and black are 0, 1 and 2.
  const struct {
    const char* name;
    Vec4 light, dark;
  } kLooks[] = {{"whiteFog", Rgb(245, 248, 250), Rgb(220, 226, 232)},
                {"grayFog", Rgb(160, 165, 172), Rgb(128, 133, 140)},
                {"blackFog", Rgb(55, 55, 62), Rgb(35, 35, 40)}};
  auto* fog = root->AddComponent<Fog>();
  for (size_t i = 0; i < 3; ++i) {
    GameObject* look = Moving(w, kLooks[i].name, root, Motion::Kind::drift);
    // A low blanket of puffs, thick enough that the ground beneath does not show.
    for (int k = 0; k < 9; ++k) {
      // The same spiral as in Flames, with the first puff in the centre and the last at about
      // 0.85.
      const float a = float(k) * 2.39996f, r = k == 0 ? 0 : 0.9f * std::sqrt(float(k) / 9.0f);
      AddPart(w, P::sphere, "puff", look, k % 2 ? kLooks[i].dark : kLooks[i].light,
              {{r * std::cos(a), 0.45f + 0.1f * float(k % 3), r * std::sin(a)}, {1.3f, 0.75f, 1.3f}});
    }
    fog->looks[i] = look;
  }
  fog->RefreshSkin();
  return root;
}

GameObject* BuildSmoke(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("smoke", parent);
  GameObject* soft = Moving(w, "soft", root, Motion::Kind::rise);
  // The two remainders give the six puffs six different starting points, three across and two
  // deep, so none rises exactly behind another.
  for (int k = 0; k < 6; ++k)
    AddPart(w, P::sphere, "puff", soft, k % 2 ? Rgb(150, 150, 155) : Rgb(185, 185, 190),
            {{0.12f * float(k % 3 - 1), 0.2f, 0.1f * float(k % 2)}, Vec3(0.45f)});
  // The burst: puffs thrown outward from a flash, once per showing (re-showing
  // restarts its animator, so the burst starts over).
  GameObject* burst = AddPivot(w, "brust", root);
  // The pose function below keeps its own copy of this list, so it has to be filled first. It
  // holds references that are looked up on each call, and a puff that is gone is skipped.
  std::vector<ObjRef> puffs;
  for (int k = 0; k < 8; ++k)
    puffs.push_back(AddPart(w, P::sphere, "puff", burst, k % 2 ? Rgb(110, 110, 115) : Rgb(170, 170, 175),
                            {{0, 0.3f, 0}, Vec3(0.3f)}));
  auto* anim = burst->AddComponent<Animator>();
  anim->SetPose([puffs](Animator& a, float) {
    // Capped at 3 s, where the scale reaches 0 and the puffs stay vanished. Most of the flight is
    // over early: at 1 s they are about 95% of the way out, and at two thirds of their swollen
    // size.
    const float t = std::min(a.StateTime(), 3.0f);
    const float out = 1.0f - std::exp(-t * 3.0f);
    for (size_t k = 0; k < puffs.size(); ++k) {
      GameObject* p = puffs[k].Get();
      if (!p) continue;
      // An eighth of a turn per puff, so the eight close a full ring.
      const float ang = float(k) * 0.785398f;
      p->SetLocalPosition({std::cos(ang) * 0.9f * out, 0.3f + 0.8f * out, std::sin(ang) * 0.9f * out});
      p->SetLocalScale(Vec3(0.3f + 0.6f * out) * std::max(0.0f, 1.0f - t / 3.0f));
    }
  });
  auto* s = root->AddComponent<Smoke>();
  s->smoke0 = soft;
  s->smoke1 = burst;
  // The cast drops any fraction, so 1.9 selects 1. It is set before RefreshSkin so that the
  // refresh sees it.
  s->skinIdx = int(FloatFromJson(JsonField(v, "skinIdx"), 0));
  s->RefreshSkin();
  return root;
}

// The bomb: a round black bomb with a lit fuse that, on "Action", swells,
// flashes and is gone in a ball of fire.
GameObject* BuildBomb(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("bomb", parent);
  root->SetTag(TagOf(v, tags::Bomb));
  auto* s = root->AddComponent<SphereCollider>();
  s->SetRadius(Bomb::kRadiusBase + Bomb::kRadiusLocal);
  s->SetTrigger(true);
  GameObject* model = AddPivot(w, "obj", root);
  GameObject* shell = AddPivot(w, "shell", model);
  AddPart(w, P::sphere, "body", shell, Rgb(35, 35, 45), {{0, 0.3f, 0}, Vec3(0.56f)});
  AddPart(w, P::sphere, "shine", shell, Rgb(120, 120, 140), {{-0.12f, 0.44f, 0.14f}, Vec3(0.12f)});
  AddPart(w, P::cylinder, "cap", shell, Rgb(90, 90, 100), {{0, 0.6f, 0}, {0.16f, 0.05f, 0.16f}});
  AddPart(w, P::cylinder, "fuse", shell, Rgb(200, 170, 110), {{0.04f, 0.7f, 0}, {0.04f, 0.07f, 0.04f}, {0, 0, -25}});
  GameObject* spark = AddPart(w, P::sphere, "spark", shell, Rgb(255, 210, 60), {{0.08f, 0.78f, 0}, Vec3(0.1f)});
  GameObject* blast = AddPivot(w, "blast", model);
  GameObject* ball = AddPart(w, P::sphere, "fireball", blast, Rgb(255, 140, 30), {{0, 0.4f, 0}, Vec3(0.1f)});
  GameObject* flash = AddPart(w, P::sphere, "flash", blast, Rgb(255, 240, 150), {{0, 0.4f, 0}, Vec3(0.1f)});
  // Hidden until the pose below switches it on after "Action".
  blast->SetActive(false);
  auto* anim = model->AddComponent<Animator>();
  anim->DeclareTrigger("Action");
  struct Pose {
    ObjRef shell, spark, blast, ball, flash;
    // Negative until "Action" arrives, then the seconds since. Nothing sets it back to negative,
    // so the bomb stays gone; another "Action" would play the blast again from 0.
    float since = -1;
    void operator()(Animator& a, float dt) {
      if (a.ConsumeTrigger("Action")) since = 0;
      if (since < 0) {
        if (GameObject* x = spark.Get()) x->SetLocalScale(Vec3(0.08f + 0.04f * std::abs(std::sin(a.StateTime() * 20))));
        return;
      }
      since += dt;
      // The blast reaches full size at 0.25 s, by which time the shell, hidden from 0.12 s, is
      // already out of sight behind it.
      const float grow = std::min(1.0f, since / 0.25f);
      if (GameObject* x = shell.Get()) x->SetActive(since < 0.12f);
      if (GameObject* x = blast.Get()) x->SetActive(since < 0.9f);
      // The ball grows to 2.5, holds, and shrinks from 0.6 s on: at 0.75 s the factor is 0.5 and
      // the scale 1.25. The factor would turn negative after 0.9 s, which is when the line above
      // hides the whole blast.
      if (GameObject* x = ball.Get()) x->SetLocalScale(Vec3(0.3f + 2.2f * grow) * (since < 0.6f ? 1.0f : 1.0f - (since - 0.6f) / 0.3f));
      if (GameObject* x = flash.Get()) x->SetLocalScale(Vec3(0.2f + 1.4f * grow) * (since < 0.3f ? 1.0f : 0.0f));
    }
  };
  // The values follow the order of the fields; since is left out and keeps its -1.
  anim->SetPose(Pose{shell, spark, blast, ball, flash});
  auto* b = root->AddComponent<Bomb>();
  b->obj = model;
  b->anim = anim;
  b->sphereCollider = s;
  return root;
}

GameObject* BuildBoiling(World& w, GameObject* parent, const Json&) {
  GameObject* root = w.CreateObject("boiling", parent);
  const struct {
    const char* name;
    Vec4 rim, pool, bubble;
  } kLooks[] = {{"lava", Rgb(70, 50, 45), Rgb(240, 90, 20), Rgb(255, 200, 60)},
                {"poison", Rgb(60, 50, 70), Rgb(120, 210, 40), Rgb(200, 255, 120)}};
  auto* b = root->AddComponent<Boiling>();
  // The index picks both the colours and the field that receives the look, so lava must stay first
  // in kLooks and poison second.
  for (int i = 0; i < 2; ++i) {
    GameObject* look = AddPivot(w, kLooks[i].name, root);
    AddPart(w, P::cylinder, "rim", look, kLooks[i].rim, {{0, 0.03f, 0}, {1.6f, 0.03f, 1.6f}});
    AddPart(w, P::cylinder, "pool", look, kLooks[i].pool, {{0, 0.05f, 0}, {1.35f, 0.03f, 1.35f}});
    GameObject* bubbles = Moving(w, "bubbles", look, Motion::Kind::bubble);
    for (int k = 0; k < 6; ++k) {
      // Counting from k + 1 keeps even the first bubble off the centre: the distances run from
      // about 0.2 to 0.5, inside the rim.
      const float a = float(k) * 2.39996f, r = 0.5f * std::sqrt(float(k + 1) / 6.0f);
      AddPart(w, P::sphere, "bubble", bubbles, kLooks[i].bubble, {{r * std::cos(a), 0.08f, r * std::sin(a)}, Vec3(0.22f)});
    }
    (i == 0 ? b->lava : b->poison) = look;
  }
  b->RefreshSkin();
  return root;
}

// The eyes, nose and teeth lie toward +z, so the skull faces its own forward. The teeth are thin
// dark strips at the front of the jaw that read as gaps in the bone.
GameObject* BuildSkull(World& w, GameObject* parent, const Json&) {
  GameObject* root = w.CreateObject("skull", parent);
  const Vec4 bone = Rgb(240, 235, 215), hole = Rgb(40, 30, 30);
  AddPart(w, P::sphere, "cranium", root, bone, {{0, 0.3f, 0}, {0.5f, 0.46f, 0.5f}});
  AddPart(w, P::box, "jaw", root, bone, {{0, 0.1f, 0.08f}, {0.3f, 0.14f, 0.26f}});
  AddPart(w, P::sphere, "eyeL", root, hole, {{-0.11f, 0.3f, 0.21f}, {0.14f, 0.14f, 0.1f}});
  AddPart(w, P::sphere, "eyeR", root, hole, {{0.11f, 0.3f, 0.21f}, {0.14f, 0.14f, 0.1f}});
  AddPart(w, P::cone, "nose", root, hole, {{0, 0.19f, 0.23f}, {0.06f, 0.08f, 0.04f}, {180, 0, 0}});
  for (int i = -1; i <= 1; ++i)
    AddPart(w, P::box, "tooth", root, hole, {{0.07f * float(i), 0.1f, 0.215f}, {0.015f, 0.09f, 0.02f}});
  root->AddComponent<Skull>();
  return root;
}

}  // namespace

// The showcase asks for these props by the same names, so a renamed key must be changed there too.
void RegisterPropTemplates(PrefabData& data) {
  data.SetBuilder("fire", &BuildFire);
  data.SetBuilder("fog", &BuildFog);
  data.SetBuilder("smoke", &BuildSmoke);
  data.SetBuilder("bomb", &BuildBomb);
  data.SetBuilder("boiling", &BuildBoiling);
  data.SetBuilder("skull", &BuildSkull);
}

}  // namespace ri
