#include "hazards/hunter/Spear.h"

#include "hazards/Hazard.h"
#include "hazards/HazardTags.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

constexpr float kShrinkTime = 0.2f;

Task Vanish(ObjRef self) {
  co_await WaitSeconds{Spear::kVanishDelay};
  if (GameObject* o = self.Get()) co_await WaitTween{o->GetWorld().Tweens().Scale(o, Vec3(0), kShrinkTime, Ease::outQuad)};
}

}  // namespace

void Spear::OnCreate() {
  GameObject& o = Object();
  if (!rigid) rigid = o.GetComponent<Rigidbody>();
  SetWeapon("");
  if (Rigidbody* b = rigid.Get()) b->SetFrozen(true);
  o.SetLocalScale(Vec3(1));
  isDead = isDanger = isFlying = false;
}

void Spear::SetWeapon(std::string_view weaponName) {
  const bool boomerang = weaponName == "boomerang";
  if (GameObject* m = model0.Get()) m->SetActive(!boomerang);
  if (GameObject* m = model1.Get()) m->SetActive(boomerang);
}

bool Spear::IsBoomerang() const {
  const GameObject* m = model1.Get();
  return m && m->ActiveSelf();
}

std::string_view Spear::StateName() const {
  if (isDead) return "spent";
  if (isFlying) return "flying";
  return isDanger ? "dangerous" : "held";
}

void Spear::OnFrame() {
  if (!isFlying || isDead) return;
  GameObject& o = Object();
  const float dt = GetWorld().GetClock().dt;
  if (const GameObject* t = target.Get()) {
    const Rigidbody* tb = t->GetComponent<Rigidbody>();
    const Vec3 aim = tb ? tb->WorldCenterOfMass() : t->Position();
    const Vec3 d = aim - o.Position();
    if (glm::dot(d, d) > 1e-8f) o.SetForward(glm::normalize(d));  // at the aim point: keep the heading
  }
  o.SetPosition(o.Position() + o.Forward() * (speed * dt));
  if (GameObject* m = model1.Get(); m && m->ActiveSelf()) {
    spin_ = WrapDegrees(spin_ + kSpinSpeed * dt);
    m->SetLocalRotation(AngleAxis(spin_, {1, 0, 0}));
  }
}

void Spear::OnHit(const GameObject* by) {
  if (isDead) return;
  if (Rigidbody* b = rigid.Get()) {
    b->SetFrozen(false);
    if (by) ApplyKnockBack(b, Object().Position(), by->Position(), kSpearStopPush);
  }
  StartSequence(Vanish(&Object()));
  isDanger = false;
  isDead = true;
}

void Spear::OnStruck(GameObject& beast, std::span<Rigidbody* const>) { OnHit(&beast); }

void Spear::OnTriggerEnter(const Contact& c) {
  if (c.other && c.other->CompareTag(tags::Rock)) OnHit(c.other);
}

}  // namespace ri
