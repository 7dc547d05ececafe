#pragma once
// The run report's game fields (everything but timing) and what the game
// notes for it after every frame: the first attempt's end, the game time at
// which input first reaches the level, and the team's walk trace (sim
// --trace).
#include <string>

#include "app/TeamReport.h"
#include "platform/data/Json.h"

namespace ri {

class ScriptPlayer;
class ServiceStandIns;
class World;

class RunReport {
 public:
  // False (with a message on stderr) when the trace cannot be written.
  bool OpenTrace(const std::string& path);

  // After each frame, once a level is built into the level scene.
  void AfterFrame(const World& w);

  // The first attempt's end in this run ("won" or "lost"; empty while none
  // has ended) and the game time it ended at. A retry after a loss does not
  // change it.
  const std::string& FirstOutcome() const { return firstOutcome_; }
  double FirstOutcomeTime() const { return firstOutcomeTime_; }

  Json Build(World& w, const ScriptPlayer& script, const ServiceStandIns& services, bool dumpGrid) const;

 private:
  std::string firstOutcome_;
  double firstOutcomeTime_ = -1;
  // Game time at which input can first reach the level (-1: not yet).
  double interactiveAt_ = -1;
  TeamTrace trace_;
};

}  // namespace ri
