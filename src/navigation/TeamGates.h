#pragma once
// What the team navigation asks of the two kinds of crossing the leader can
// stand in: a cave opening (the team walks in and comes out at the other
// opening) and a raft (the team boards it and is sailed across). The cave
// and raft components implement these; the rescue team holds the one whose
// trigger the leader stands in (RescueTeam::cave, RescueTeam::raft).
#include "platform/core/MathUtil.h"

namespace ri {

class RescueTeam;

class ICaveGate {
 public:
  virtual ~ICaveGate() = default;
  // Entered on the way to the sufferer (true) or on the way back (false).
  virtual bool IsForward() const = 0;
  // Where the team comes out: the other opening's position.
  virtual Vec3 OtherPos() const = 0;
  // Its goal priority: of a pair, the higher one is the entry on the way back.
  virtual float CavePriority() const = 0;
};

class IRaftDock {
 public:
  enum class State : int { idle = 0, ready = 1, sailing = 2 };
  virtual ~IRaftDock() = default;
  virtual State RaftState() const = 0;
  // The team has stepped on: the raft gets ready to sail.
  virtual void OnBoard() = 0;
  // The raft sails the team across.
  virtual void Sail(RescueTeam& team) = 0;
  // Its two piers' goals: goal 0 on the helicopter's side, goal 1 on the sufferer's.
  virtual Vec3 Goal0Pos() const = 0;
  virtual Vec3 Goal1Pos() const = 0;
};

}  // namespace ri
