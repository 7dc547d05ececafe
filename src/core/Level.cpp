/*
 * Runs one level from its start to a win or a loss. GameStart resets the actors, UI, camera and
 * sea; the state then goes from rescue to pick, back and leave as the team reaches the sufferer,
 * picks them up and returns to the helicopter. Timed steps are sequences, and GameStart stops
 * those still running from the former attempt. A win is saved at once and leads to the complete
 * page, while a loss leads to Retry, which rebuilds the level. Other modules are reached through G
 * and may be absent, so they are looked up and checked at each use.
 */
#include "core/Level.h"

#include <algorithm>

#include "platform/core/Device.h"

#include "actors/GoalModule.h"
#include "actors/Helicopter.h"
#include "actors/RescueTeam.h"
#include "actors/Stretcher.h"
#include "actors/Sufferer.h"
#include "core/DeathLog.h"
#include "core/G.h"
#include "core/LevelManager.h"
#include "core/LoadingRecorder.h"
#include "core/LoadingScreen.h"
#include "services/SceneSwiftUI.h"
#include "level/records/LevelJata.h"
#include "level/records/LevelJson.h"
#include "level/LevelMaker.h"
#include "level/OceanGroup.h"
#include "level/Theme.h"
#include "meta/record/Record.h"
#include "navigation/NavModule.h"
#include "navigation/CameraFollower.h"
#include "navigation/RehearsalModule.h"
#include "navigation/TeamObjects.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "terrain/FarmGroup.h"
#include "terrain/FarmLayer.h"
#include "terrain/FarmPaint.h"
#include "navigation/PaintModule.h"

namespace ri {

namespace {
template <class F, class... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}
}  // namespace

// Gives 0 when there is no level manager; the callers that report to the services skip anything
// not above 0.
int Level::LevelIdx() const { return G::levelManager ? G::levelManager->GetCurrentLevelIdx() : 0; }

bool Level::OnPhone() const { return Device::OnPhone(); }

double Level::Now() const { return GetWorld().GetClock().time; }

// A cameraFollow of 2 makes a long stage and any other value a normal one. The opening is kept
// here and also passed on to the rehearsal module if there is one.
void Level::SetJata(const LevelJata& jata) {
  tutorID = jata.tutorID;
  weight = jata.weight;
  hintRoad = jata.hintRoad;
  mode = jata.cameraFollow == 2 ? Mode::longStage : Mode::normal;
  opening = {mode == Mode::longStage, jata.helpMePos, jata.helpMeDirH, jata.helpMeDirV};
  if (RehearsalModule* r = G::rehearsal.Get()) r->SetJata(opening);
}

void Level::FromJson(const LevelJson& json) {
  tutorID = json.tutorID;
  weight = json.weight;
  // The hint road is not taken from the JSON record, so the former level's road must not stay
  // behind.
  hintRoad.clear();
  mode = json.levelMode == 2 ? Mode::longStage : Mode::normal;
  // A JSON level keeps the help sign's current directions.
  opening = {mode == Mode::longStage, json.helpMePos, opening.helpMeDirH, opening.helpMeDirV};
  if (RehearsalModule* r = G::rehearsal.Get()) r->SetJata(opening);
}

// Writes 2 or 0 for the mode, which FromJson reads back as long or normal. Without a theme the
// number written is 0.
void Level::ToJson(LevelJson& out) const {
  out.theme = G::theme ? int(G::theme->info.type) : 0;
  out.tutorID = tutorID;
  out.weight = weight;
  out.levelMode = mode == Mode::longStage ? 2 : 0;
  out.helpMePos = opening.helpMePos;
}

void Level::RefreshMoney() {
  if (LevelUi* ui = G::levelUi.Get()) ui->RefreshMoney();
}

// Painting stops as soon as the sufferer is reached, because OnReachSuffer leaves the rescue
// state.
bool Level::CanPaint() const { return state == LevelState::rescue && !delayStart && !isGameWin && !isGameLose; }

void Level::OnLevelLoadDone(bool startAsNew) {
  LoadingRecorder::Add("LevelLoadDone", LoadingRecordType::stamp, LoadingRecorder::kGreen);
  GameStart(startAsNew);
}

