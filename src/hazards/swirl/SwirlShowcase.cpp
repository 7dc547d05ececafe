/*
 * Sets up a water plane with two whirlpools that only turn and a third that keeps swallowing a
 * crate. The two are placed once by ShowSwirl; the third belongs to a Reswallow component, which
 * calls Active itself, then throws whirlpool and crate away and makes both anew, since a spent
 * whirlpool does not swallow again.
 */
#include "hazards/swirl/SwirlShowcase.h"

#include <array>

#include "actors/ModelKit.h"
#include "hazards/swirl/Swirl.h"
#include "level/Prefabs.h"
#include "platform/components/Collider.h"
#include "platform/components/Primitive.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

Swirl* ShowSwirl(World& w, const Vec3& pos, float radius) {
  GameObject* o = CreateTemplateCopy(w, "swirl", nullptr);
  auto* s = o ? o->GetComponent<Swirl>() : nullptr;
  if (!s) return nullptr;
  TrapJata j;
  j.pos = Vector3Ser(pos);
  j.scale = radius;
  s->SetJata(j);
  return s;
}

// Swallows again every few seconds: a fresh whirlpool and a fresh crate.
struct Reswallow : Component {
  Vec3 at{0};
  float t = 0;
  Ref<Swirl> swirl;
  ObjRef crate;
  static constexpr float kPeriod = 3.5f;
  // The builder sets `at` after adding the component, so the first pair has to wait for the first
  // frame.
  void OnFirstFrame() override { Again(); }
  void OnFrame() override {
    t += GetWorld().GetClock().dt;
    Swirl* s = swirl.Get();
    GameObject* c = crate.Get();
    // Swallowing starts about 1 s in and takes 0.6 + 1.0 s, so it ends near 2.6 s, before the pair
    // is replaced at 3.5 s.
    if (s && c && !s->isDead && t > 1.0f) {
      std::array<Rigidbody*, 1> bodies = {c->GetComponent<Rigidbody>()};
      s->Active(bodies);
    }
    if (t >= kPeriod) Again();
  }
  void Again() {
    t = 0;
    if (Swirl* s = swirl.Get()) GetWorld().Destroy(&s->Object());
    if (GameObject* c = crate.Get()) GetWorld().Destroy(c);
    swirl = ShowSwirl(GetWorld(), at, 1.2f);
    GameObject* c = CreatePrimitive(GetWorld(), PrimitiveShape::box, "crate", nullptr, Rgb(170, 120, 60),
                                    at + Vec3(0.6f, 0.15f, 0), Vec3(0.3f));
    c->AddComponent<BoxCollider>()->SetSize(Vec3(1));
    c->AddComponent<Rigidbody>()->SetFrozen(true);
    crate = c;
  }
  std::string_view TypeName() const override { return "Reswallow"; }
};

}  // namespace

void BuildSwirlShowcase(World& w, const Vec3& at) {
  CreatePrimitive(w, PrimitiveShape::plane, "swirlWater", nullptr, Rgb(40, 130, 200), at + Vec3(0, 0.01f, 0),
                  {10, 1, 7});
  ShowSwirl(w, at + Vec3(-3, 0, 1.2f), 0.8f);
  ShowSwirl(w, at + Vec3(0, 0, 1.5f), 1.5f);
  w.CreateObject("reswallow")->AddComponent<Reswallow>()->at = at + Vec3(3, 0, -1);
}

}  // namespace ri
