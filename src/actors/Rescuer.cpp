/*
 * Poses one member of the team and takes it from alive to dead and back. SetSkin shows a skin and,
 * on its first call, builds the colour tables that Burn darkens and ResetColor restores. Physics
 * contacts go out to the contact table, whose rows act through the kill, blast and burn methods.
 * Both kill methods pass through Dead, which unfreezes the body; Restart freezes it again and
 * clears the burnt look. The isDead flag ties this together: it lets Dead act once per life and
 * stops the arms from following the grips.
 */
#include "actors/Rescuer.h"

#include <algorithm>

#include "actors/RescuerContacts.h"
#include "actors/RescuerSkin.h"
#include "actors/Stretcher.h"
#include "core/G.h"
#include "core/Level.h"
#include "hazards/Hazard.h"
#include "level/GimmickModule.h"
#include "level/Prefabs.h"
#include "meta/record/Record.h"
#include "platform/anim/Animator.h"
#include "platform/components/Collider.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {
constexpr float kHeadVertical = 0.6f;
constexpr float kBlastRange = 3.0f;

void Show(const ObjRef& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}
}  // namespace

// Leaves originColors alone, so that ResetColor can bring the skin back after a burn.
void Rescuer::RendererMatPair::SetColor(const Vec4& c) {
  for (Material* m : materials) m->SetColor(c);
}

// Relies on both lists having the same length and order, which BuildSkinTables ensures by pushing
// to them in pairs.
void Rescuer::RendererMatPair::ResetColor() {
  for (size_t i = 0; i < materials.size(); ++i) materials[i]->SetColor(originColors[i]);
}

// The force fades linearly with distance: with a range of 3, a body 1.5 away gets half of it and
// one exactly 3 away gets none. Null entries are skipped, because TeamBodies may put them in the
// list.
void AddDeadForce(std::span<Rigidbody* const> bodies, const Vec3& force, const Vec3& pos, float range) {
  if (range <= 0) return;
  for (Rigidbody* b : bodies) {
    if (!b) continue;
    const float d = glm::distance(b->Object().Position(), pos);
    if (d < range) b->AddForceAtPosition(force * (1.0f - d / range), pos, ForceMode::force);
  }
}

// A stored choice outside the range is clamped, so a record holding 25 gives skin 17.
int Rescuer::PlayerSkin() { return G::record ? std::clamp(G::record->rescuerSkin, 0, SKIN_COUNT - 1) : 0; }

void Rescuer::OnCreate() {
  GameObject& o = Object();
  // Only references that are still unset are looked up, so those assigned by the template win.
  if (!anim) {
    if (GameObject* m = model.Get()) anim = m->GetComponentInChildren<Animator>(true);
  }
  if (!rigid) rigid = o.GetComponent<Rigidbody>();
  if (!coll) coll = o.GetComponent<Collider>();
  Show(exclamation, false);
  Show(charm, false);
  Show(model, true);
}

void Rescuer::OnFirstFrame() {
  // Without a stretcher the grips stay as they are, and BendArmsToGrips leaves an arm alone when
  // its grip is none.
  if (const Stretcher* s = stretcher.Get()) TakeGrips(*s);
  SetSkin(PlayerSkin());
}

void Rescuer::TakeGrips(const Stretcher& s) {
  // The first digit of a handle picks the end of the stretcher and the second the side, so both
  // rescuers hold the same side with the same hand.
  stretcherL = isLeader ? s.handle01 : s.handle11;
  stretcherR = isLeader ? s.handle00 : s.handle10;
}

