#pragma once
// The level flow: runs the played level in the level scene, which lives for
// the whole game (G.level, registered by ComposeLevelScene). It starts (and
// restarts) a level once the builder has placed it, keeps the phase of the rescue, and carries out the fixed timed
// sequences of winning and losing (departure, sale or interstitial break,
// completion page, fade and retry, next level).
//
// It decides nothing about when the team reaches a goal or dies: navigation,
// the rescue team and the hazards call OnReachSuffer, PickUpSufferer,
// BackToHelicopter and GameLose.
//
// Level modules are reached through G (an unset entry is a module not built
// yet): painting, the builder, the rehearsal, the camera, the rescue team,
// goals, navigation; the level's sufferer and helicopter through the
// builder's actor slots; the outside world (ads, analytics, attribution,
// review) through G.services; the sale page through the level port's UI side
// (no UI: no sale).
//
// One attempt: opening -> rescue -> pick -> back -> leave -> won. Painting
// changes the island only in rescue, outside the start delay and before the
// attempt is won or lost (CanPaint). A loss can
// come in any phase before the win and ends in a retry of the same level.
// A win or a loss counts once per attempt, and never both: several kills in
// one physics step lose the level once, and a loss after the win (or a win
// after the loss) is ignored. Every start or retry resets the phase to
// rescue and clears both outcomes.
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelUiPort.h"
#include "level/records/ValueRecords.h"
#include "platform/scene/Component.h"

namespace ri {

class FarmGroup;
class Helicopter;
class OceanGroup;
class Sufferer;
class SceneSwiftUI;
struct LevelJata;
struct LevelJson;

enum class LevelState : int { opening = 0, rescue = 1, pick = 2, back = 3, leave = 4 };

// The opening's settings of a level (the camera follows on a long stage,
// help-sign position in canvas units and arrow directions), handed to the
// rehearsal.
struct LevelOpening {
  bool cameraFollow = false;
  Vector2Ser helpMePos{86, -217};
  int helpMeDirH = 1, helpMeDirV = 1;
};

class Level : public Component, public LevelCommands {
 public:
  enum class Mode : int { normal = 0, longStage = 2 };

  // ---- timings (s, game time) ----
  static constexpr float kDelayStartTime = 0.04f;    // start guard after every start
  static constexpr float kPickStepTime = 0.06f;      // pick-up to walking back
  static constexpr float kLeaveStepTime = 0.2f;      // back at the helicopter to take-off
  static constexpr float kWinPageDelay = 1.0f;       // win to the sale / interstitial break
  static constexpr float kCompletePageDelay = 0.2f;  // break to the completion page
  static constexpr float kLoseFadeOut = 0.8f;
  static constexpr float kLoseFadeIn = 0.4f;
  static constexpr float kRetryDelay = 0.8f;         // loss to the retry
  static constexpr float kDeadWalkSpeed = 0.5f;      // rescuers' final walk speed on a loss
  static constexpr float kCameraShiftRate = 2.0f;    // camera shift per second in back / leave
  // Interstitial after a win: at most this many keys held, and at least this
  // long since the last rewarded video ended (s).
  static constexpr int kInterstitialMaxKeys = 2;
  static constexpr float kInterstitialAfterRewardTime = 30.0f;
  static constexpr int kReviewLevelIdx = 16;

  // ---- scene parts (set when the level scene is composed) ----
  Ref<FarmGroup> farmGroup;    // the terrain; places the ocean at every start
  Ref<OceanGroup> oceanGroup;  // the ocean
  // The sea lies this far below the top of the lowest layer in use, so every
  // bank shows a strip of wall above the water (terrain settings).
  float seaBelowLowestLayer = 0.0f;
  // The loss fade; when unset, the world's first SceneSwiftUI is used.
  Ref<SceneSwiftUI> fader;

