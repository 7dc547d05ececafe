#pragma once
// Where the rescue team walks. The leader is placed each frame `moveDis`
// along a path this module keeps: the shortest path over the painted road
// to the most important goal that can be reached (mode shortest), or, on
// long stages, the path the player draws with the finger, 2 units behind
// its end, until the sufferer can be reached (mode followFinger). The
// follower walks the leader's recorded trail `twoRescuerDis` behind.
//
// The path is recomputed on events only: the painting's second rebake
// after a stroke, the follow-finger search, the pick-up, cave and raft
// transfers. While rescuing the target only moves toward the sufferer
// (findGoalIdx never grows); on the way back any goal found counts.
//
// Reached through G.nav; the level flow calls RefreshMoveDis every frame
// and OnPickUpSufferer at the pick-up, the rescue team OnReachGoal and
// OnReachGoalBack, the painting the path and drawn-path calls.
#include <optional>
#include <span>

#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"

namespace ri {

class PathDrawer;
class PathFinder;
class PathRecorder;
class Rescuer;
class RescueTeam;
class GoalModule;
class ICaveGate;
class IRaftDock;
enum class LevelState : int;

class NavModule : public Component {
 public:
  enum class Mode : int { shortest = 0, followFinger = 1 };

  static constexpr float kFingerKeepBack = 2.0f;   // the leader stays this far behind the drawn end
  static constexpr float kBackWalkTime = 0.8f;     // the estimated way back is walked in at most this
  static constexpr float kCloseUpDis = 0.1f;       // the follower's distance when closed up in a cave
  static constexpr float kDefaultTeamSpeed = 10.0f;  // without a rescue team
  static constexpr const char* kPraise = "Excellent!";  // the word over the sufferer when reached

  Ref<PathFinder> pathFinder;
  Ref<PathRecorder> pathRecorder;
  Ref<PathDrawer> pathDrawer;
  // Leader and follower; taken from G.team when unset.
  Ref<Rescuer> rescuer0, rescuer1;

  float lastMoveDis = 0.0f;
  float moveDis = 0.0f;
  int findGoalIdx = -1;
  float backSpeed = 1.0f;
  float originTwoRescuerDis = 3.2f;
  float twoRescuerDis = 3.2f;
  // At the pick-up, a helicopter's spot off the walkable road moves onto the
  // nearest road within this many units, so a road past the helicopter
  // brings the team home (0: never moved). The helicopter template's
  // "roadReach".
  static constexpr float kDefaultHeliRoadReach = 1.5f;
  float heliRoadReach = kDefaultHeliRoadReach;
  bool needCloserTwoRescuer = false;
  Mode mode = Mode::shortest;
  bool hasFollowFingerFindGoal = false;
  bool canFingerSearchGoal = false;
  // Forward refreshes so far (report and developer view).
  int refreshCount = 0;

  // ---- level flow ----
  void GameStart();
  // Each frame outside the start delay: advances moveDis and the follower distance.
  void RefreshMoveDis();
  // 0.06 s after the pick-up began: the helicopter's goal to the follower's
  // start, the trail cleared, the way-back speed, the back path.
  void OnPickUpSufferer();

  // ---- painting ----
  // The trail / drawn path cleared and seeded with the follower's, then the
  // leader's position.
  void ClearPathRecorder();
  void ClearPathDraw();
  // A stroke starts at `mousePos` (followFinger, goal not found yet): false
  // when the leader cannot reach it (the stroke then does not draw);
  // otherwise the drawn path restarts with the query's corners.
  bool ClearAndFindPathDraw(const Vec3& mousePos);
  void AddPathDraw(const Vec3& pos);
  void SetCanFingerSearchGoal(bool on) { canFingerSearchGoal = on; }
  bool IsFollowFinger() const { return mode == Mode::followFinger; }

  // ---- path refreshes ----
  void RefreshPath();
  void RefreshPathBack();

  // ---- the rescue team ----
  void OnReachGoal(int idx);
  void OnReachGoalBack(int idx);
  // The leader's point and the point it looks at, along the drawn path
  // (followFinger) or the path query (shortest). False when the path holds
  // no complete result (a refresh that reached nothing): the leader then
  // holds its position.
  bool GetPos(Vec3& pos, Vec3& lookPos, Mode pathMode) const;
  // The path the leader walks now (the drawn one until the sufferer is found by finger).
  Mode WalkMode() const;
  // The leader has walked to the end of the held complete path query and
  // that path leads to goal `idx` of the current order. A goal a little off
  // the walkable road (within the query's completion tolerance) is reached
  // there, short of the goal's own point.
  bool AtEndOfPathTo(int idx) const;
  // The follower's point, twoRescuerDis behind the leader along the trail
  // (the zero vector before the trail has two points).
  Vec3 GetRecorderPos();
  // The estimated length of the way back from the sufferer to the helicopter.
  float GetBackTotalLen();
  // The follower has closed up in a cave: the transfer.
  void OnTwoRescuerClose();

  // Corners of the held path (report and developer view).
  int CornerCount() const;
  float TotalLen() const;

  std::string_view TypeName() const override { return "NavModule"; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  // With the navigation mesh shown (F1): the current path and the trail.
  void OnEnable() override;
  void OnDisable() override;

 private:
  int overlay_ = 0;
  bool Delayed() const;
  LevelState State() const;
  float TeamSpeed() const;
  RescueTeam* Team() const;
  Rescuer* Leader() const;
  Rescuer* Follower() const;
  void TakeTeam();
  // The follower's then the leader's position (false without both).
  bool TeamSeed(Vec3 (&seed)[2]) const;
  void FollowFingerSearch();
  // The first reachable goal of the forward or back order from the leader
  // (-1: none); nothing while delayed or without goals, finder or leader.
  std::optional<int> QueryGoals(bool back);
  // The helicopter's goal onto the road within heliRoadReach, when the
  // spot itself lies off it.
  void PullHeliGoalOntoRoad(GoalModule& goals);
  // Path query length from `from` to `to` (the previous length when incomplete).
  float LegLen(const Vec3& from, const Vec3& to);
  void MoveTeamTo(const Vec3& pos);
  Task BackRepath();
  ICaveGate* TeamCave() const;
  IRaftDock* TeamRaft() const;
  void ReactToRaft();
  void ShowPraise();
};

}  // namespace ri
