/*
 * Drives the game's start-up frame by frame in a simulated world and checks the order of its
 * steps, the loading bar and what happens when a load is skipped or the data bundle is missing.
 * The module hooks are replaced by ones that append to a shared call log and hand back fake
 * modules, so the log shows which step ran and when. A test registers the scenes, loads the first
 * one, finds the Bootstrap component and only then runs frames. The G registry, loading screen and
 * recorder are static state, so a test that starts several worlds resets them before each.
 */
#include <gtest/gtest.h>

#include "core/Bootstrap.h"
#include "core/CoreTestSupport.h"
#include "core/G.h"
#include "core/LoadingRecorder.h"
#include "core/LoadingScreen.h"
#include "services/SceneSwiftUI.h"
#include "platform/core/Log.h"
#include "platform/data/TempDir.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIText.h"

namespace ri {
namespace {

using test::kDt;

// The hooks write into calls and point into markers, so the fixture has to outlive any Bootstrap
// made from its Config.
struct StartupTest : test::CoreTest {
  World w;
  std::vector<std::string> calls;
  int markers[3] = {};

  // A stand-in module: a distinct non-null address that is never
  // dereferenced (the start-up only passes it on).
  template <class T>
  std::shared_ptr<T> Marker(int i) {
    // The aliasing constructor with an empty owner gives a pointer that is non-null but owns
    // nothing: no deleter ever runs on the marker, however many copies are dropped.
    return std::shared_ptr<T>(std::shared_ptr<void>(), reinterpret_cast<T*>(&markers[i]));
  }

  // Reads block, so the bundle is in within frame 0 and the frame counts below do not depend on
  // disk speed. The hooks also assert what must already hold when they are called, so a wrong
  // order fails at the step itself and not just in the final log.
  BootConfig Config(std::string dataDir = RI_DEFAULT_DATA_DIR) {
    BootConfig c;
    c.dataDir = std::move(dataDir);
    c.blockingReads = true;
    StartupHooks& h = c.hooks;
    h.createTheme = [this](const ThemeData& t) {
      calls.push_back("theme " + std::to_string(t.infos.size()) + " rows");
      return Marker<Theme>(0);
    };
    h.createRecord = [this] {
      calls.push_back("record");
      return Marker<Record>(1);
    };
    // The registry entry has to be set before the record starts, not after.
    h.startRecord = [this](Record& r) {
      EXPECT_EQ(static_cast<void*>(&r), &markers[1]);
      EXPECT_EQ(G::record, &r);
      calls.push_back("start record");
    };
    h.createLevelManager = [this] {
      calls.push_back("catalogue");
      return Marker<LevelManager>(2);
    };
    // Scanning needs the level manager registered and the UI scene loaded, so it cannot move ahead
    // of the UI phase.
    h.scanLevels = [this](LevelManager& m) {
      EXPECT_EQ(G::levelManager, &m);
      EXPECT_TRUE(World::Current()->IsSceneLoaded(G::UISceneName));
      calls.push_back("scan");
    };
    h.refreshMoney = [this] { calls.push_back("money"); };
    // The saved level may start only once the bar has caught up with its target, or when there is
    // no loading screen to wait for.
    h.gotoSavedLevel = [this](LevelManager&) {
      EXPECT_TRUE(LoadingScreen::IsReachTargetOrGone());
      calls.push_back("saved level");
    };
    return c;
  }

  // The flush brings the first scene in without running a frame, so Bootstrap can be found and the
  // first RunFrame is frame 0. The three-frame setting fixes how long the later asynchronous loads
  // take.
  Bootstrap* Boot(const BootConfig& c, const char* firstScene = G::MainScene) {
    RegisterStartupScenes(w, c);
    w.SetAsyncLoadFrames(3);
    w.LoadScene(firstScene);
    w.FlushSceneLoads();
    return w.FindComponent<Bootstrap>();
  }

  // Runs frames until the start-up finished or failed; the frame it did, or -1.
  int64_t RunStartup(Bootstrap* b, int limit = 300) {
    // A failed start-up also returns its frame, so a result of 0 or more does not mean success;
    // callers check Finished as well.
    for (int i = 0; i < limit; ++i) {
      w.RunFrame(kDt);
      if (b->Finished() || b->Failed()) return w.GetClock().frame;
    }
    return -1;
  }

