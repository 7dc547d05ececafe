#include <gtest/gtest.h>

#include <climits>

#include <fmt/format.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/RescueTeam.h"
#include "actors/Rescuer.h"
#include "actors/Stretcher.h"
#include "core/CoreTestSupport.h"
#include "core/G.h"
#include "core/Level.h"
#include "meta/UIArt.h"
#include "meta/UIManager.h"
#include "meta/UnlockPage.h"
#include "navigation/CameraFollower.h"
#include "navigation/RehearsalModule.h"
#include "terrain/FarmGroup.h"
#include "core/LevelManager.h"
#include "app/LevelScene.h"
#include "core/LoadingRecorder.h"
#include "core/LoadingScreen.h"
#include "services/SceneSwiftUI.h"
#include "core/DeathLog.h"
#include "level/records/LevelData.h"
#include "level/records/LevelJata.h"
#include "level/records/LevelJson.h"
#include "meta/record/MyPrefs.h"
#include "meta/record/Record.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/core/Device.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/ServiceLog.h"
#include "services/AdManager.h"
#include "services/LocalGameServices.h"
#include "platform/scene/World.h"
#include "platform/components/UISystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"

namespace ri {
namespace {

using test::kDt;

// Calls its action on every physics step while armed (a hazard whose
// contacts kill both rescuers in the same step).
struct StepAction : Component {
  std::function<void()> action;
  void OnPhysicsStep(float) override {
    if (action) action();
  }
};

// The outside world, logging every call.
struct RecordingServices : GameServices {
  std::vector<std::string>* events = nullptr;
  void ShowInterstitial() override { events->push_back("interstitial"); }
  void StageStart(int idx) override { events->push_back(fmt::format("stageStart({})", idx)); }
  void StageClear(int idx) override { events->push_back(fmt::format("clear({})", idx)); }
  void StageFail(int idx) override { events->push_back(fmt::format("fail({})", idx)); }
  void AttributionEvent(std::string_view ev) override { events->push_back(std::string(ev)); }
  void ShowReview(std::function<void(bool)> answer) override {
    events->push_back("review");
    answer(true);
  }
};

// A level scene with a 20-entry built-in catalogue whose builder hands every
// started entry straight back to the level flow, a player record and the
// loss fader. Every hook logs its call in `events`.
struct LevelFlowTest : test::CoreTest {
  PrefsStore store;
  LevelData table;
  Record record;
  std::unique_ptr<LevelManager> lm;
  World w;
  Level* level = nullptr;
  RescueTeam* team = nullptr;  // restarted, picks up, boards and dies with the level
  UIManager* ui = nullptr;  // no pages: the complete page shows as the banner flag
  RehearsalModule* rehearsal = nullptr;
  CameraFollower* camera = nullptr;
  GameObject* plane = nullptr;  // the terrain's flat plane
  SceneSwiftUI* fader = nullptr;
  StepAction* stepAction = nullptr;
  struct Built {
    int levelIdx;
    bool startAsNew;
  };
  std::vector<Built> built;
  std::vector<std::string> events;
  RecordingServices services;
  std::unique_ptr<UIArt> art_;
  UIArt& art() {
    if (!art_) art_ = std::make_unique<UIArt>(w.System<UISystem>());
    return *art_;
  }

