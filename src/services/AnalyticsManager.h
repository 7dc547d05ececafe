#pragma once
// The game's wrapper over the analytics service: level progression (start,
// complete, fail of every level) and a few design events (hint used,
// treasure-room choices). The component is created at start-up; creating it
// starts the service. The static operations hand events to the service
// that was set with SetService and do nothing without one; an event sent
// before the component was created logs an error and is still handed on.
//
// Event texts (the level number n formatted by StageText, "{0:000}":
// at least three digits, zero-padded):
//   progression start / complete / fail: "All", StageText(n), "Level_Progress"
//   design: "hint:n" (not padded), "Treasure:" / "Treasure_Get:" /
//   "Treasure_No:" + StageText(n)
#include <string>

#include "meta/record/Record.h"
#include "platform/data/JsonRead.h"
#include "platform/scene/Component.h"
#include "platform/services/AnalyticsService.h"

namespace ri {

class AnalyticsManager : public Component {
 public:
  // The service's keys (data/Services.json, "analytics"); never logged.
  struct Keys {
    std::string gameKey;
    std::string secretKey;
    void Read(const JsonReader& r);
  };

  explicit AnalyticsManager(Keys keys) : keys_(std::move(keys)) {}
  std::string_view TypeName() const override { return "AnalyticsManager"; }

  // The service every event goes to (outlives its use; null: none).
  static void SetService(AnalyticsService* service) { service_ = service; }
  static bool IsInited() { return _isInited; }
  // Logs an error when the component has not been created yet.
  static void CheckInit();

  static void SendEventOnStageStart(int stageNumber);
  static void SendEventOnStageClear(int stageNumber);
  static void SendEventOnStageFail(int stageNumber);
  static void SendEventOnHintStart(int stageNumber);
  static void SendEventOnTreasureChance(int stageNumber);
  static void SendEventOnTreasureGetKeys(int stageNumber);
  static void SendEventOnTreasureNoThanks(int stageNumber);
  // A treasure event at most once per level index: sent (true) only when the
  // record has not yet counted it for this or a later level index; the
  // record then stores the index. Without a record nothing is sent.
  static bool SendTreasureEventOnce(Record::TreasureEvent event, int levelIdx);

  // "{0:000}": 7 -> "007", 123 -> "123", 1234 -> "1234", -5 -> "-005".
  static std::string StageText(int stageNumber);

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  static void Progression(ProgressionStatus status, int stageNumber);
  static void Design(const std::string& eventId);

  static inline bool _isInited = false;
  static inline AnalyticsService* service_ = nullptr;
  Keys keys_;
};

}  // namespace ri
