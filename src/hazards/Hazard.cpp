/*
 * Places a level's hazards, resets them once and records them, and holds the contact gate, push
 * and smoke that killing blows share. SetJata and FromJson write the object's transform and keep
 * what they read; ToJson lays the present transform over the kept extras. The first frame and
 * BeginDeath both pass through EnsureStarted, so Restart runs once, whichever comes first.
 */
#include "hazards/Hazard.h"

#include <cmath>

#include "core/G.h"
#include "core/Level.h"
#include "level/GimmickModule.h"
#include "level/Prefabs.h"
#include "level/Theme.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/World.h"

namespace ri {

namespace {
constexpr float kShrinkTime = 0.2f;
}

void ApplyKnockBack(Rigidbody* body, const Vec3& victim, const Vec3& striker, const KnockBack& push) {
  if (!body) return;
  const Vec3 away = victim - striker;
  // This is a squared length, so the push is skipped below 1e-5 units apart.
  if (glm::dot(away, away) < 1e-10f) return;
  // With kBlowPush, a victim straight along +x of the striker gets (2, 8, 0), however far apart
  // they are.
  const Vec3 v = (glm::normalize(away) * push.side + Vec3(0, 1, 0) * push.up) * push.strength;
  body->AddForceAtPosition(v, striker, ForceMode::velocityChange);
}

GameObject* MinorParent() {
  const GimmickModule* gm = G::gimmick.Get();
  return gm ? gm->minor.Get() : nullptr;
}

GameObject* SpawnBiteSmoke(World& w, const Vec3& a, const Vec3& b) {
  GameObject* smoke = CreateTemplateCopy(w, "biteSmoke", MinorParent());
  smoke->SetPosition((a + b) * 0.5f);
  return smoke;
}

bool ContactsLive(bool anyPhase) {
  const Level* lv = G::level.Get();
  return lv && !lv->delayStart && (anyPhase || lv->state == LevelState::rescue);
}

ThemeMainType CurrentThemeMainType() { return G::theme ? G::theme->info.MainType() : ThemeMainType::beach; }

void Hazard::OnCreate() {
  if (GimmickModule* gm = G::gimmick.Get()) gm->Add(this);
}

void Hazard::OnFirstFrame() { EnsureStarted(); }

void Hazard::EnsureStarted() {
  if (started_) return;
  // Set before the call, so a Restart that comes back here does not recurse.
  started_ = true;
  Restart();
}

void Hazard::OnDestroyed() {
  if (GimmickModule* gm = G::gimmick.Get()) gm->Remove(this);
}

bool Hazard::BeginDeath() {
  if (deathBegun_) return false;
  EnsureStarted();
  deathBegun_ = true;
  return true;
}

Task Hazard::ShrinkAway(ObjRef model, float delay) {
  co_await WaitSeconds{delay};
  // The model is looked up only after the wait, because it may have been destroyed during the
  // delay.
  if (GameObject* m = model.Get()) co_await WaitTween{GetWorld().Tweens().Scale(m, Vec3(0), kShrinkTime, Ease::outQuad)};
}

void Hazard::SetJata(const TrapJata& jata) {
  jata_ = jata;
  GameObject& o = Object();
  o.SetPosition(jata.pos.ToVec3());
  o.SetRotation(AngleAxis(jata.rotation, {0, 1, 0}));
  o.SetLocalScale(jata.scale);
}

GimicJson Hazard::TransformJson(GimicJson j) const {
  j.type = type_;
  const GameObject& o = Object();
  j.ApplyToJson(o.Position(), o.Rotation(), o.LocalScale());
  j.eulY = SavedYaw(o.Rotation());
  return j;
}

JsonRecord Hazard::ToJson() const { return TransformJson(extras_); }

void Hazard::FromJson(const JsonRecord& json) {
  const auto* j = std::get_if<GimicJson>(&json);
  // Checked before anything is written, so a foreign record leaves both extras and transform
  // untouched.
  if (!j) return;
  extras_ = *j;
  GameObject& o = Object();
  o.SetPositionAndRotation(j->Position(), j->Rotation());
  o.SetLocalScale(j->Scale());
}

}  // namespace ri
