#pragma once
// The shared base of every hazard and prop of a level (rocks, volcanoes,
// beasts, caves, ...) and the conventions they share.
//
// Life cycle: created as a template copy, it joins the level's hazard
// container (G.gimmick) and leaves it when destroyed; SetJata or FromJson
// places it; on its first frame (or at the first contact or death before
// it, see EnsureStarted) it calls Restart(), its whole reset (a retry
// rebuilds the level, so nothing carries across); it dies at most once
// (BeginDeath) and then ignores every contact.
//
// Contacts kill only while the level is in phase rescue and past its start
// delay (ContactsLive). A killing blow pushes the victim once (KnockBack)
// and a bite leaves a puff of smoke midway (SpawnBiteSmoke).
#include <span>
#include <string_view>

#include "level/records/Gimic.h"
#include "level/records/GimicJson.h"
#include "level/ThemeData.h"
#include "level/records/TrapJata.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ri {

class Rigidbody;

// One knock-back push: ((victim - striker) normalised x side + up x up)
// x strength, as one change of velocity at the striker's position.
struct KnockBack {
  float side, up, strength;
};
// Bites, spears, sharks, the monkey, a fighting smoke, a beast striking a hunter.
inline constexpr KnockBack kBlowPush{0.2f, 0.8f, 10.0f};
// The monkey's stone.
inline constexpr KnockBack kStonePush{0.2f, 0.8f, 5.0f};
// Octopus arms and volcano rocks.
inline constexpr KnockBack kArmPush{0.7f, 0.3f, 10.0f};
// A spear stopped by what it hit.
inline constexpr KnockBack kSpearStopPush{0.2f, 0.8f, 2.0f};
// A beast caught by a blast goes straight up with this continuous force.
inline constexpr float kBlastForce = 500.0f;

// Applies `push` to `body` (none: nothing). A victim at the striker's very
// point has no direction: the push is skipped rather than made of NaN.
void ApplyKnockBack(Rigidbody* body, const Vec3& victim, const Vec3& striker, const KnockBack& push);

// A copy of the "biteSmoke" template under the container's minor parent,
// midway between `a` and `b`.
GameObject* SpawnBiteSmoke(World& w, const Vec3& a, const Vec3& b);
// The container's parent for short-lived parts (smoke, weapons), or none.
GameObject* MinorParent();

// True while contacts may kill: a level flow exists, its start delay is
// over and it is in phase rescue. `anyPhase` drops the phase condition.
bool ContactsLive(bool anyPhase = false);

// The main type of the current theme (beach without one).
ThemeMainType CurrentThemeMainType();

class Hazard : public Gimic {
 public:
  explicit Hazard(GimicType type = GimicType::none) : type_(type) {}

  GimicType Type() const override { return type_; }
  // The trap record last handed over by SetJata (defaults before).
  const TrapJata& Jata() const { return jata_; }

  void SetJata(const TrapJata& jata) override;

  // A GimicJson of this kind: position, yaw and local scale of the object,
  // plus the skin, extra points and `extends` text last read (kept as read
  // until the family writes its own).
  JsonRecord ToJson() const override;
  // `base` as a record of this kind, with the object's position, yaw and local scale.
  GimicJson TransformJson(GimicJson base = {}) const;
  // Accepts only a GimicJson: position, yaw-only rotation and local scale.
  // Any other record kind is ignored.
  void FromJson(const JsonRecord& json) override;

  // The first-frame reset (the family's own state back to its start).
  virtual void Restart() {}
  // Runs Restart() unless it has run already. Contacts of the first physics
  // steps reach a new hazard before its first frame: whatever changes its
  // state from outside (a contact, a death, a catch) calls this first, so
  // the first-frame reset cannot undo what that contact did.
  void EnsureStarted();
  // The state a run report shows ("idle" for hazards without states).
  std::string_view StateName() const override { return "idle"; }
  // True once the death has begun.
  bool DeathBegun() const { return deathBegun_; }

  std::string_view TypeName() const override { return "Hazard"; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  // The start of a death: true the first time, false ever after (a second
  // death changes nothing).
  bool BeginDeath();
  // The common disappearance: waits `delay` seconds, then shrinks `model`
  // to zero scale over 0.2 s and waits for it. The object stays, invisible.
  Task ShrinkAway(ObjRef model, float delay);

  GimicType type_;
  TrapJata jata_;
  GimicJson extras_;  // skin, posArr and extends as last read
  SeqHandle deathSeq_;

 private:
  bool deathBegun_ = false;
  bool started_ = false;
};

}  // namespace ri
