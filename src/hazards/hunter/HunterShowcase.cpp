#include "hazards/hunter/HunterShowcase.h"

#include "hazards/hunter/Hunter.h"
#include "hazards/hunter/Spear.h"
#include "level/Prefabs.h"
#include "platform/components/Collider.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

Hunter* ShowHunter(World& w, const Vec3& pos, float yaw, float angle, float radius, std::string_view weapon) {
  GameObject* o = CreateTemplateCopy(w, "hunter", nullptr);
  auto* h = o ? o->GetComponent<Hunter>() : nullptr;
  if (!h) return nullptr;
  TrapJata j;
  j.pos = Vector3Ser(pos);
  j.angle = angle;
  j.radius = radius;
  j.rotation = yaw;
  j.weapon = std::string(weapon);
  h->SetJata(j);
  return h;
}

// Throws again every few seconds: a fresh hunter aims at the stone (the
// stone stops the weapon).
struct Rethrow : Component {
  Vec3 at{0};
  float yaw = 0, t = 0;
  std::string weapon;
  ObjRef stone;
  Ref<Hunter> hunter;
  static constexpr float kPeriod = 3.0f;
  void OnFirstFrame() override { Again(); }
  void OnFrame() override {
    t += GetWorld().GetClock().dt;
    if (Hunter* h = hunter.Get(); h && !h->targetObj && t > 0.6f) h->targetObj = stone;
    if (t >= kPeriod) Again();
  }
  void Again() {
    t = 0;
    if (Hunter* h = hunter.Get()) GetWorld().Destroy(&h->Object());
    hunter = ShowHunter(GetWorld(), at, yaw, 40, 3.5f, weapon);
  }
  std::string_view TypeName() const override { return "Rethrow"; }
};

GameObject* Stone(World& w, const Vec3& pos) {
  GameObject* s = CreateTemplateCopy(w, "stone", nullptr);
  if (!s) return nullptr;
  s->SetPosition(pos);
  // The rock's trigger that stops a weapon.
  if (!s->GetComponent<Collider>()) {
    auto* t = s->AddComponent<SphereCollider>();
    t->SetRadius(0.5f);
    t->SetCenter({0, 0.5f, 0});
    t->SetTrigger(true);
  }
  return s;
}

}  // namespace

void BuildHunterShowcase(World& w, const Vec3& at) {
  // A hunter turning through four headings, its sector turning with it.
  if (Hunter* h = ShowHunter(w, at + Vec3(-4.5f, 0, 2.5f), 0, 60, 2.5f, "spear")) {
    h->rotateInterval = {1.5f, 1.5f, 1.5f, 1.5f};
    h->rotation = {0, 90, 180, 270};
  }
  // A hunter watching a straight line.
  ShowHunter(w, at + Vec3(0, 0, 2.5f), 90, 0, 3.5f, "boomerang");
  // The throws: a spear and a boomerang at stones.
  const struct {
    float x;
    const char* weapon;
  } kThrows[] = {{-4.0f, "spear"}, {0.6f, "boomerang"}};
  for (const auto& t : kThrows) {
    GameObject* holder = w.CreateObject("rethrow");
    auto* r = holder->AddComponent<Rethrow>();
    r->at = at + Vec3(t.x, 0, -2.5f);
    r->yaw = 90;
    r->weapon = t.weapon;
    r->stone = Stone(w, at + Vec3(t.x + 3.2f, 0, -2.5f));
  }
  // A blade held ready: the target stands within reach.
  if (Hunter* h = ShowHunter(w, at + Vec3(4.5f, 0, 2.5f), 180, 30, 2.0f, "spear")) {
    GameObject* post = w.CreateObject("bladeTarget");
    post->SetPosition(at + Vec3(4.5f, 0, 1.7f));
    h->targetObj = post;
  }
}

}  // namespace ri