  void SetUp() override {
    CoreTest::SetUp();
    store.OpenInMemory();
    MyPrefs::SetStore(&store);
    G::record = &record;
    for (int i = 1; i <= 20; ++i) {
      LevelDataItem item;
      item.levelIdx = i;
      item.name = fmt::format("Level{}", i);
      item.txt = TextAsset{item.name, R"({"weight": 0, "tutorID": -1})"};
      table.datas.push_back(std::move(item));
    }
    G::levelData = &table;
    w.BeginBatch();
    Canvas* canvas = CreateCanvas(w, "UICanvas");
    fader = BuildSceneFader(w, &canvas->Object());
    level = w.CreateObject("Level")->AddComponent<Level>();
    level->farmGroup = w.CreateObject("FarmGroup")->AddComponent<FarmGroup>();
    plane = w.CreateObject("FakePlane");
    level->farmGroup->fakePlane = plane;
    rehearsal = w.CreateObject("RehearsalModule", &level->Object())->AddComponent<RehearsalModule>();
    camera = w.CreateObject("Main Camera")->AddComponent<CameraFollower>();
    team = w.CreateObject("RescueTeam")->AddComponent<RescueTeam>();
    ui = w.CreateObject("UIManager")->AddComponent<UIManager>();
    stepAction = w.CreateObject("Hazard")->AddComponent<StepAction>();
    w.EndBatch();
    ComposeLevelScene({.level = level, .rehearsal = rehearsal, .team = team, .camera = camera});
    services.events = &events;
    G::services = &services;
    UseCatalogue(true);
    w.RunFrame(kDt);
  }
  void TearDown() override {
    lm.reset();
    CoreTest::TearDown();
  }

  void UseCatalogue(bool onPhone) {
    LevelManager::Config c;
    c.onPhone = onPhone;
    Device::SetKind(onPhone ? PlatformKind::android : PlatformKind::other);
    lm = std::make_unique<LevelManager>(c);
    lm->loadPicture = [](const std::string&, Image& out) {
      out = Image(2, 2, Rgba8{0, 120, 0, 255});
      out.At(0, 0).r = 190;  // the sufferer
      out.At(1, 1).r = 140;  // the helicopter
      return true;
    };
    lm->buildLevel = [this](const std::shared_ptr<const LevelSource>&, bool startAsNew) {
      built.push_back({lm->currLevelIdx, startAsNew});
      level->OnLevelLoadDone(startAsNew);
    };
    lm->Scan();
    G::levelManager = lm.get();
  }

  // Frames run until `done` holds (at most `limit`); -1 when it never does.
  int FramesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      w.RunFrame(kDt);
      if (done()) return i;
    }
    return -1;
  }
  bool Logged(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
  int Count(const std::string& e) const { return int(std::count(events.begin(), events.end(), e)); }

  // Starts level `idx` as new and lets its start guard pass.
  void StartLevel(int idx) {
    ASSERT_TRUE(lm->GotoLevelIdx(idx, true));
    ASSERT_GT(FramesUntil([&] { return !level->delayStart; }), 0);
    events.clear();
    built.clear();
  }
  // Plays the attempt from the start to the helicopter's departure.
  void PlayToWin() {
    level->OnReachSuffer();
    level->PickUpSufferer();
    ASSERT_GT(FramesUntil([&] { return level->state == LevelState::back; }), 0);
    level->BackToHelicopter();
    ASSERT_GT(FramesUntil([&] { return level->isGameWin; }), 0);
  }
  // The win's break: the interstitial's moment, the completion page, then
  // the review prompt.
  void PlayWinBreak() {
    const int frames = int((Level::kWinPageDelay + Level::kCompletePageDelay) / kDt) + 3;
    for (int i = 0; i < frames; ++i) w.RunFrame(kDt);
  }
};

TEST_F(LevelFlowTest, TheCompositionRegistersItAndADestroyedLevelReadsAsNone) {
  EXPECT_EQ(G::level.Get(), level);
  w.Destroy(&level->Object());
  w.RunFrame(kDt);
  EXPECT_EQ(G::level.Get(), nullptr);
}

// The level port: each side is the live module, and reads as none once that
// module is destroyed.
TEST_F(LevelFlowTest, BothSidesOfThePortAreTheLiveModulesUntilDestroyed) {
  EXPECT_EQ(G::Flow(), static_cast<LevelCommands*>(level));
  EXPECT_EQ(G::levelUi.Get(), static_cast<LevelUi*>(ui));
  w.Destroy(&ui->Object());
  w.RunFrame(kDt);
  EXPECT_EQ(G::levelUi.Get(), nullptr);
  // The flow goes on without a UI.
  ASSERT_TRUE(lm->GotoLevelIdx(2, true));
  w.Destroy(&level->Object());
  w.RunFrame(kDt);
  EXPECT_EQ(G::Flow(), nullptr);
}

// The UI's retry command counts a retry and rebuilds the level, except once
// the level is won (the completion page is up then).
TEST_F(LevelFlowTest, TheRetryCommandIsIgnoredOnceTheLevelIsWon) {
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won);
    ASSERT_TRUE(lm->GotoLevelIdx(3, true));
    built.clear();
    if (won) level->GameWin();
    G::Flow()->RetryLevel();
    EXPECT_EQ(level->retryCount, won ? 0 : 1);
    EXPECT_EQ(built.size(), won ? 0u : 1u);
  }
}

