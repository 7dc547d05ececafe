/*
 * Keeps a stretcher centred between two rescuers, scaled to their distance, and moves its load
 * along with it. Attach links the pair and records their starting distance; from then on
 * RefreshPosition runs in the late frame and again at the end of the frame. Restart freezes the
 * body so that this code places it, while Dead unfreezes it and stops the placement. Showpiece
 * stretchers use their own pair of rescuers and skip scaling and load.
 */
#include "actors/Stretcher.h"

#include <algorithm>

#include "actors/Rescuer.h"
#include "actors/Sufferer.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {
float GroundDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

float Stretcher::LengthScale(float twoRescuerDis, float originTwoRescuerDis) {
  // Written as a negated test so that a NaN origin also gives full length, as zero and negative
  // ones do.
  if (!(originTwoRescuerDis > 0)) return 1.0f;
  const float s = twoRescuerDis / originTwoRescuerDis;
  if (!(s == s)) return 1.0f;  // NaN
  // With an origin of 2, a distance of 0.5 gives 0.25, 0.1 is held at 0.2 and 3 is held at 1. NaN
  // has to be caught before this, since clamp would pass it through.
  return std::clamp(s, kMinLengthScale, 1.0f);
}

void Stretcher::OnCreate() {
  if (!rigid) rigid = Object().GetComponent<Rigidbody>();
  if (!coll) coll = Object().GetComponent<Collider>();
}

void Stretcher::OnEnable() { StartSequence(RefreshAtEndOfFrames()); }

void Stretcher::OnFirstFrame() {
  if (!isShowpiece && !sufferer) sufferer = GetWorld().FindComponent<Sufferer>();
}

void Stretcher::Attach(Rescuer* r0, Rescuer* r1) {
  rescuer0 = r0;
  rescuer1 = r1;
  if (r0) {
    r0->isLeader = true;
    r0->leader.Reset();
    r0->stretcher = this;
    r0->TakeGrips(*this);
  }
  if (r1) {
    r1->isLeader = false;
    r1->leader = r0;
    r1->stretcher = this;
    r1->TakeGrips(*this);
  }
  // Distances given for an earlier pairing no longer count; the length is measured until
  // SetRescuerDistances is called again. If either rescuer is null the origin becomes 0, which
  // LengthScale treats as full length.
  distancesGiven_ = false;
  originDis_ = MeasuredDistance();
}

void Stretcher::SetRescuerDistances(float twoRescuerDis, float originTwoRescuerDis) {
  twoDis_ = twoRescuerDis;
  originDis_ = originTwoRescuerDis;
  distancesGiven_ = true;
}

float Stretcher::MeasuredDistance() const {
  const Rescuer* a = rescuer0.Get();
  const Rescuer* b = rescuer1.Get();
  if (!a || !b) return 0;
  return GroundDistance(a->Object().Position(), b->Object().Position());
}

void Stretcher::Restart() {
  carriedObj.Reset();
  isDead = false;
  if (Collider* c = coll.Get()) c->SetTrigger(false);
  if (Rigidbody* b = rigid.Get()) {
    b->SetFrozen(true);
    b->ZeroVelocity();
  }
  isCarrySufferer = false;
}

void Stretcher::Dead() {
  // A repeated call changes nothing, so a body already falling is left alone.
  if (isDead) return;
  isDead = true;
  if (Rigidbody* b = rigid.Get()) b->SetFrozen(false);
}

void Stretcher::RefreshPosition() {
  GameObject& o = Object();
  const Rescuer* r0 = (isShowpiece ? showPieceRescuer0 : rescuer0).Get();
  const Rescuer* r1 = (isShowpiece ? showPieceRescuer1 : rescuer1).Get();
  if (!isShowpiece) {
    // The length is set before the early return below, so it is still refreshed after Dead.
    const float two = distancesGiven_ ? twoDis_ : MeasuredDistance();
    o.SetLocalScale({1, 1, LengthScale(two, originDis_)});
  }
  if (isDead || !r0 || !r1) return;
  const Vec3 a = r0->GetSpinPos();
  const Vec3 b = r1->GetSpinPos();
  const float y = (a.y + b.y) * 0.5f;
  const Vec3 p0 = r0->Object().Position();
  const Vec3 p1 = r1->Object().Position();
  // Height comes from the mean of the two spin positions, but x and z come from the rescuers' own
  // positions. Looking at a point of the same height keeps the stretcher level.
  o.SetPosition({(p0.x + p1.x) * 0.5f, y, (p0.z + p1.z) * 0.5f});
  o.LookAt({p0.x, y, p0.z});
  if (isShowpiece) return;
  if (isCarrySufferer) {
    if (Sufferer* s = sufferer.Get())
      s->Object().SetPositionAndRotation(o.Position(), o.Rotation() * AngleAxis(180, {0, 1, 0}));
  }
  if (GameObject* c = carriedObj.Get()) c->SetPosition(o.Position());
}

void Stretcher::OnLateFrame() {
  // Must come before the arms are bent, because the grips take their places from the stretcher.
  RefreshPosition();
  // The grips moved with the stretcher: the living rescuers reach for them again.
  for (const Ref<Rescuer>& r : {rescuer0, rescuer1})
    if (Rescuer* x = r.Get(); x && !x->isDead) x->BendArmsToGrips();
}

Task Stretcher::RefreshAtEndOfFrames() {
  for (;;) {
    // Places the stretcher a second time in each frame, after the late-frame work.
    co_await WaitEndOfFrame{};
    RefreshPosition();
  }
}

}  // namespace ri