// Starts an attempt. With startAsNew the retry count and the death log begin afresh; a retry
// passes false and keeps both.
void Level::GameStart(bool startAsNew) {
  // Has to come first: a win break or retry left over from the former attempt would otherwise act
  // on this one. The sequences this attempt needs are started below.
  StopAllSequences();
  if (startAsNew) {
    retryCount = 0;
    DeathLog::Clear();  // the report keeps the deaths of the level being played
  }
  delayStart = true;
  isGameWin = false;
  isGameLose = false;
  state = LevelState::rescue;
  // -1 marks a moment that has not come yet.
  pickUpAt = wonAt = -1;

  StartModules(startAsNew);
  if (PaintModule* paint = G::paint.Get()) paint->GameStart();
  if (RehearsalModule* r = G::rehearsal.Get()) r->GameStart();
  if (LevelUi* ui = G::levelUi.Get()) ui->GameStart(startAsNew);
  // The level money is cleared before the refresh, so the display does not show the former
  // attempt's amount.
  if (G::record) G::record->ClearLevelMoney();
  RefreshMoney();
  FarmGroup* g = farmGroup.Get();
  if (g) {
    for (const Ref<FarmLayer>& r : g->originLayers)
      if (FarmLayer* l = r.Get())
        if (FarmPaint* p = l->Object().GetComponent<FarmPaint>()) p->Restart();
  }

  if (g) g->ShowFakePlane(mode == Mode::longStage);
  if (CameraFollower* cam = G::camera.Get()) {
    cam->shiftValue = 0;
    cam->pattern = CameraFollower::Pattern::target_rescuer;
    // Taken after StartModules has restarted the team, so the camera gets the objects of this
    // attempt.
    const TeamObjects team = CurrentTeamObjects();
    cam->targetObj0 = team.rescuer0;
    cam->targetObj1 = team.rescuer1;
  }
  if (g) {
    if (OceanGroup* ocean = oceanGroup.Get()) {
      // Finds the lowest layer with the count held in range: 3 layers give index 2, and a count of
      // 0 still gives index 0. The sea is then placed a fixed distance below it.
      const float lowest = g->Terrain().LayerY(std::clamp(g->layerCount, 1, FarmGroup::maxLayerCount) - 1);
      ocean->Object().SetPosition({0, lowest - seaBelowLowestLayer, 0});
      ocean->SetSize(g->quadScale * float(g->quadNumX), g->quadScale * float(g->quadNumY));
    }
  }
  if (const int idx = LevelIdx(); idx > 0) G::services->StageStart(idx);
  // Comes after the camera's pattern and targets are set above, so those defaults cannot overwrite
  // what the opening does.
  if (RehearsalModule* r = G::rehearsal.Get()) r->PlayOpeningCam();
  if (LoadingScreen::Instance()) StartSequence(HideLoading());
  StartSequence(DelayStart());
}

// Until this wait ends, CanPaint refuses and OnFrame does nothing.
Task Level::DelayStart() {
  co_await WaitSeconds{kDelayStartTime};
  delayStart = false;
}

// Reports the last phase, then lets the bar catch up before the screen goes. A screen that is
// already gone also ends the wait.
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
    // Scaling by the frame's time makes the shift grow at the same rate whatever the frame rate.
    if (CameraFollower* cam = G::camera.Get()) cam->shiftValue += kCameraShiftRate * GetWorld().GetClock().dt;
  }
  if (NavModule* nav = G::nav.Get()) nav->RefreshMoveDis();
}

// Looked up through the level maker on each call and not stored, so a rebuilt level cannot leave
// an old pointer here. Null when the maker, the object or the component is missing.
Sufferer* Level::TheSufferer() const {
  const LevelMaker* m = G::levelMaker.Get();
  GameObject* o = m ? m->sufferer.Get() : nullptr;
  return o ? o->GetComponent<Sufferer>() : nullptr;
}

Helicopter* Level::TheHelicopter() const {
  const LevelMaker* m = G::levelMaker.Get();
  GameObject* o = m ? m->helicopter.Get() : nullptr;
  return o ? o->GetComponent<Helicopter>() : nullptr;
}

// The actors restart before the goals and the navigation, because the goals take the leader and
// the rescuer positions from the restarted team.
void Level::StartModules(bool startAsNew) {
  Sufferer* suff = TheSufferer();
  if (suff) {
    // LeaveStep hides the sufferer at the end of a rescue, so a restart has to bring the object
    // back first.
    suff->Object().SetActive(true);
    suff->Restart();
  }
  if (Helicopter* h = TheHelicopter()) h->Restart();
  RescueTeam* team = G::team.Get();
  if (team) {
    team->Restart(startAsNew);
    if (Stretcher* s = team->stretcher.Get()) s->sufferer = suff;
  }
  if (GoalModule* goals = G::goals.Get()) {
    goals->FollowActors(team ? team->Leader() : nullptr, suff ? &suff->Object() : nullptr);
    if (team) {
      goals->rescuer0 = team->rescuer0Pos;
      goals->rescuer1 = team->rescuer1Pos;
    }
  }
  if (NavModule* nav = G::nav.Get()) {
    // Long stages follow the finger (the opening rehearsal sets the same
    // when it ends).
    nav->mode = mode == Mode::longStage ? NavModule::Mode::followFinger : NavModule::Mode::shortest;
    nav->GameStart();
  }
}

