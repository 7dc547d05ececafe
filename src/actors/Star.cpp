/*
 * Carries a collectible from its placement, through its flight to the top bar, to its
 * disappearance. AttachStar or FromJson settles the kind, and SetType shows the matching model.
 * Trigger marks the piece collected and starts Fly, which asks the star module for a target on
 * each frame and reports the arrival to it. Fly then leaves a flag for OnLateFrame, which switches
 * the object off.
 */
#include "actors/Star.h"

#include "actors/ActorModels.h"
#include "actors/StarModule.h"
#include "core/G.h"
#include "core/PrefabData.h"
#include "level/GimmickModule.h"
#include "meta/record/Record.h"
#include "platform/components/Collider.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"

namespace ri {

namespace {

void ShowIf(ObjRef& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}

}  // namespace

void Star::OnCreate() {
  if (G::gimmick)
    if (GameObject* p = G::gimmick->parent.Get()) Object().SetParent(p, true);
}

StarModule* Star::Module() const {
  if (StarModule* m = module.Get()) return m;
  return G::stars.Get();
}

void Star::SetType(Type t) {
  type = t;
  ShowIf(coin, t == Type::coin);
  ShowIf(diamond, t == Type::gem);
  ShowIf(key, t == Type::key);
  ShowIf(starModel, t == Type::star);
  lastType = t;
}

void Star::OnFrame() {
  const float dt = GetWorld().GetClock().dt;
  GameObject& o = Object();
  // Holds an uncollected piece at height 0. The hold has to end with isDead, or it would pull the
  // piece back down on every frame of its flight.
  if (!isDead) {
    Vec3 p = o.Position();
    if (p.y != 0.0f) {
      p.y = 0.0f;
      o.SetPosition(p);
    }
  }
  o.SetRotation(AngleAxis(rotateSpeed * dt, {0, 1, 0}) * o.Rotation());
}

void Star::OnLateFrame() {
  if (hidePending_) {
    hidePending_ = false;
    Object().SetActive(false);
  }
}

void Star::Trigger() {
  if (isDead) return;
  // Set before the flight starts, so a second contact returns above and the piece is counted once.
  isDead = true;
  StartSequence(Fly());
}

Task Star::Fly() {
  World& w = GetWorld();
  const SceneCamera* cam = w.System<RenderSystem>().MainCamera();
  // The distance is measured once, at the start, while the target is asked for again on each
  // frame, so the flight follows a moving camera at a constant depth.
  const float d = cam ? glm::distance(Object().Position(), cam->Object().Position()) : 0.0f;
  float speed = kFlightStartSpeed;
  for (;;) {
    const StarModule* m = Module();
    const Vec3 target = m ? m->IconWorldPos(type, d) : Vec3(0);
    const float dt = w.GetClock().dt;
    const Vec3 p = MoveTowards(Object().Position(), target, speed * dt);
    Object().SetPosition(p);
    // Speed grows after the step: with dt 0.02 the first step is at most 0.04 units, then the
    // speed is 3.6 and the next step at most 0.072.
    speed += kFlightAcceleration * dt;
    if (glm::distance(p, target) < kArriveDistance) break;
    co_await WaitFrame{};
  }
  arrived_ = true;
  if (StarModule* m = Module()) m->AddStar(type);
  hidePending_ = true;
}

JsonRecord Star::ToJson() const { return StarJson{Vector3Ser(Object().Position()), int(type)}; }

void Star::FromJson(const JsonRecord& json) {
  const auto* s = std::get_if<StarJson>(&json);
  if (!s) return;
  Object().SetPosition(s->pos.ToVec3());
  // Out-of-range kinds are pulled to the nearest end: 7 becomes key, -1 becomes star.
  SetType(Type(std::clamp(s->type, 0, 3)));
}

Star* AttachStar(GameObject& o, int type) {
  World& w = o.GetWorld();
  Star* s = o.GetComponent<Star>();
  // An object that already has a Star keeps its trigger, speed and models; only its kind is set
  // again below.
  if (!s) {
    const Json* values = G::prefab ? &G::prefab->Values("star") : nullptr;
    float radius = Star::kDefaultTriggerRadius;
    if (values) {
      if (auto c = values->find("collider"); c != values->end() && c->is_object())
        if (auto r = c->find("radius"); r != c->end() && r->is_number()) radius = r->get<float>();
    }
    if (o.Tag() == "Untagged") o.SetTag("Star");
    auto* col = o.AddComponent<SphereCollider>();
    col->SetRadius(radius);
    col->SetTrigger(true);
    // Raising the centre by the radius puts the sphere's bottom at the object's origin: 0.75 spans
    // heights 0 to 1.5.
    col->SetCenter({0, radius, 0});
    s = o.AddComponent<Star>();
    if (values)
      if (auto it = values->find("rotateSpeed"); it != values->end() && it->is_number())
        s->rotateSpeed = it->get<float>();
    s->starModel = o.FindChild("model");
    s->coin = BuildCoinModel(w, &o, "coin");
    s->diamond = BuildGemModel(w, &o, "diamond");
    s->key = BuildKeyModel(w, &o, "key");
  }
  // Must follow the model assignments, because ShowIf skips references that are still empty.
  s->SetType(Star::Type(std::clamp(type, 0, 3)));
  return s;
}

}  // namespace ri