TEST_F(LevelFlowTest, OneAttemptRunsThePhasesWithTheirTimedStepsAtSixtyFramesPerSecond) {
  record.levelCoinCount = 4;
  team->reachGoalIdx = 2;
  ASSERT_TRUE(lm->GotoLevelIdx(3, true));
  EXPECT_EQ(events, (std::vector<std::string>{"stageStart(3)"}));
  EXPECT_EQ(team->reachGoalIdx, INT_MAX) << "the team restarted";
  EXPECT_EQ(record.levelCoinCount, 0);  // level money dropped at every start
  EXPECT_EQ(level->state, LevelState::rescue);
  EXPECT_TRUE(level->delayStart);
  // 0.04 s is 2.4 frames: the guard lifts on the third frame.
  EXPECT_EQ(FramesUntil([&] { return !level->delayStart; }), 3);
  events.clear();

  level->OnReachSuffer();
  EXPECT_EQ(level->state, LevelState::pick);
  level->PickUpSufferer();
  EXPECT_TRUE(team->stretcher->isCarrySufferer);
  team->reachGoalIdx = 0;
  // 0.06 s is 3.6 frames.
  EXPECT_EQ(FramesUntil([&] { return level->state == LevelState::back; }), 4);
  EXPECT_TRUE(events.empty()) << ::testing::PrintToString(events);

  // The camera drifts by 2 per second in back and leave.
  const float shift = camera->shiftValue;
  w.RunFrame(kDt);
  EXPECT_NEAR(camera->shiftValue - shift, 2 * kDt, 1e-6f);

  events.clear();
  level->BackToHelicopter();
  EXPECT_EQ(level->state, LevelState::leave);
  // 0.2 s is exactly 12 frames; the take-off and the win come together.
  EXPECT_EQ(FramesUntil([&] { return level->isGameWin; }), 12);
  EXPECT_FALSE(team->Leader()->ActiveSelf()) << "the team boards at the take-off";
  EXPECT_EQ(events, (std::vector<std::string>{"clear(3)"}));
  // 1 s later the break (no sale, odd level: no interstitial), 0.2 s later the page.
  events.clear();
  EXPECT_EQ(FramesUntil([&] { return ui->isBannerShow; }), 72);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(level->isGameLose);
}

TEST_F(LevelFlowTest, TwoKillsInOnePhysicsStepLoseTheLevelOnce) {
  StartLevel(5);
  stepAction->action = [&] {
    level->GameLose(true);   // the stretcher hit
    level->GameLose(false);  // and a rescuer in the same step
    stepAction->action = nullptr;
  };
  ASSERT_GT(FramesUntil([&] { return !stepAction->action; }, 5), 0);
  EXPECT_TRUE(level->isGameLose);
  EXPECT_EQ(events, (std::vector<std::string>{"fail(5)"}));
  EXPECT_TRUE(team->rescuer0->isDead && team->rescuer1->isDead && team->stretcher->isDead);
  // One fade, one retry.
  EXPECT_GT(fader->background->Alpha(), 0);
  ASSERT_GT(FramesUntil([&] { return built.size() == 1; }), 0);
  EXPECT_EQ(FramesUntil([&] { return built.size() > 1; }, 200), -1);
  EXPECT_EQ(level->retryCount, 1);
}

