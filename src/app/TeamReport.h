#pragma once
// The rescue's part of the run report and its trace: where the team is, what
// the navigation holds, the goals in forward order, the level money, and the
// times of the pick-up, the win and the losses.
#include <cstdio>
#include <string>

#include "platform/data/Json.h"

namespace ri {

// {"nav", "goals", "money", "pickUpAt", "wonAt", "lostAt", "team"}
// from the level-scene modules (entries absent while a module is unset).
Json RescueReport();

// One trace line per 0.1 s of game time: {"t", "state", "leader",
// "follower", "findGoalIdx", "moveDis"}.
class TeamTrace {
 public:
  static constexpr double kInterval = 0.1;
  ~TeamTrace();
  // False (with `err`) when the file cannot be written.
  bool Open(const std::string& path, std::string* err);
  bool IsOpen() const { return file_ != nullptr; }
  // After each frame: writes the lines due by game time `now`.
  void Sample(double now);

 private:
  void Failed();

  std::FILE* file_ = nullptr;
  std::string path_;
  double next_ = 0.0;
};

}  // namespace ri
