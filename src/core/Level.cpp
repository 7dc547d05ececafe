#include "core/Level.h"

#include "platform/core/Device.h"

#include "core/G.h"
#include "core/LevelManager.h"
#include "core/LoadingRecorder.h"
#include "core/LoadingScreen.h"
#include "core/SceneSwiftUI.h"
#include "level/LevelJata.h"
#include "level/LevelJson.h"
#include "level/OceanGroup.h"
#include "meta/Record.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "terrain/FarmGroup.h"

namespace ri {

namespace {
template <class F, class... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}
}  // namespace

void Level::OnCreate() {
  G::level = this;
  Call(hooks.createModules, *this);
}

void Level::OnDestroyed() {
  if (G::level == Ref<Level>(this)) G::level.Reset();
}

int Level::LevelIdx() const { return G::levelManager ? G::levelManager->GetCurrentLevelIdx() : 0; }

bool Level::OnPhone() const { return Device::OnPhone(); }

double Level::Now() const { return GetWorld().GetClock().time; }

void Level::SetJata(const LevelJata& jata) {
  tutorID = jata.tutorID;
  weight = jata.weight;
  mode = jata.cameraFollow == 2 ? Mode::longStage : Mode::normal;
  Call(hooks.setOpening, mode == Mode::longStage, jata.helpMePos, jata.helpMeDirH, jata.helpMeDirV);
}

void Level::FromJson(const LevelJson& json) {
  tutorID = json.tutorID;
  weight = json.weight;
  mode = json.levelMode == 2 ? Mode::longStage : Mode::normal;
  Call(hooks.setOpening, mode == Mode::longStage, json.helpMePos, 0, 0);
}

void Level::OnLevelLoadDone(bool startAsNew) {
  LoadingRecorder::Add("LevelLoadDone", LoadingRecordType::stamp, LoadingRecorder::kGreen);
  GameStart(startAsNew);
}

void Level::GameStart(bool startAsNew) {
  StopAllSequences();
  if (startAsNew) retryCount = 0;
  delayStart = true;
  isGameWin = false;
  isGameLose = false;
  state = LevelState::rescue;

  Call(hooks.startModules, startAsNew);
  if (G::record) G::record->ClearLevelMoney();
  Call(hooks.refreshMoney);

  Call(hooks.resetCamera, mode == Mode::longStage);
  if (FarmGroup* g = farmGroup.Get()) {
    if (OceanGroup* ocean = oceanGroup.Get()) {
      ocean->SetSize(g->quadScale * float(g->quadNumX), g->quadScale * float(g->quadNumY));
    }
  }
  if (const int idx = LevelIdx(); idx > 0) Call(hooks.stageStart, idx);
  Call(hooks.playOpening);
  if (LoadingScreen::Instance()) StartSequence(HideLoading());
  StartSequence(DelayStart());
}

Task Level::DelayStart() {
  co_await WaitSeconds{kDelayStartTime};
  delayStart = false;
}

Task Level::HideLoading() {
  LoadingScreen::SetProgress("Final", 1);
  while (!LoadingScreen::IsReachTargetOrGone()) co_await WaitFrame{};
  LoadingScreen::Hide();
  LoadingRecorder::Add("HideBlackScreen", LoadingRecordType::stamp, LoadingRecorder::kGreen);
  LoadingRecorder::End();
}

void Level::OnFrame() {
  if (delayStart) return;
  if (state == LevelState::back || state == LevelState::leave) {
    Call(hooks.addCameraShift, kCameraShiftRate * GetWorld().GetClock().dt);
  }
  Call(hooks.refreshMoveDis);
}

void Level::OnReachSuffer() {
  Call(hooks.showReachCrackers);
  state = LevelState::pick;
}

void Level::PickUpSufferer() {
  Call(hooks.pickSufferer);
  StartSequence(PickStep());
}

Task Level::PickStep() {
  co_await WaitSeconds{kPickStepTime};
  Call(hooks.navPickUpSufferer);
  state = LevelState::back;
  Call(hooks.cameraToFingerTarget);
}

void Level::BackToHelicopter() {
  state = LevelState::leave;
  StartSequence(LeaveStep());
}

Task Level::LeaveStep() {
  co_await WaitSeconds{kLeaveStepTime};
  Call(hooks.departHelicopter);
  GameWin();
}

std::string_view Level::AttributionEventOf(int levelIdx) {
  switch (levelIdx) {
    case 10: return "stage10_complete";
    case 30: return "stage30_complete";
    case 50: return "stage50_complete";
    case 70: return "stage70_complete";
    case 100: return "stage100_complete";
    default: return {};
  }
}

bool Level::ShouldShowInterstitial(int levelIdx, int keyCount, double lastRewardADTime, double now, bool onPhone) {
  if (!onPhone) return false;
  if (levelIdx < 2 || levelIdx % 2 != 0) return false;
  if (keyCount > kInterstitialMaxKeys) return false;
  return lastRewardADTime < 0 || now - lastRewardADTime > double(kInterstitialAfterRewardTime);
}

void Level::GameWin() {
  if (isGameWin || isGameLose) return;
  isGameWin = true;
  const int idx = LevelIdx();
  if (idx > 0) Call(hooks.stageClear, idx);
  if (OnPhone()) {
    if (idx == kReviewLevelIdx && !(G::record && G::record->hasReviewed)) {
      Call(hooks.showReview, [](bool reviewed) {
        if (G::record) G::record->SetHasReviewed(reviewed);
      });
    }
    if (const std::string_view ev = AttributionEventOf(idx); !ev.empty()) Call(hooks.attributionEvent, ev);
  }
  StartSequence(WinBreak());
}

Task Level::WinBreak() {
  co_await WaitSeconds{kWinPageDelay};
  const int idx = LevelIdx();
  const bool saleShown = hooks.trySale && hooks.trySale(idx);
  if (!saleShown) {
    const int keys = G::record ? G::record->keyCount() : 0;
    if (ShouldShowInterstitial(idx, keys, lastRewardADTime, Now(), OnPhone())) Call(hooks.showInterstitial);
  }
  co_await WaitSeconds{kCompletePageDelay};
  Call(hooks.showCompletePage);
}

void Level::GameLose(bool stretcherDead) {
  if (isGameLose || isGameWin) return;
  Call(hooks.killTeam, stretcherDead, kDeadWalkSpeed);
  isGameLose = true;
  StartSequence(LoseAndRetry());
  if (const int idx = LevelIdx(); idx > 0) Call(hooks.stageFail, idx);
}

Task Level::LoseAndRetry() {
  SceneSwiftUI* f = fader.Get();
  if (!f) f = GetWorld().FindComponent<SceneSwiftUI>();
  if (f) f->FadeOutFadeIn(kLoseFadeOut, kLoseFadeIn);
  co_await WaitSeconds{kRetryDelay};
  ++retryCount;
  // The rebuild ends in GameStart(false), which stops this sequence; nothing
  // may follow it here.
  if (hooks.rebuildLevel) {
    hooks.rebuildLevel();
  } else if (G::levelManager) {
    G::levelManager->GotoListIdx(G::levelManager->currListIdx, false);
  }
}

void Level::NextLevel() {
  if (G::record) G::record->AddLevelDCToGameDC();
  Call(hooks.refreshMoney);
  retryCount = 0;
  if (LevelManager* lm = G::levelManager) {
    if (lm->IsNeedRestartFromLevel1()) {
      lm->GotoLevelIdx(1, true);
    } else {
      lm->NextLevel();
    }
  }
}

void Level::RecordLastRewardADTime() { lastRewardADTime = Now(); }

}  // namespace ri
