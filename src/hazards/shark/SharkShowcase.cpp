/*
 * Builds the sharks' stand: a sheet of water, three sharks with fixed patterns, and a holder
 * object whose Releap component replaces a fourth shark at regular intervals. All four are made by
 * ShowShark, which fills trap data and goes through SetJata as a level would.
 */
#include "hazards/shark/SharkShowcase.h"

#include "actors/ModelKit.h"

#include "hazards/shark/Shark.h"
#include "level/Prefabs.h"
#include "platform/components/Primitive.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

// The pattern numbers are those of Shark::Pattern. The last point matters only to a line, where it
// is the far end. Returns null if the template gives no shark.
Shark* ShowShark(World& w, const Vec3& pos, int pattern, float speed, const Vec3& jump, const Vec3& other) {
  GameObject* o = CreateTemplateCopy(w, "shark", nullptr);
  auto* s = o ? o->GetComponent<Shark>() : nullptr;
  if (!s) return nullptr;
  TrapJata j;
  j.pos = Vector3Ser(pos);
  j.pattern = pattern;
  j.speed = speed;
  j.swimRadius = 1.5f;
  j.radius = 3;
  j.pos0 = Vector3Ser(jump);
  j.pos1 = Vector3Ser(other);
  s->SetJata(j);
  return s;
}

// Leaps again every few seconds: a fresh shark is told it saw its prey.
struct Releap : Component {
  Vec3 at{0}, jump{0};
  float t = 0;
  Ref<Shark> shark;
  ObjRef prey;
  static constexpr float kPeriod = 3.0f;
  void OnFirstFrame() override { Again(); }
  void OnFrame() override {
    t += GetWorld().GetClock().dt;
    if (Shark* s = shark.Get(); s && !s->targetObj && t > 0.8f) {
      s->targetObj = prey;
      s->isDanger = true;
      s->StartLeap();
    }
    if (t >= kPeriod) Again();
  }
  // Replaces the shark instead of resetting it, so each round begins with fresh state at the same
  // place. The first call finds none to destroy.
  void Again() {
    t = 0;
    if (Shark* s = shark.Get()) GetWorld().Destroy(&s->Object());
    // Pattern 2 stays and faces the jump point, so the other point is a mere filler.
    shark = ShowShark(GetWorld(), at, 2, 1, jump, at);
  }
  std::string_view TypeName() const override { return "Releap"; }
};

}  // namespace

void BuildSharkShowcase(World& w, const Vec3& at) {
  // A pool of water for them to swim in.
  CreatePrimitive(w, PrimitiveShape::plane, "sharkWater", nullptr, Rgb(40, 130, 200), at + Vec3(0, 0.01f, 0),
                  {12, 1, 9});
  // The line is 2.8 long, so at speed 1.5 one crossing takes just under 2 s.
  ShowShark(w, at + Vec3(-3.2f, 0, 2.8f), 0, 1.5f, at + Vec3(-3.2f, 0, 4), at + Vec3(-0.4f, 0, 2.8f));
  // With radius 1.5 and speed 2, one round takes about 4.7 s.
  ShowShark(w, at + Vec3(2, 0, 2.2f), 1, 2, at, at);
  ShowShark(w, at + Vec3(-2.5f, 0, -1.2f), 2, 0, at + Vec3(-3.5f, 0, -3.2f), at);
  GameObject* holder = w.CreateObject("releap");
  auto* r = holder->AddComponent<Releap>();
  // Both points are read on the component's first frame, so they must be set before that.
  r->at = at + Vec3(0, 0, -2.6f);
  r->jump = at + Vec3(2.2f, 0, -2.6f);
}

}  // namespace ri
