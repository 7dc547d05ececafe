#pragma once
// One opening of a pair of caves: an actor that reaches one opening comes
// out of the other. The opening is a goal of its own priority (taken over
// from the picture goal that marks it), so of a pair the higher-priority
// opening is the way in while rescuing (IsForward) and the other the way in
// on the way back. Four times a second it finds out what can be reached
// over the navigation mesh from its mouth (portalFind); a beast heads into
// a cave when its partner's flags show something it hunts.
//
// Saved form: a GimicJson of type cave with its transform and its priority
// (a PortalJson in `extends`), so a level written out and read back keeps
// its caves.
#include "actors/IGoal.h"
#include "actors/Portal.h"
#include "actors/PortalReach.h"
#include "hazards/Hazard.h"
#include "navigation/TeamGates.h"

namespace ri {

class PathFinder;

class Cave : public Hazard, public IGoal, public IPortal, public ICaveGate {
 public:
  static constexpr float kFindPathPeriod = 0.25f;  // seconds between reachability refreshes

  Ref<Cave> other;              // the partner opening, found on the first frame
  Ref<PathFinder> pathFinder;   // its own path query ("CavePathFinder")
  int portalFind = portalNone;  // what can be reached from this opening
  int indexValue = -1;
  float priorityValue = 1.0f;

  Cave() : Hazard(GimicType::cave) {}

  // Placement: position, yaw, and the picture goal nearest to the opening
  // is taken over (its priority, then it is removed).
  void SetJata(const TrapJata& jata) override;
  JsonRecord ToJson() const override;
  void FromJson(const JsonRecord& json) override;

  // Names the object "cave[2]", "cave[1.5]".
  void RefreshPriorityName();
  // Every other cave of the hazard container becomes `other` in turn (the
  // last one found wins).
  void FindPartner();
  // The flags from the opening, at once.
  void RefreshPortalFind();

  // ---- IGoal ----
  float priority() const override { return priorityValue; }
  Vec3 pos() const override { return Object().Position(); }
  int index() const override { return indexValue; }
  void index(int i) override { indexValue = i; }

  // ---- IPortal (beasts) ----
  bool IsRaft() const override { return false; }
  GameObject* PartnerCave() const override;
  int FarSideFlags() const override;

  // ---- ICaveGate (team navigation) ----
  // True when its priority is above its partner's; never without a partner.
  bool IsForward() const override;
  Vec3 OtherPos() const override;
  float CavePriority() const override { return priorityValue; }

  std::string_view TypeName() const override { return "Cave"; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;
  // With the navigation mesh shown (F1): a line to the partner opening.
  void OnEnable() override;
  void OnDisable() override;

 private:
  int overlay_ = 0;
  RepeatTick tick_;
  PortalReach reach_;
};

}  // namespace ri
