#pragma once
// The movement of a walker that hunts over the painted road (beasts are
// built on it). Twice a second it asks its owner for targets, most wanted
// first, and walks at run speed to the first one it can reach completely;
// when nothing but its current wander point can be reached it walks there
// at walk speed and turns back at each end of its beat. It reports the end
// of each path once.
//
// Rhythm: after Restart() it waits 0.4 s, then queries on the first frame
// canFindPath allows, then every 0.5 s, and at once after reaching a wander
// point. While canFindPath is false it neither queries nor moves.
//
// An agent with neither targets nor wander points is bad data: it is logged
// once and the agent stands where it is.
#include <functional>
#include <string>
#include <vector>

#include "navigation/PathFinder.h"
#include "platform/data/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ri {

class PathFinderAgent : public Component {
 public:
  enum class State : int { idle = 0, run = 1 };

  static constexpr float kDefaultWalkSpeed = 2.0f;   // units per second
  static constexpr float kDefaultRunSpeed = 10.5f;   // units per second
  static constexpr float kQueryPeriod = 0.5f;        // seconds between queries
  static constexpr float kStartDelay = 0.4f;         // seconds after Restart before the first query
  static constexpr float kWanderTurnDistance = 0.01f;  // units from a wander point to turn back
  static constexpr float kRearmLength = 0.1f;        // a new path longer than this re-arms the reach callback
  // Logged once when a query has neither targets nor wander points.
  static constexpr const char* kNoTargetsError = "PathFinderAgent has neither targets nor wander points: ";

  float walkSpeed = kDefaultWalkSpeed;  // toward a wander point
  float runSpeed = kDefaultRunSpeed;    // toward a real target
  Ref<PathFinder> pathFinder;           // made when created
  ObjRef wanderPosObj0, wanderPosObj1;  // ends of the wander beat; either may be absent
  int wanderDir = 1;                    // -1: wanderPosObj0 is current, else wanderPosObj1
  float moveDis = 0.0f;                 // walked along the current path (units)
  float findPathTick = 0.0f;            // seconds since the last query
  bool canFindPath = false;             // set by the owner every frame
  bool delayCanFindPath = false;        // false for 0.4 s after each restart
  // Handed to the owner to fill; after a query it holds the live targets
  // (then the wander point), which pathFinder->targetIdx indexes.
  std::vector<ObjRef> targetList;
  // Appends the current targets, most wanted first.
  std::function<void(std::vector<ObjRef>&)> onRequestTargets;
  State state = State::idle;
  bool isReachGoal = false;             // the end of the current path was reached
  std::function<void()> onReachGoal;    // once per path
  // Where the wander markers are parented; none: the hazard container's
  // parent when there is one, else the scene root.
  ObjRef markerParent;

  // Walk and run speed from a template's editor-set values ("walkSpeed",
  // "runSpeed"); missing values keep 2 and 10.5.
  void ReadSpeeds(const Json& templateValues);

  void Restart();
  void SetWanderPos(const Vec3& pos0, const Vec3& pos1);
  void RemoveWanderPos();
  bool HasWanderPos() const;
  // One query, at once.
  void FindPath();

  std::string_view TypeName() const override { return "PathFinderAgent"; }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  Task DelayCanFindPath();
  // Places the agent moveDis along its path; true at the path's end.
  bool RefreshPos();
  GameObject* CurrentWanderPos() const;
  std::vector<Vec3> targetPos_;
  bool loggedNoTargets_ = false;
  SeqHandle delaySeq_;
};

}  // namespace ri
