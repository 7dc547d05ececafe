/*
 * Turns game milestones into progression and design events for the one service pointer that the
 * static methods share. The stage methods go through Progression and the hint and treasure methods
 * through Design; both call CheckInit first, which logs but does not stop the event.
 * SendTreasureEventOnce puts the record in front of the treasure methods, so a repeat is dropped
 * before any text is built.
 */
#include "services/AnalyticsManager.h"

#include <cstdlib>

#include <fmt/format.h>

#include "core/G.h"
#include "platform/core/Log.h"

namespace ri {

void AnalyticsManager::Keys::Read(const JsonReader& r) {
  r.Read("gameKey", gameKey);
  r.Read("secretKey", secretKey);
}

void AnalyticsManager::OnCreate() {
  log::Debug("AnalyticsManager: initialising the analytics service");
  // SetService has to run before the component is created: this is where the keys are passed on,
  // and _isInited becomes true with or without a service.
  if (service_) service_->Init(keys_.gameKey, keys_.secretKey);
  _isInited = true;
}

void AnalyticsManager::OnDestroyed() { _isInited = false; }

void AnalyticsManager::CheckInit() {
  if (!_isInited)
    log::Error("AnalyticsManager is not initialised: send analytics events only after the AnalyticsManager "
               "component has been created");
}

std::string AnalyticsManager::StageText(int stageNumber) {
  // The width covers the digits alone, so -5 gives "-005", where a plain {:03} would count the
  // sign and give "-05". Widening before the negation keeps the smallest int from overflowing.
  if (stageNumber < 0) return fmt::format("-{:03}", -int64_t(stageNumber));
  return fmt::format("{:03}", stageNumber);
}

void AnalyticsManager::Progression(ProgressionStatus status, int stageNumber) {
  CheckInit();
  if (service_) service_->AddProgressionEvent(status, "All", StageText(stageNumber), "Level_Progress");
}

void AnalyticsManager::Design(const std::string& eventId) {
  CheckInit();
  if (service_) service_->AddDesignEvent(eventId);
}

void AnalyticsManager::SendEventOnStageStart(int n) { Progression(ProgressionStatus::start, n); }
void AnalyticsManager::SendEventOnStageClear(int n) { Progression(ProgressionStatus::complete, n); }
void AnalyticsManager::SendEventOnStageFail(int n) { Progression(ProgressionStatus::fail, n); }
void AnalyticsManager::SendEventOnHintStart(int n) { Design(fmt::format("hint:{}", n)); }

void AnalyticsManager::SendEventOnTreasureChance(int n) {
  log::DebugF("AnalyticsManager: treasure chance at level {}", n);
  Design("Treasure:" + StageText(n));
}

void AnalyticsManager::SendEventOnTreasureGetKeys(int n) {
  log::DebugF("AnalyticsManager: treasure get keys at level {}", n);
  Design("Treasure_Get:" + StageText(n));
}

void AnalyticsManager::SendEventOnTreasureNoThanks(int n) {
  log::DebugF("AnalyticsManager: treasure no thanks at level {}", n);
  Design("Treasure_No:" + StageText(n));
}

bool AnalyticsManager::SendTreasureEventOnce(Record::TreasureEvent event, int levelIdx) {
  // Marking tests and stores in one call, so the answer has to be used here: asking again with the
  // same index gives false.
  if (!G::record || !G::record->MarkTreasureEvent(event, levelIdx)) return false;
  switch (event) {
    case Record::TreasureEvent::chance: SendEventOnTreasureChance(levelIdx); break;
    case Record::TreasureEvent::getKeys: SendEventOnTreasureGetKeys(levelIdx); break;
    case Record::TreasureEvent::noThanks: SendEventOnTreasureNoThanks(levelIdx); break;
  }
  return true;
}

}  // namespace ri
