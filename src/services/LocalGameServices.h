#pragma once
// The game's services interface served by the game's own wrappers: ads
// through AdManager, analytics through AnalyticsManager, attribution
// through AttributionReporter and the review prompt through ReviewManager.
// Each wrapper does nothing when its service is missing.
#include "core/GameServices.h"

namespace ri {

class LocalGameServices final : public GameServices {
 public:
  void ShowInterstitial() override;
  void StageStart(int levelIdx) override;
  void StageClear(int levelIdx) override;
  void StageFail(int levelIdx) override;
  bool FullScreenAdShowing() const override;
  void Hint(int levelIdx) override;
  void TreasureChance(int levelIdx) override;
  void TreasureGetKeys(int levelIdx) override;
  void TreasureNoThanks(int levelIdx) override;
  void AttributionEvent(std::string_view event) override;
  void ShowReview(std::function<void(bool reviewed)> answer) override;
};

}  // namespace ri