TEST_F(LevelFlowTest, WinAndLossExcludeEachOtherWithinAnAttempt) {
  struct Case {
    const char* name;
    std::function<void(LevelFlowTest&)> play;
    bool won, lost;
  };
  const Case cases[] = {
      {"loss after the win is ignored",
       [](LevelFlowTest& t) {
         t.PlayToWin();
         t.level->GameLose(true);
       },
       true, false},
      {"loss during the departure stops the win",
       [](LevelFlowTest& t) {
         t.level->OnReachSuffer();
         t.level->PickUpSufferer();
         ASSERT_GT(t.FramesUntil([&] { return t.level->state == LevelState::back; }), 0);
         t.level->BackToHelicopter();
         t.w.RunFrame(kDt);
         t.level->GameLose(false);
         for (int i = 0; i < 20; ++i) t.w.RunFrame(kDt);  // past the 0.2 s take-off, before the retry
       },
       false, true},
      {"a second win is ignored",
       [](LevelFlowTest& t) {
         t.PlayToWin();
         t.level->GameWin();
       },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel(3);
    c.play(*this);
    EXPECT_EQ(level->isGameWin, c.won);
    EXPECT_EQ(level->isGameLose, c.lost);
    EXPECT_EQ(Count("clear(3)"), c.won ? 1 : 0);
    EXPECT_EQ(Count("fail(3)"), c.lost ? 1 : 0);
    // A win's break runs once and no retry follows it; a loss never shows the page.
    for (int i = 0; i < 120; ++i) w.RunFrame(kDt);
    EXPECT_EQ((ui->isBannerShow ? 1 : 0), c.won ? 1 : 0);
    EXPECT_EQ(built.size(), c.lost ? 1u : 0u);
  }
}

TEST_F(LevelFlowTest, RetryRebuildsTheSameEntryNotAsNewAndCountsTheLosses) {
  StartLevel(7);
  const int listIdx = lm->currListIdx;
  level->OnReachSuffer();  // lost in the pick phase
  record.levelGemCount = 2;
  level->GameLose(true);
  // Fade out 0.8 s then in 0.4 s; the rebuild comes 0.8 s (48 frames) after the loss.
  EXPECT_EQ(FramesUntil([&] { return !built.empty(); }), 48);
  EXPECT_EQ(built[0].levelIdx, 7);
  EXPECT_FALSE(built[0].startAsNew);
  EXPECT_EQ(lm->currListIdx, listIdx);
  EXPECT_EQ(level->retryCount, 1);
  EXPECT_FALSE(team->rescuer0->isDead) << "the team restarted";
  EXPECT_EQ(team->deaths.size(), 2u) << "a retry keeps the deaths of the level";
  EXPECT_EQ(record.levelGemCount, 0);
  // The new attempt starts clean: back to rescue with neither outcome.
  EXPECT_EQ(level->state, LevelState::rescue);
  EXPECT_FALSE(level->isGameLose);
  EXPECT_TRUE(level->delayStart);
  ASSERT_GT(FramesUntil([&] { return !level->delayStart; }), 0);

  level->GameLose(false);
  ASSERT_GT(FramesUntil([&] { return built.size() == 2; }), 0);
  EXPECT_EQ(level->retryCount, 2);
  // Starting as new clears the count.
  ASSERT_TRUE(lm->GotoLevelIdx(7, true));
  EXPECT_EQ(level->retryCount, 0);
}

// The death log holds the level being played: retries add to it up to its
// bound (the rest only counted), a level started as new starts it again.
TEST_F(LevelFlowTest, TheDeathLogIsBoundedAndStartsAgainWithEachLevel) {
  StartLevel(3);
  auto retry = [&] {
    level->GameLose(false);  // the team's own deaths join the log
    ASSERT_GT(FramesUntil([&] { return !level->isGameLose && !level->delayStart; }), 0);
  };
  DeathLog::Add("rescuer0", "fall");
  DeathLog::Add("suffer", "spear");
  const size_t first = DeathLog::Entries().size();
  ASSERT_GE(first, 2u);
  retry();
  EXPECT_GE(DeathLog::Entries().size(), first) << "a retry keeps the level's deaths";
  EXPECT_EQ(DeathLog::Entries()[0].who, "rescuer0");
  for (size_t i = 0; i < DeathLog::kMaxEntries; ++i) DeathLog::Add("rescuer1", "fall");
  EXPECT_EQ(DeathLog::Entries().size(), DeathLog::kMaxEntries);
  EXPECT_GT(DeathLog::Dropped(), 0u);
  retry();
  EXPECT_EQ(DeathLog::Entries().size(), DeathLog::kMaxEntries) << "bounded however many retries";
  EXPECT_EQ(team->deaths.size(), 4u);
  ASSERT_TRUE(lm->GotoLevelIdx(4, true));
  ASSERT_GT(FramesUntil([&] { return !level->delayStart; }), 0);
  EXPECT_TRUE(DeathLog::Entries().empty()) << "a new level starts the log again";
  EXPECT_EQ(DeathLog::Dropped(), 0u);
}

TEST_F(LevelFlowTest, NextLevelBanksTheLevelMoneyAndAsksTheCatalogueForTheNextLevel) {
  struct Case {
    int from;
    int expectNext;
  };
  // 20 plain entries, no loop entries: after level 20 the loop is complete.
  for (const Case c : {Case{4, 5}, Case{20, 1}}) {
    SCOPED_TRACE(c.from);
    StartLevel(c.from);
    level->GameLose(false);
    ASSERT_GT(FramesUntil([&] { return level->retryCount == 1 && !level->isGameLose; }), 0);
    PlayToWin();
    record.gameCoinCount = 10;
    record.levelCoinCount = 3;
    built.clear();
    level->NextLevel();
    EXPECT_EQ(record.gameCoinCount, 13);
    EXPECT_EQ(record.levelCoinCount, 0);
    EXPECT_EQ(level->retryCount, 0);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].levelIdx, c.expectNext);
    EXPECT_TRUE(built[0].startAsNew);
    EXPECT_EQ(lm->currLevelIdx, c.expectNext);
  }
}