  // Objects already marked for destruction are left out, so a duplicate on its way out does not
  // count.
  int CountRoots(std::string_view name) const {
    int n = 0;
    for (GameObject* o : w.Roots()) n += (o->Name() == name && !o->IsDestroying()) ? 1 : 0;
    return n;
  }
};

TEST_F(StartupTest, RunsTheStepsInOrderAndFillsTheRegistry) {
  Bootstrap* b = Boot(Config());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(G::instance.Get(), b);
  EXPECT_EQ(w.GetClock().targetFrameRate, 60);
  log::Capture cap;
  ASSERT_GE(RunStartup(b), 0);
  EXPECT_TRUE(b->Finished());
  EXPECT_TRUE(cap.Errors().empty()) << cap.Errors().front();
  // The ten rows come from the shipped bundle, which Config uses unless given another folder.
  EXPECT_EQ(calls, (std::vector<std::string>{"theme 10 rows", "record", "start record", "catalogue", "scan",
                                             "money", "saved level"}));
  ASSERT_NE(b->Bundle(), nullptr);
  EXPECT_EQ(G::prefab, &b->Bundle()->prefabData);
  EXPECT_EQ(G::levelData, &b->Bundle()->levelData);
  EXPECT_EQ(G::skinData, &b->Bundle()->skinData);
  EXPECT_EQ(static_cast<void*>(G::theme), &markers[0]);
  EXPECT_EQ(static_cast<void*>(G::levelManager), &markers[2]);

  // The level scene is active; G, the loading screen and the UI canvas with
  // the fader survived its single load.
  EXPECT_EQ(w.ActiveSceneName(), G::GameScene);
  EXPECT_EQ(CountRoots("G"), 1);
  EXPECT_NE(LoadingScreen::Instance(), nullptr);
  EXPECT_NE(w.FindComponent<SceneSwiftUI>(), nullptr);

  std::vector<std::string> phases;
  for (const LoadingPhase& p : LoadingScreen::Phases()) phases.push_back(fmt::format("{} {}", p.name, p.span));
  // The spans add up to 1: 0.25 + 0.25 + 0.4 + 0.1. Final has a span but leaves no entry in the
  // recorder list below.
  EXPECT_EQ(phases, (std::vector<std::string>{"InGameData 0.25", "LoadUIScene 0.25", "LoadGame 0.4", "Final 0.1"}));
  std::vector<std::string> records;
  for (const auto& r : LoadingRecorder::list) records.push_back(fmt::format("{} {}", r.name, int(r.recordType)));
  EXPECT_EQ(records, (std::vector<std::string>{"InGameData 0", "InGameData 1", "LoadUIScene 0", "LoadUIScene 1",
                                               "LoadGame 0", "LoadGame 1"}));
  EXPECT_EQ(LoadingRecorder::list[4].color, LoadingRecorder::kGreen);
  EXPECT_TRUE(LoadingRecorder::canRecord);  // the level flow ends it when the first level shows
}

// The target is the spans finished so far plus the running load's share: 0.25 + 0.3 * 0.25 =
// 0.325, later 0.5 + 0.3 * 0.4 = 0.62. The bar chases the target of the frame before: in frame 4
// it stops at 0.475, frame 3's target, though the target is by then 0.5.
TEST_F(StartupTest, LoadingBarFollowsThePhasesFrameByFrame) {
  Bootstrap* b = Boot(Config());
  struct Row {
    float curr, target;
  };
  // Three frames per asynchronous scene load (progress 0.3, 0.6, 0.9, then
  // done); the bar steps 0.1 per frame toward its target.
  const Row expected[] = {
      {0.1f, 0.25f},    // 0: bundle read; UI scene load starts
      {0.2f, 0.325f},   // 1..3: UI scene at 0.3, 0.6, 0.9
      {0.3f, 0.4f},  {0.4f, 0.475f},
      {0.475f, 0.5f},   // 4: UI scene in; level scene load starts
      {0.5f, 0.62f},    // 5..7: level scene at 0.3, 0.6, 0.9
      {0.6f, 0.74f}, {0.7f, 0.86f},
      {0.8f, 0.9f},     // 8: level scene in; waiting for the bar
      {0.9f, 0.9f},     // 9: reached: the saved level starts
  };
  LoadingScreen* s = LoadingScreen::Instance();
  ASSERT_NE(s, nullptr);
  for (size_t f = 0; f < std::size(expected); ++f) {
    // Checked before each frame, so together with the check after the loop it pins the finish to
    // frame 9 exactly.
    EXPECT_FALSE(b->Finished()) << "frame " << f;
    w.RunFrame(kDt);
    EXPECT_NEAR(s->currProgress, expected[f].curr, 1e-5f) << "frame " << f;
    EXPECT_NEAR(s->targetProgress, expected[f].target, 1e-5f) << "frame " << f;
  }
  // Finished comes with the bar at 0.9; the last 0.1 belongs to the Final phase.
  EXPECT_TRUE(b->Finished());
}

// With the UI scene already in, the finish is at frame 8 and no earlier, because the bar needs
// nine steps of 0.1 to reach 0.9. Without a loading screen it is also 8: the level scene arrives
// then and there is no bar to wait for.
TEST_F(StartupTest, SkippedLoadsStillCompleteTheirPhases) {
  struct Case {
    const char* what;
    bool uiAlreadyLoaded;
    bool startInOtherScene;
    bool noLoadingScreen;
    int64_t finishFrame;
    int uiLoads;          // UI canvases built by the UI scene
    bool levelLoaded;
  };
  const Case cases[] = {
      {"plain start", false, false, false, 9, 1, true},
      {"UI scene already there", true, false, false, 8, 1, true},
      {"started outside Main", false, true, false, 5, 1, false},
      {"no loading screen", false, false, true, 8, 1, true},
  };
  for (const Case& c : cases) {
    // Without the reset, the registry and the recorder list would carry over from the case before.
    test::ResetCoreStatics();
    World world;
    BootConfig cfg = Config();
    RegisterStartupScenes(world, cfg);
    // Builds G and a loading screen under a scene name other than Main, which makes the start-up
    // leave out the level scene. The builder holds cfg by reference, so cfg must be alive whenever
    // this scene loads.
    world.RegisterScene("First", 0, [&cfg](World& ww) {
      ww.CreateObject("G")->AddComponent<Bootstrap>(cfg);
      BuildLoadingScreen(ww);
    });
    world.SetAsyncLoadFrames(3);
    world.LoadScene(c.startInOtherScene ? "First" : G::MainScene);
    world.FlushSceneLoads();
    if (c.uiAlreadyLoaded) {
      // Additive, so the first scene with G stays in place beside it.
      world.LoadScene(G::UISceneName, LoadMode::additive);
      world.FlushSceneLoads();
    }
    if (c.noLoadingScreen) world.Destroy(&LoadingScreen::Instance()->Object());
    Bootstrap* b = world.FindComponent<Bootstrap>();
    int64_t finished = -1;
    for (int i = 0; i < 300 && finished < 0; ++i) {
      world.RunFrame(kDt);
      if (b->Finished()) finished = world.GetClock().frame;
    }
    EXPECT_EQ(finished, c.finishFrame) << c.what;
    int canvases = 0;
    for (GameObject* o : world.Roots()) canvases += o->Name() == kUICanvasName ? 1 : 0;
    EXPECT_EQ(canvases, c.uiLoads) << c.what;
    EXPECT_EQ(world.IsSceneLoaded(G::GameScene), c.levelLoaded) << c.what;
    int uiRecords = 0;
    // Two entries are expected even when the UI load was skipped, so a skipped phase still opens
    // and closes in the recorder.
    for (const auto& r : LoadingRecorder::list) uiRecords += r.name == "LoadUIScene" ? 1 : 0;
    EXPECT_EQ(uiRecords, 2) << c.what;
  }
}

TEST_F(StartupTest, SecondCopyDestroysItsOwnObjectAndTheFirstKeepsRunning) {
  Bootstrap* first = Boot(Config());
  ASSERT_GE(RunStartup(first), 0);
  const size_t callsAfterStart = calls.size();
  // The first scene loaded again (single load): its new G removes itself.
  w.LoadScene(G::MainScene);
  w.FlushSceneLoads();
  // A start-up finishes by frame 9, so 30 frames are enough for a wrongly started second one to
  // show up in calls.
  for (int i = 0; i < 30; ++i) w.RunFrame(kDt);
  std::vector<Bootstrap*> all;
  w.FindComponents(all, true);
  EXPECT_EQ(all, std::vector<Bootstrap*>{first});
  EXPECT_EQ(G::instance.Get(), first);
  EXPECT_EQ(CountRoots("G"), 1);
  EXPECT_EQ(CountRoots("LoadingScreen"), 1);
  EXPECT_EQ(calls.size(), callsAfterStart);  // no second start-up
  EXPECT_EQ(G::prefab, &first->Bundle()->prefabData);
}

// Runs once with the built-in error screen and once with a failure hook, which takes the screen's
// place and receives the same reason that Bootstrap keeps.
TEST_F(StartupTest, MissingBundleStopsWithOneFatalErrorAndTheErrorScreen) {
  test::TempDir empty;
  for (bool withHook : {false, true}) {
    test::ResetCoreStatics();
    World world;
    calls.clear();
    BootConfig cfg = Config(empty.Path());
    std::string reported;
    if (withHook) cfg.hooks.onBundleFailed = [&](const std::string& why) { reported = why; };
    RegisterStartupScenes(world, cfg);
    world.LoadScene(G::MainScene);
    world.FlushSceneLoads();
    Bootstrap* b = world.FindComponent<Bootstrap>();
    log::Capture cap;
    // Running on well past the failure shows that the error is logged once, not once per frame.
    for (int i = 0; i < 30; ++i) world.RunFrame(kDt);
    EXPECT_TRUE(b->Failed());
    EXPECT_FALSE(b->Finished());
    EXPECT_EQ(cap.CountErrors(kInGameDataFailure), 1);
    EXPECT_NE(b->FailureReason().find("InGameData.json"), std::string::npos) << b->FailureReason();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(G::prefab, nullptr);
    EXPECT_EQ(G::levelData, nullptr);
    EXPECT_FALSE(world.IsSceneLoaded(G::UISceneName));
    // The loading screen's title stays under the error screen; the error
    // screen is the one that speaks.
    GameObject* screen = world.FindObject("DataErrorScreen");
    // A missing screen or label leaves text null, which is the expected result in the hook case.
    GameObject* label = screen ? screen->FindDescendant("Text") : nullptr;
    UIText* text = label ? label->GetComponent<UIText>() : nullptr;
    if (withHook) {
      EXPECT_EQ(reported, b->FailureReason());
      EXPECT_EQ(text, nullptr);
    } else {
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->Text(), kDataErrorText);
    }
  }
}

}  // namespace
}  // namespace ri
