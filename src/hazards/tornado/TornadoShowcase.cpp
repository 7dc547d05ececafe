/*
 * Sets up three tornadoes on a ground plane. Two of them get nothing but a Bezier path, one closed
 * and one open. The third belongs to a `Recatch` component on a holder object, which keeps
 * replacing a tornado and crate pair. Its timer `t` drives the cycle: `Again` builds the pair and
 * zeroes `t`, `OnFrame` starts the catch a little later and calls `Again` when the period is over.
 */
#include "hazards/tornado/TornadoShowcase.h"

#include <array>

#include "actors/ModelKit.h"
#include "hazards/tornado/Tornado.h"
#include "level/Prefabs.h"
#include "platform/components/Collider.h"
#include "platform/components/Primitive.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

// Null when the template gives no copy or the copy has no Tornado, so callers that use the result
// must check it.
Tornado* ShowTornado(World& w, std::vector<Vec3> anchors, bool closed) {
  GameObject* o = CreateTemplateCopy(w, "tornado", nullptr);
  auto* t = o ? o->GetComponent<Tornado>() : nullptr;
  if (!t) return nullptr;
  t->path = BezierPath(std::move(anchors), closed);
  return t;
}

// Catches again every few seconds: a fresh tornado and a fresh crate beside it.
struct Recatch : Component {
  Vec3 at{0};
  float t = 0;
  Ref<Tornado> tornado;
  ObjRef crate;
  static constexpr float kPeriod = 3.5f;
  void OnFirstFrame() override { Again(); }
  void OnFrame() override {
    t += GetWorld().GetClock().dt;
    Tornado* x = tornado.Get();
    GameObject* c = crate.Get();
    // The wait lets the pair stand for 0.6 s before the catch. Both references are looked up anew
    // each frame, since either object may be gone before the period ends.
    if (x && c && !x->isActive && t > 0.6f) {
      std::array<Rigidbody*, 1> bodies = {c->GetComponent<Rigidbody>()};
      x->Active(bodies);
    }
    if (t >= kPeriod) Again();
  }
  void Again() {
    t = 0;
    // The old pair goes first; otherwise each 3.5 s round would leave another tornado or crate
    // behind.
    if (Tornado* x = tornado.Get()) GetWorld().Destroy(&x->Object());
    if (GameObject* c = crate.Get()) GetWorld().Destroy(c);
    // The two anchors lie 0.01 apart, so the path has almost no length and the tornado stays
    // beside the crate.
    tornado = ShowTornado(GetWorld(), {at, at + Vec3(0.01f, 0, 0)}, false);
    GameObject* c = CreatePrimitive(GetWorld(), PrimitiveShape::box, "crate", nullptr, Rgb(170, 120, 60),
                                    at + Vec3(0.7f, 0.2f, 0), Vec3(0.35f));
    c->AddComponent<BoxCollider>()->SetSize(Vec3(1));
    c->AddComponent<Rigidbody>();
    crate = c;
  }
  std::string_view TypeName() const override { return "Recatch"; }
};

}  // namespace

void BuildTornadoShowcase(World& w, const Vec3& at) {
  CreatePrimitive(w, PrimitiveShape::plane, "tornadoGround", nullptr, Rgb(120, 180, 90), at + Vec3(0, 0.01f, 0),
                  {12, 1, 9});
  ShowTornado(w, {at + Vec3(-4, 0, 1), at + Vec3(-2, 0, 3.5f), at + Vec3(0, 0, 1), at + Vec3(-2, 0, -1)}, true);
  ShowTornado(w, {at + Vec3(1.5f, 0, 3), at + Vec3(4.5f, 0, 2)}, false);
  GameObject* holder = w.CreateObject("recatch");
  holder->AddComponent<Recatch>()->at = at + Vec3(2.5f, 0, -1.5f);
}

}  // namespace ri
