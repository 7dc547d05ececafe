/*
 * Stateless forwarding: each call of the services interface goes straight to a static operation of
 * one wrapper, so what happens depends on the state those wrappers hold.
 */
#include "services/LocalGameServices.h"

#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionReporter.h"
#include "services/ReviewManager.h"

namespace ri {

void LocalGameServices::ShowInterstitial() { AdManager::ShowInterstitial(); }
bool LocalGameServices::FullScreenAdShowing() const { return AdManager::IsFullScreenAdShowing(); }
// The index passes unchanged as the stage number: 7 is reported as "007", with no shift to
// counting from 1.
void LocalGameServices::StageStart(int levelIdx) { AnalyticsManager::SendEventOnStageStart(levelIdx); }
void LocalGameServices::StageClear(int levelIdx) { AnalyticsManager::SendEventOnStageClear(levelIdx); }
void LocalGameServices::StageFail(int levelIdx) { AnalyticsManager::SendEventOnStageFail(levelIdx); }
void LocalGameServices::Hint(int levelIdx) { AnalyticsManager::SendEventOnHintStart(levelIdx); }
// Does not go through SendTreasureEventOnce, so repeats for a level are not filtered here.
void LocalGameServices::TreasureChance(int levelIdx) { AnalyticsManager::SendEventOnTreasureChance(levelIdx); }
void LocalGameServices::TreasureGetKeys(int levelIdx) { AnalyticsManager::SendEventOnTreasureGetKeys(levelIdx); }
void LocalGameServices::TreasureNoThanks(int levelIdx) { AnalyticsManager::SendEventOnTreasureNoThanks(levelIdx); }
void LocalGameServices::AttributionEvent(std::string_view event) { AttributionReporter::SendEvent(event); }
// The answer may never come, as when the prompt is left open, so callers must not wait on it.
void LocalGameServices::ShowReview(std::function<void(bool reviewed)> answer) {
  ReviewManager::ShowReivew(std::move(answer));
}

}  // namespace ri