void Rescuer::BuildSkinTables() {
  rendererMatPairs.assign(SKIN_COUNT, {});
  // The skins are the model's children of the skin names.
  if (const GameObject* m = model.Get())
    for (int i = 0; i < SKIN_COUNT; ++i)
      if (!skins[size_t(i)]) skins[size_t(i)] = m->FindChild(kRescuerSkinNames[size_t(i)]);
  // Null entries are kept so that index k still matches bodyParts[k]. The materials are fetched
  // once and shared by the tables of all skins, which differ for the rig only in their colours.
  std::vector<Material*> bodyMats;
  for (const RescuerPart& p : bodyParts) {
    GameObject* o = p.obj.Get();
    MeshRenderer* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
    bodyMats.push_back(r ? &r->OwnMaterial() : nullptr);
  }
  std::vector<MeshRenderer*> hatRenderers;
  for (int i = 0; i < SKIN_COUNT; ++i) {
    RendererMatPair& pair = rendererMatPairs[size_t(i)];
    const RescuerSkin* skin = skins[size_t(i)] ? skins[size_t(i)]->GetComponent<RescuerSkin>() : nullptr;
    if (!skin) continue;
    for (size_t k = 0; k < bodyParts.size(); ++k) {
      if (!bodyMats[k]) continue;
      pair.materials.push_back(bodyMats[k]);
      pair.originColors.push_back(skin->look.colors[size_t(bodyParts[k].paint)]);
    }
    hatRenderers.clear();
    if (GameObject* hat = skin->hat.Get()) hat->GetComponentsInChildren(hatRenderers, true);
    for (MeshRenderer* r : hatRenderers) {
      Material& m = r->OwnMaterial();
      pair.materials.push_back(&m);
      // A hat's original colour is whatever its material wears at this moment, so the tables have
      // to be built before anything tints a hat.
      pair.originColors.push_back(m.Color());
    }
  }
}

void Rescuer::SetSkin(int skinIdx) {
  skinIdx = std::clamp(skinIdx, 0, SKIN_COUNT - 1);
  if (rendererMatPairs.empty()) BuildSkinTables();
  for (int i = 0; i < SKIN_COUNT; ++i) {
    Show(skins[size_t(i)], i == skinIdx);
    if (const GameObject* s = skins[size_t(i)].Get())
      if (const RescuerSkin* look = s->GetComponent<RescuerSkin>()) Show(look->hat, i == skinIdx);
  }
  currSkinIdx = skinIdx;
  currRendererMatPair = skinIdx;
  // Since the skins share the rig's materials, this call is what paints the rig in the new
  // palette, besides clearing a burn.
  rendererMatPairs[size_t(skinIdx)].ResetColor();
  Show(model, true);
  if (GameObject* m = model.Get())
    if (Animator* a = m->GetComponent<Animator>()) anim = a;
}

void Rescuer::Restart() {
  if (Rigidbody* b = rigid.Get()) b->SetFrozen(true);
  if (Collider* c = coll.Get()) c->SetTrigger(false);
  isDead = false;
  deathCause = {};
  // Stops a settle still waiting from an earlier restart. It has to come before StartSequence, or
  // it would stop the new one as well.
  StopAllSequences();
  StartSequence(SettleAfterRestart());
  Show(exclamation, false);
  Show(charm, false);
  SetSkin(PlayerSkin());
  Show(bodyFire, false);
}

Task Rescuer::SettleAfterRestart() {
  co_await WaitSeconds{kRestartSettleTime};
  // The body is looked up after the wait, so one that vanished in the meantime is skipped.
  if (Rigidbody* b = rigid.Get()) b->ZeroVelocity();
}

// The flag is set before anything else, so a nested or second call returns at once and the first
// cause and speed stand. A follower without a leader falls back to its own animator.
void Rescuer::Dead(float finalWalkSpeed, std::string_view cause) {
  if (isDead) return;
  isDead = true;
  deathCause = cause;
  Rescuer* walker = isLeader ? this : leader.Get();
  (walker ? walker : this)->SetMoveAnimSpeed(finalWalkSpeed);
  if (Rigidbody* b = rigid.Get()) b->SetFrozen(false);
}

// Playback never drops below normal speed: the kill speed 0.5 gives "Speed_f" 1 and playback
// max(1, 0.5) = 1, while 2 doubles the playback.
void Rescuer::SetMoveAnimSpeed(float speed) {
  Animator* a = anim.Get();
  if (!a) return;
  if (speed < 0.1f) {
    a->SetFloat("Speed_f", 0);
    a->speed = 1;
  } else {
    a->SetFloat("Speed_f", 1);
    a->speed = std::max(1.0f, speed);
  }
}

Vec3 Rescuer::GetSpinPos() const {
  if (const GameObject* s = bones.spin.Get()) return s->Position();
  return Object().Position();
}

