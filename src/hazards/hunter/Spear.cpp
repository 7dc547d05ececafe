/*
 * Carries a weapon through its life: held, flying, for a boomerang perhaps returning, and spent.
 * Fly starts the movement, OnFrame steers it through Approach, and OnHit ends it at whichever
 * contact comes first. The flags hold the state, while the weapon type is recorded only by which
 * model is active, so SetWeapon must run before IsBoomerang means anything.
 */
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
  // Looked up again after the wait, as the weapon may have been destroyed in the meantime.
  if (GameObject* o = self.Get()) co_await WaitTween{o->GetWorld().Tweens().Scale(o, Vec3(0), kShrinkTime, Ease::outQuad)};
}

}  // namespace

void Spear::OnCreate() {
  GameObject& o = Object();
  if (!rigid) rigid = o.GetComponent<Rigidbody>();
  SetWeapon("");
  if (Rigidbody* b = rigid.Get()) b->SetFrozen(true);
  o.SetLocalScale(Vec3(1));
  isDead = isDanger = isFlying = returning_ = false;
}

// Sets neither target nor isDanger; that is left to the caller. Without a target a spear flies
// straight on, and a boomerang with a home turns back on its first frame. A reach of 0 means no
// limit.
void Spear::Fly(GameObject* home, float reach) {
  isFlying = true;
  returning_ = false;
  home_ = home;
  start_ = Object().Position();
  reach_ = reach;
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
  // Spent is tested first because isFlying stays set after a hit, and returning before flying
  // because a returning boomerang has both set.
  if (isDead) return "spent";
  if (returning_) return "returning";
  if (isFlying) return "flying";
  return isDanger ? "dangerous" : "held";
}

bool Spear::Approach(const Vec3& aim, float dt) {
  GameObject& o = Object();
  const Vec3 d = aim - o.Position();
  const float step = speed * dt;
  // Only a returning weapon can arrive: at speed 24 and dt 0.02 a step is 0.48, so a hand 0.3 away
  // is reached exactly instead of being overshot.
  if (returning_ && glm::dot(d, d) <= step * step) {
    o.SetPosition(aim);
    return true;
  }
  if (glm::dot(d, d) > 1e-8f) o.SetForward(glm::normalize(d));  // at the aim point: keep the heading
  o.SetPosition(o.Position() + o.Forward() * step);
  return false;
}

void Spear::OnFrame() {
  if (!isFlying || isDead) return;
  GameObject& o = Object();
  const float dt = GetWorld().GetClock().dt;
  const GameObject* t = target.Get();
  if (IsBoomerang() && !returning_ && home_) {
    const Vec3 out = o.Position() - start_;
    if (!t || (reach_ > 0 && glm::dot(out, out) > reach_ * reach_)) returning_ = true;
  }
  if (returning_) {
    const GameObject* h = home_.Get();
    if (!h) {
      OnHit(nullptr);  // nobody to come back to: it drops
      return;
    }
    if (Approach(h->Position(), dt)) {
      // Caught: held again, harmless (the hunter shoots once).
      isFlying = isDanger = returning_ = false;
      target.Reset();
      return;
    }
  } else if (t) {
    const Rigidbody* tb = t->GetComponent<Rigidbody>();
    Approach(tb ? tb->WorldCenterOfMass() : t->Position(), dt);
  } else {
    o.SetPosition(o.Position() + o.Forward() * (speed * dt));
  }
  if (GameObject* m = model1.Get(); m && m->ActiveSelf()) {
    // Spins the model and not the root, whose forward is the flight direction; at dt 0.02 this is
    // 36 degrees a frame.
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

// Only a rock's trigger stops it here; rescuers and beasts end it through OnSpear and OnStruck.
void Spear::OnTriggerEnter(const Contact& c) {
  if (c.other && c.other->CompareTag(tags::Rock)) OnHit(c.other);
}

}  // namespace ri
