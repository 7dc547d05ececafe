/*
 * Offers a hint from a sliding edge button and restarts the level with it. Refresh decides from
 * the level's facts and the UI state whether the button is in; a press leads to OnHintResult,
 * either directly or through the rewarded video's answer.
 */
#include "meta/SkipButton.h"

#include "core/G.h"
#include "meta/UIManager.h"
#include "platform/core/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "services/AdManager.h"

namespace ri {

void SkipButton::OnCreate() {
  slide_.Set(GetWorld(), UIRect::Of(&Object()), false);
  if (button) button->onClick.Add([this] { OnPress(); });
  SetFingerOn(false);
}

void SkipButton::Refresh() {
  const UIManager* ui = G::ui.Get();
  const LevelCommands* flow = G::Flow();
  const LevelCommands::Facts level = flow ? flow->LevelFacts() : LevelCommands::Facts{};
  // A level without a tutorial offers its winning road instead, when its record has one.
  const bool hasHint = flow && (level.tutorID >= 0 || !flow->HintRoad().empty());
  const bool show =
      ui && !ui->isCoverShow && !ui->EdgeButtonsBlocked() && hasHint && !ui->IsTutorOpen() && !ui->IsTutorShownFree();

  slide_.To(GetWorld(), UIRect::Of(&Object()), show);
  // The finger needs a shown button and at least three retries.
  SetFingerOn(show && flow && level.retryCount > 2);
}

void SkipButton::SetFingerOn(bool on) {
  if (finger) finger->SetActive(on);
}

void SkipButton::OnPress() {
  // One video request at a time: further presses are dropped until OnHintResult clears the flag.
  if (waitingForVideo_) return;
  if (Device::OnPhone() && AdManager::IsRewardedVideoReady()) {
    waitingForVideo_ = true;
    AdManager::SetEventOnRewardedVideoClosed([this](bool granted) { OnHintResult(granted); });
    AdManager::ShowRewardedVideo();
    return;
  }
  // Off a phone, or with no video ready, the hint is given without one.
  OnHintResult(true);
}

void SkipButton::OnHintResult(bool granted) {
  // Cleared before the refusal check, so a declined video leaves the button usable.
  waitingForVideo_ = false;
  if (!granted) return;
  UIManager* ui = G::ui.Get();
  LevelCommands* flow = G::Flow();
  if (!ui || !flow) return;
  ui->OpenTutor();
  SetFingerOn(false);
  G::services->Hint(flow->LevelFacts().levelIdx);
  flow->RecordLastRewardADTime();
  ui->RetryLevel();
}

}  // namespace ri
