#pragma once
// A raft between two piers that sails an actor from one to the other. It
// is a goal whose priority lies between the picture goals of its two
// shores; its goal point sits on the end the team walks onto.
//
// With the team: reaching the goal point while the raft is idle boards it
// (OnBoard: the goal point moves to the far end, state ready); reaching it
// again sails (Sail). A beast that ends its run on an idle raft sails at
// once. Sailing while rescuing goes at 4 units per second, on the way back
// at `backSpeed`. After landing with the team the raft keeps it seated,
// re-asking for a path every frame, until a goal beyond the raft can be
// reached (on the way back: the helicopter's goal).
//
// The team walks aboard over the deck only: a pier must lie near enough
// to its shore that the deck (its ends plus `deckOverhang`) lies over ground
// there; `levelc.py --check` rejects a raft whose deck reaches none.
//
// Four times a second it finds out what can be reached from the goal beside
// each pier (portalFind0, portalFind1); beasts read the far pier's.
//
// Saved form: GimicJson type raft, its transform, posArr = the two piers,
// `extends` = a PortalJson with its priority.
#include "actors/Goal.h"
#include "actors/IGoal.h"
#include "actors/Portal.h"
#include "actors/PortalReach.h"
#include "hazards/Hazard.h"
#include "navigation/TeamGates.h"

namespace ri {

class PathFinder;
class RescueTeam;

class Raft : public Hazard, public IGoal, public IPortal, public IRaftDock {
 public:
  using State = IRaftDock::State;
  static constexpr float kFindPathPeriod = 0.25f;  // seconds between reachability refreshes
  static constexpr float kSailSpeed = 4.0f;        // units per second while rescuing
  static constexpr float kDefaultBackSpeed = 8.0f;

  // Editor-set children: `forward` at the end facing pier 1, `back` at the
  // end facing pier 0, the two seats, the goal point.
  ObjRef forward, back, seat0, seat1, currGoalPos;
  ObjRef pier0, pier1;          // the landing points ("Pier0", "Pier1")
  ObjRef deck;                  // its walkable ground; taken away while sailing
  Ref<Goal> goal0, goal1;       // the picture goals nearest to each pier
  Ref<PathFinder> pathFinder;   // "RaftPathFinder"
  int currPosIdx = 0;           // 0 at pier 0, 1 at pier 1
  float backSpeed = kDefaultBackSpeed;  // units per second on the way back
  State state = State::idle;
  int portalFind0 = portalNone, portalFind1 = portalNone;
  int indexValue = -1;
  float priorityValue = 1.0f;

  Raft() : Hazard(GimicType::raft) {}

  void SetJata(const TrapJata& jata) override;
  JsonRecord ToJson() const override;
  // Accepts only a GimicJson.
  void FromJson(const JsonRecord& json) override;

  Vec3 PierPos0() const;
  Vec3 PierPos1() const;
  bool IsSailing() const override { return state == State::sailing; }
  // The far pier's flags: portalFind0 while at pier 1, portalFind1 at pier 0.
  int GetPortalFind() const { return currPosIdx == 1 ? portalFind0 : portalFind1; }
  // Both piers' flags, at once.
  void RefreshPortalFind();
  // The goal point's object is named "raft[2.5]".
  void RefreshPriorityName();
  // The nearest picture goals to the piers.
  void RefreshGoals();
  // True while the landing keeps the team seated.
  bool IsLanding() const { return landing_; }

  // ---- IGoal: the goal point ----
  float priority() const override { return priorityValue; }
  Vec3 pos() const override;
  int index() const override { return indexValue; }
  void index(int i) override { indexValue = i; }

  // ---- IRaftDock (team navigation) ----
  State RaftState() const override { return state; }
  void OnBoard() override;
  void Sail(RescueTeam& team) override;
  Vec3 Goal0Pos() const override;
  Vec3 Goal1Pos() const override;

  // ---- IPortal (beasts) ----
  bool IsRaft() const override { return true; }
  GameObject* PartnerCave() const override { return nullptr; }
  int FarSideFlags() const override { return GetPortalFind(); }
  bool IsIdleRaft() const override { return state == State::idle && !landing_; }
  void Sail(GameObject& guest) override;

  std::string_view TypeName() const override { return "Raft"; }
  std::string_view StateName() const override;

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void TakeAnchors();
  // Anchors, piers and the path query, made once. Placement can come before
  // the creation callback (a level built in one batch), so both ask.
  void EnsureParts();
  void PlaceGoalPoint(const ObjRef& anchor);
  void StartSail(ObjRef guest, bool isTeam);
  Task SailSeq(ObjRef guest, bool isTeam, int dir);
  void SeatTeam();
  void SetDeckWalkable(bool on);
  RepeatTick tick_;
  PortalReach reach_;
  bool landing_ = false;
  SeqHandle sailSeq_;
};

}  // namespace ri