void Level::OnReachSuffer() {
  if (LevelUi* ui = G::levelUi.Get()) ui->OnReachSufferer();
  state = LevelState::pick;
}

// The actors react at once, but the state stays at pick until PickStep's wait is over and the way
// back begins.
void Level::PickUpSufferer() {
  pickUpAt = Now();
  if (Sufferer* s = TheSufferer()) s->OnPick();
  if (RescueTeam* t = G::team.Get()) t->OnPickUpSufferer();
  StartSequence(PickStep());
}

Task Level::PickStep() {
  co_await WaitSeconds{kPickStepTime};
  if (NavModule* nav = G::nav.Get()) nav->OnPickUpSufferer();
  state = LevelState::back;
  // A long stage's camera leaves the finger and follows the team home.
  CameraFollower* cam = G::camera.Get();
  // Applies only while the camera still follows the finger; another pattern is left as it is.
  if (cam && cam->pattern == CameraFollower::Pattern::finger) {
    cam->targetPos = cam->fingerObj0;
    cam->pattern = CameraFollower::Pattern::finger_target_rescuer;
    if (FarmGroup* g = farmGroup.Get()) g->ShowFakePlane(true);
  }
}

void Level::BackToHelicopter() {
  state = LevelState::leave;
  StartSequence(LeaveStep());
}

Task Level::LeaveStep() {
  co_await WaitSeconds{kLeaveStepTime};
  // Everyone boards: the team and the sufferer are hidden, the helicopter takes off.
  if (RescueTeam* t = G::team.Get()) t->Hide();
  if (Sufferer* s = TheSufferer()) s->Object().SetActive(false);
  if (Helicopter* h = TheHelicopter()) h->Fly();
  // Comes after the take-off has begun. GameWin does nothing if the attempt was already lost.
  GameWin();
}

// Other levels give an empty view, which the caller takes as no event to send.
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

// Uses nothing but its arguments. Levels 2, 4 and 6 qualify while 1 and 3 do not; too many keys or
// a recent reward ad also rule it out. A negative ad time means there is no wait to respect.
bool Level::ShouldShowInterstitial(int levelIdx, int keyCount, double lastRewardADTime, double now, bool onPhone) {
  if (!onPhone) return false;
  if (levelIdx < 2 || levelIdx % 2 != 0) return false;
  if (keyCount > kInterstitialMaxKeys) return false;
  return lastRewardADTime < 0 || now - lastRewardADTime > double(kInterstitialAfterRewardTime);
}

// The first result stands: this check and the matching one in GameLose keep an attempt from being
// both won and lost, or won twice.
void Level::GameWin() {
  if (isGameWin || isGameLose) return;
  isGameWin = true;
  wonAt = Now();
  SaveWin();
  const int idx = LevelIdx();
  if (idx > 0) G::services->StageClear(idx);
  if (OnPhone()) {
    if (idx == kReviewLevelIdx && !(G::record && G::record->hasReviewed)) {
      // One modal at a time: the win break waits for the answer.
      reviewOpen_ = std::make_shared<bool>(true);
      // The callback holds its own share of the flag, so an answer that comes after the level has
      // dropped reviewOpen_ still writes to live memory.
      G::services->ShowReview([open = reviewOpen_](bool reviewed) {
        *open = false;
        if (G::record) G::record->SetHasReviewed(reviewed);
      });
    }
    if (const std::string_view ev = AttributionEventOf(idx); !ev.empty()) G::services->AttributionEvent(ev);
  }
  StartSequence(WinBreak());
}

void Level::SaveWin() {
  // Saved at the win, not when the complete page is left: the money picked
  // up and the next level are kept by a game closed on that page, and both
  // go in one transaction so neither is kept without the other.
  MyPrefs::Batch batch;
  if (G::record) G::record->BankLevelMoney(batch);
  // The next level is saved only when this one was entered through the catalogue with a positive
  // index; a level started another way leaves the saved progress alone.
  if (LevelManager* lm = G::levelManager; lm && lm->hasGotoLevel && lm->currLevelIdx > 0) lm->PreSaveNextLevelIdx(batch);
  MyPrefs::Write(batch);
}