void Rescuer::OnFrame() {
  if (Animator* a = anim.Get()) a->SetFloat("Head_Vertical_f", kHeadVertical);
}

void Rescuer::OnLateFrame() {
  if (!isDead) BendArmsToGrips();
}

void Rescuer::BendArmsToGrips() {
  const Quat gripL = EulerToQuat(kGripEulerLeft);
  const Quat gripR = EulerToQuat(kGripEulerRight);
  auto bend = [](const ObjRef& bone, const ObjRef& grip, const Quat& turn) {
    GameObject* b = bone.Get();
    const GameObject* g = grip.Get();
    if (!b || !g) return;
    // LookAt sets the rotation afresh before the grip turn is applied, so the turn does not add up
    // from frame to frame. Upper arms go first, so that a lower arm hanging from one is aimed from
    // its final place.
    b->LookAt(g->Position());
    b->SetLocalRotation(b->LocalRotation() * turn);
  };
  bend(bones.upperArmL, stretcherL, gripL);
  bend(bones.lowerArmL, stretcherL, gripL);
  bend(bones.upperArmR, stretcherR, gripR);
  bend(bones.lowerArmR, stretcherR, gripR);
}

// With the rescuer 2 units along x from the source, side 1, upWeight 0.5 and strength 4, the
// velocity change is (4, 2, 0). The body must be unfrozen by Dead before it is pushed.
void Rescuer::Kill(const Vec3& from, float side, float upWeight, float strength) {
  Dead(kKillWalkSpeed);
  if (Level* lv = G::level.Get()) lv->GameLose(true);
  const Vec3 away = Object().Position() - from;
  // This compares a squared length, so the limit is a distance of 0.00001. Normalising a zero
  // vector would give NaN; the death and the lost level already stand, and only the push is
  // dropped.
  if (glm::dot(away, away) < 1e-10f) return;  // no direction to push in
  const Vec3 v = (glm::normalize(away) * side + Vec3(0, 1, 0) * upWeight) * strength;
  if (Rigidbody* b = rigid.Get()) b->AddForceAtPosition(v, from, ForceMode::velocityChange);
}

void Rescuer::KillWithoutPush() {
  Dead(kKillWalkSpeed);
  if (Level* lv = G::level.Get()) lv->GameLose(true);
}

void Rescuer::BiteSmoke(const GameObject& other) const {
  SpawnBiteSmoke(GetWorld(), Object().Position(), other.Position());
}

// Entries can be null when a rescuer or the stretcher has no body, so callers have to check each
// one.
void Rescuer::TeamBodies(std::vector<Rigidbody*>& out) const {
  out.clear();
  const Stretcher* s = stretcher.Get();
  if (!s) {
    out.push_back(rigid.Get());
    return;
  }
  for (const Ref<Rescuer>& r : {s->rescuer0, s->rescuer1})
    if (const Rescuer* x = r.Get()) out.push_back(x->rigid.Get());
  out.push_back(s->rigid.Get());
}

void Rescuer::Blast(const Vec3& pos) const {
  std::vector<Rigidbody*> bodies;
  TeamBodies(bodies);
  AddDeadForce(bodies, Vec3(0, 1, 0) * kBlastForce, pos, kBlastRange);
}

void Rescuer::Burn() {
  // The index stays -1 until the first SetSkin, which also builds the table, so a valid index
  // implies that the table exists.
  if (currRendererMatPair >= 0) rendererMatPairs[size_t(currRendererMatPair)].SetColor(kBurntColor);
  Show(bodyFire, true);
}

void Rescuer::OnCollisionEnter(const Contact& c) { DispatchRescuerContact(*this, RescuerContactKind::collisionEnter, c); }
void Rescuer::OnCollisionStay(const Contact& c) { DispatchRescuerContact(*this, RescuerContactKind::collisionStay, c); }
void Rescuer::OnTriggerEnter(const Contact& c) { DispatchRescuerContact(*this, RescuerContactKind::triggerEnter, c); }
void Rescuer::OnTriggerStay(const Contact& c) { DispatchRescuerContact(*this, RescuerContactKind::triggerStay, c); }
void Rescuer::OnTriggerExit(const Contact& c) { DispatchRescuerContact(*this, RescuerContactKind::triggerExit, c); }

}  // namespace ri