  // ---- state ----
  Mode mode = Mode::normal;
  bool isGameWin = false;
  bool isGameLose = false;
  LevelState state = LevelState::rescue;
  int retryCount = 0;  // losses since the level was last started as new
  // Game times (s) of this attempt's pick-up and win, and of the last loss
  // (kept over the retry it brings); -1 when none.
  double pickUpAt = -1, wonAt = -1, lostAt = -1;
  // Set for the first moments of every start; per-frame game logic waits
  // while it is set.
  bool delayStart = true;
  int tutorID = -1;
  int weight = 0;
  // The record's hint road (a JSON level has none).
  std::vector<HintStroke> hintRoad;
  // Game time (s) of the last rewarded video; -1 when none yet.
  double lastRewardADTime = -1;
  // The opening's settings of the current level, handed to the rehearsal.
  LevelOpening opening;

  std::string_view TypeName() const override { return "Level"; }

  // ---- interface ----
  // A level's flow settings from its text record (tutorID, weight; mode
  // longStage when cameraFollow is 2, else normal; the opening) or its JSON
  // (levelMode 2: longStage; the help-sign position, directions kept).
  // Called by the builder before the hazards are made, which read `mode`.
  // The theme row is chosen by the builder before the terrain is built.
  void SetJata(const LevelJata& jata);
  void FromJson(const LevelJson& json);
  // The flow's part of a JSON level: theme type (the current row's),
  // tutorID, weight, levelMode, helpMePos.
  void ToJson(LevelJson& out) const;
  // Painting may change the island: phase rescue, not in the start delay,
  // the attempt neither won nor lost.
  bool CanPaint() const;
  // The shown money follows the record (after the level money changed).
  void RefreshMoney();
  // The builder has placed a level: stamp "LevelLoadDone", then GameStart.
  void OnLevelLoadDone(bool startAsNew);
  // Every new level and every retry.
  void GameStart(bool startAsNew);
  void OnReachSuffer();
  void PickUpSufferer();
  void BackToHelicopter();
  // The attempt is won / lost; each counts once per attempt, and not after the other.
  void GameWin();
  // The win's save: the level money and the next level index, one transaction.
  void SaveWin();
  void GameLose(bool stretcherDead);
  // Level money into game money, retry count 0, then the next level as new
  // (level 1 when the loop is complete).
  void NextLevel() override;
  void RecordLastRewardADTime() override;
  void DressSkins() override;
  void PreSaveNextLevel() override;
  // The UI's side of the port (core/LevelUiPort.h): the level index and the
  // tutorial for the HUD, and a retry that is ignored once the level is won.
  Facts LevelFacts() const override;
  const std::vector<HintStroke>& HintRoad() const override { return hintRoad; }
  void RetryLevel() override;
  // One more attempt at the same level: the retry count grows and the level
  // is rebuilt from the source it was started from.
  void Retry();

  // ---- win break decisions ----
  // Attribution event of a won level index ("stage10_complete", ...); empty when none.
  static std::string_view AttributionEventOf(int levelIdx);
  // The interstitial after a win without a sale: even level index >= 2, at
  // most 2 keys, no rewarded video yet or the last one more than 30 s before
  // now, on a phone.
  static bool ShouldShowInterstitial(int levelIdx, int keyCount, double lastRewardADTime, double now,
                                     bool onPhone);

 protected:
  void OnFrame() override;

 private:
  // Start step 4: the sufferer shown and restarted, the helicopter and the
  // team restarted, the goals following their actors, navigation GameStart.
  void StartModules(bool startAsNew);
  Sufferer* TheSufferer() const;
  Helicopter* TheHelicopter() const;
  Task DelayStart();
  Task HideLoading();
  Task PickStep();
  Task LeaveStep();
  Task WinBreak();
  // Set while the win's review prompt waits for its answer.
  std::shared_ptr<bool> reviewOpen_;
  Task LoseAndRetry();
  int LevelIdx() const;
  bool OnPhone() const;
  double Now() const;
};

}  // namespace ri