Task Level::WinBreak() {
  co_await WaitSeconds{kWinPageDelay};
  // The review prompt first: the sale or the interstitial comes once it is
  // answered, so no two modals are ever up at once.
  while (reviewOpen_ && *reviewOpen_) co_await WaitFrame{};
  // Cleared so that a later win without a prompt does not find an old flag.
  reviewOpen_.reset();
  const int idx = LevelIdx();
  LevelUi* saleUi = G::levelUi.Get();
  // A sale takes the interstitial's place, so at most one of them is shown per win.
  const bool saleShown = saleUi && saleUi->OfferSale(idx);
  if (!saleShown) {
    const int keys = G::record ? G::record->keyCount() : 0;
    if (ShouldShowInterstitial(idx, keys, lastRewardADTime, Now(), OnPhone())) G::services->ShowInterstitial();
  }
  co_await WaitSeconds{kCompletePageDelay};
  // Looked up again after the wait, since the pointer from before it may no longer be valid.
  if (LevelUi* ui = G::levelUi.Get()) ui->OnLevelComplete();
}

// Stops the team and starts the timed retry. The call is ignored once the attempt has a result.
void Level::GameLose(bool stretcherDead) {
  if (isGameLose || isGameWin) return;
  isGameLose = true;
  lostAt = Now();
  if (RescueTeam* t = G::team.Get()) t->Kill(stretcherDead, kDeadWalkSpeed);
  StartSequence(LoseAndRetry());
  if (LevelUi* ui = G::levelUi.Get()) ui->OnLevelLost();
  if (const int idx = LevelIdx(); idx > 0) G::services->StageFail(idx);
}

Task Level::LoseAndRetry() {
  SceneSwiftUI* f = fader.Get();
  // Without an assigned fader the world is searched for one; with none at all the retry still
  // happens, just without the fade.
  if (!f) f = GetWorld().FindComponent<SceneSwiftUI>();
  if (f) f->FadeOutFadeIn(kLoseFadeOut, kLoseFadeIn);
  co_await WaitSeconds{kRetryDelay};
  // The rebuild ends in GameStart(false), which stops this sequence; nothing
  // may follow it here.
  Retry();
}

// The count goes up before the rebuild, and the false passed on makes GameStart keep it.
void Level::Retry() {
  ++retryCount;
  // The builder rebuilds the level from the source it was started from (a
  // table entry, a level file, --file or --json alike); without one the
  // catalogue starts its current entry again.
  if (LevelMaker* maker = G::levelMaker.Get(); maker && maker->HasSource()) {
    maker->Rebuild(false);
  } else if (G::levelManager) {
    G::levelManager->GotoListIdx(G::levelManager->currListIdx, false);
  }
}

void Level::NextLevel() {
  // Has to come before the move to another level, whose GameStart clears the level money.
  if (G::record) G::record->AddLevelDCToGameDC();
  RefreshMoney();
  retryCount = 0;
  if (LevelManager* lm = G::levelManager) {
    // When the manager asks for a restart, play goes back to level 1 as a new level instead of
    // moving on.
    if (lm->IsNeedRestartFromLevel1()) {
      lm->GotoLevelIdx(1, true);
    } else {
      lm->NextLevel();
    }
  }
}

void Level::RecordLastRewardADTime() { lastRewardADTime = Now(); }

// Without a record there are no chosen skins and nothing changes; a missing team or helicopter is
// passed over.
void Level::DressSkins() {
  const Record* rec = G::record;
  if (!rec) return;
  if (RescueTeam* t = G::team.Get()) t->SetSkin(rec->rescuerSkin);
  if (Helicopter* h = TheHelicopter()) h->SetSkin(rec->heliSkin);
}

void Level::PreSaveNextLevel() {
  if (G::levelManager) G::levelManager->PreSaveNextLevelIdx();
}

// Without a level manager the catalogue fields keep their defaults, and the name is filled in only
// when the maker has a source.
LevelCommands::Facts Level::LevelFacts() const {
  Facts f;
  if (const LevelManager* lm = G::levelManager) {
    f.hasCatalogue = true;
    f.levelIdx = lm->GetCurrentLevelIdx();
    f.levelCount = lm->LevelCount();
    f.restartsFromLevel1 = lm->IsNeedRestartFromLevel1();
  }
  if (const LevelMaker* maker = G::levelMaker.Get(); maker && maker->Source()) f.levelName = maker->Source()->name;
  f.tutorID = tutorID;
  f.retryCount = retryCount;
  return f;
}

// Refused after a win, since the win is already saved and its break leads to the complete page.
// After a loss it simply retries sooner than the timed sequence.
void Level::RetryLevel() {
  if (isGameWin) return;
  Retry();
}

}  // namespace ri