TEST_F(LevelFlowTest, WinOnAPhoneAsksForAReviewAtLevelSixteenAndReportsMilestones) {
  struct Case {
    bool onPhone;
    int levelIdx;
    std::vector<std::string> expected;  // events of the win and its break, in order
  };
  const Case cases[] = {
      // One modal at a time: the review prompt, then the interstitial.
      {true, 16, {"clear(16)", "review", "interstitial"}},
      {false, 16, {"clear(16)"}},
      {true, 10, {"clear(10)", "stage10_complete", "interstitial"}},
      {false, 10, {"clear(10)"}},
      {true, 11, {"clear(11)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("phone={} level={}", c.onPhone, c.levelIdx));
    record.SetHasReviewed(false);
    UseCatalogue(c.onPhone);
    StartLevel(c.levelIdx);
    PlayToWin();
    PlayWinBreak();
    const std::vector<std::string> win(events.begin(), events.end());
    EXPECT_EQ(win, c.expected);
    EXPECT_EQ(record.hasReviewed, Logged("review"));
  }
  // The stored answer holds the prompt off at the next win of level 16.
  record.SetHasReviewed(false);
  UseCatalogue(true);
  StartLevel(16);
  PlayToWin();
    PlayWinBreak();
  ASSERT_TRUE(Logged("review"));
  ASSERT_TRUE(record.hasReviewed);
  StartLevel(16);
  PlayToWin();
    PlayWinBreak();
  EXPECT_FALSE(Logged("review"));
}

TEST_F(LevelFlowTest, LevelModeComesFromTheRecordAndShowsTheFlatPlaneOnlyInALongStage) {
  struct Case {
    int cameraFollow;
    Level::Mode mode;
  };
  for (const Case c : {Case{0, Level::Mode::normal}, Case{1, Level::Mode::normal}, Case{2, Level::Mode::longStage}}) {
    SCOPED_TRACE(c.cameraFollow);
    LevelJata jata;
    jata.cameraFollow = c.cameraFollow;
    jata.tutorID = 3;
    jata.weight = 4;
    level->SetJata(jata);
    EXPECT_EQ(level->mode, c.mode);
    EXPECT_EQ(level->tutorID, 3);
    EXPECT_EQ(level->weight, 4);
    EXPECT_EQ(rehearsal->doCamFollow, c.mode == Level::Mode::longStage);
    level->GameStart(true);
    EXPECT_EQ(plane->ActiveSelf(), c.mode == Level::Mode::longStage);
  }
  LevelJson json;
  json.levelMode = 2;
  level->FromJson(json);
  EXPECT_EQ(level->mode, Level::Mode::longStage);
  EXPECT_TRUE(rehearsal->doCamFollow);
  json.levelMode = 1;
  level->FromJson(json);
  EXPECT_EQ(level->mode, Level::Mode::normal);
  EXPECT_FALSE(rehearsal->doCamFollow);
}

TEST_F(LevelFlowTest, FirstStartHidesTheLoadingScreenOnceItsBarIsFull) {
  LoadingScreen::AddPhase("LoadGame", 0.9f);
  LoadingScreen::AddPhase("Final", 0.1f);
  w.BeginBatch();
  LoadingScreen* screen = BuildLoadingScreen(w);
  w.EndBatch();
  w.RunFrame(kDt);
  int64_t ticks = 0;
  LoadingRecorder::SetClock([&] { return ticks; });
  LoadingRecorder::Begin();
  screen->currProgress = 0.7f;
  LoadingScreen::SetProgress("LoadGame", 1);

  level->OnLevelLoadDone(true);
  EXPECT_FLOAT_EQ(screen->targetProgress, 1.0f);  // "Final" reported done
  // The bar climbs 0.1 a frame: 0.8, 0.9, 1.0, and the screen goes then.
  EXPECT_EQ(FramesUntil([&] { return screen->IsHiding(); }), 3);
  std::vector<std::string> stamps;
  for (const auto& item : LoadingRecorder::list) stamps.push_back(item.name);
  EXPECT_EQ(stamps, (std::vector<std::string>{"LevelLoadDone", "HideBlackScreen"}));
  EXPECT_FALSE(LoadingRecorder::canRecord);  // the recorder ended
}

TEST(LevelInterstitialTest, ShownOnlyForEvenLevelsWithFewKeysAndNoRecentRewardOnAPhone) {
  struct Case {
    int levelIdx, keys;
    double lastReward, now;
    bool onPhone, expected;
  };
  const Case cases[] = {
      {4, 2, -1, 100, true, true},    // 2 keys, no rewarded video yet
      {4, 3, -1, 100, true, false},   // 3 keys
      {5, 0, -1, 100, true, false},   // odd level
      {0, 0, -1, 100, true, false},   // below 2
      {2, 0, -1, 100, true, true},
      {4, 0, 75, 100, true, false},   // video ended 25 s ago
      {4, 0, 69, 100, true, true},    // 31 s ago
      {4, 0, 70, 100, true, false},   // exactly 30 s: not more than 30
      {4, 0, -1, 100, false, false},  // desktop
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Level::ShouldShowInterstitial(c.levelIdx, c.keys, c.lastReward, c.now, c.onPhone), c.expected)
        << "level " << c.levelIdx << " keys " << c.keys << " last " << c.lastReward;
  }
}

// Level 16 is a sale level and an interstitial one: a sale shown (the
// unlock page up, a rewarded video ready) holds the interstitial off; with
// every shop skin owned there is nothing to sell and the interstitial shows.
TEST_F(LevelFlowTest, WinBreakShowsTheInterstitialOnlyWhenNoSaleWasShown) {
  ServiceLog serviceLog;
  LocalAdSettings standIn;
  standIn.loadFrames = 2;
  LocalAdService ads(w, standIn, &serviceLog);
  w.CreateObject("AdManager")->AddComponent<AdManager>(AdManager::Setup{&ads, {}, {}});
  Canvas* canvas = w.FindComponent<Canvas>();
  UnlockPage* page = BuildUnlockPage(w, art(), &canvas->Object(), 0.56f, nullptr);
  w.RunFrame(kDt);
  ui->unlockPage = page;
  ui->AddPage(page);
  ASSERT_GT(FramesUntil([&] { return AdManager::IsRewardedVideoReady(); }), 0);
  for (const bool allOwned : {false, true}) {
    SCOPED_TRACE(allOwned);
    record.unlockRescuerSkin0 = record.unlockHeliSkin0 = allOwned ? 0x1ff : 1;
    record.gameKeyCount = 2;
    StartLevel(16);
    PlayToWin();
    ASSERT_GT(FramesUntil([&] { return ui->isBannerShow; }), 0);
    EXPECT_EQ(Logged("interstitial"), allOwned);
    EXPECT_EQ(page->Shown(), !allOwned);
    if (!allOwned) {
      EXPECT_EQ(page->currMode, UnlockPage::Mode::sell);
      EXPECT_EQ(page->sellLockedItem.skinType, SkinType::Heli) << "position 1 asks for a helicopter";
    }
    page->Hide();
  }
  // A rewarded video just before the win holds the interstitial off.
  record.unlockRescuerSkin0 = record.unlockHeliSkin0 = 0x1ff;
  StartLevel(16);
  level->RecordLastRewardADTime();
  PlayToWin();
  ASSERT_GT(FramesUntil([&] { return ui->isBannerShow; }), 0);
  EXPECT_FALSE(Logged("interstitial"));
}

// The win break through the real ad wrapper and its local stand-in: the
// stand-in's interstitial page is up when the complete page follows.
TEST_F(LevelFlowTest, WinBreakShowsTheStandInInterstitialOnAPhone) {
  struct Case {
    bool onPhone;
    int levelIdx, keys;
    bool shown;
  };
  const Case cases[] = {
      {true, 4, 2, true}, {true, 3, 0, false}, {true, 4, 3, false}, {false, 4, 0, false}, {true, 1, 0, false},
  };
  ServiceLog serviceLog;
  LocalAdSettings standIn;
  standIn.loadFrames = 2;
  LocalAdService ads(w, standIn, &serviceLog);
  w.CreateObject("AdManager")->AddComponent<AdManager>(AdManager::Setup{&ads, {}, {}});
  LocalGameServices platform;
  G::services = &platform;
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("phone={} level={} keys={}", c.onPhone, c.levelIdx, c.keys));
    UseCatalogue(c.onPhone);
    record.gameKeyCount = c.keys;
    const int before = ads.GetStats().interstitialsShown;
    StartLevel(c.levelIdx);
    PlayToWin();
    ASSERT_GT(FramesUntil([&] { return ui->isBannerShow; }), 0);
    EXPECT_EQ(ads.GetStats().interstitialsShown - before, c.shown ? 1 : 0);
    EXPECT_EQ(ads.ShownPage() == LocalAdService::Page::interstitial, c.shown);
    ads.AnswerPage(false);
    ASSERT_GT(FramesUntil([&] { return ads.IsInterstitialReady(); }), 0) << "the next one loads after the close";
  }
}

}  // namespace
}  // namespace ri
