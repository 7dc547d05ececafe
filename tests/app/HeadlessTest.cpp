#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"

#include "core/G.h"
#include "app/Game.h"
#include "core/Level.h"
#include "core/LoadingScreen.h"
#include "core/Tutorial.h"
#include "meta/FailedPage.h"
#include "meta/StallSign.h"
#include "meta/UIManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/Device.h"
#include "platform/data/Files.h"
#include "meta/record/MyPrefs.h"
#include "meta/record/Record.h"
#include "platform/input/InputScript.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIText.h"

namespace ri {
namespace {

using Headless = test::HeadlessGameTest;

Json RunOnce(const char* script, int frames) {
  AppOptions o;
  o.headless = true;
  Game g(o);
  InputScript s;
  std::string err;
  EXPECT_TRUE(s.Parse(script, &err)) << err;
  g.SetScript(std::move(s));
  EXPECT_TRUE(g.Boot());
  for (int i = 0; i < frames; ++i) g.Frame(1.0f / 60.0f);
  return g.Report();
}

TEST_F(Headless, SameInputsGiveTheSameReport) {
  // A stroke across the first built-in level's island, then a screen tap.
  const char* script = R"([{"t":0.7,"type":"down","world":[4,8]},{"t":0.8,"type":"move","world":[6,10]},
                           {"t":0.9,"type":"move","world":[8,12]},{"t":1.0,"type":"up"},
                           {"t":1.1,"type":"down","screen":[0.5,0.5]},{"t":1.2,"type":"up"}])";
  Json a = RunOnce(script, 90);
  Json b = RunOnce(script, 90);
  a.erase("timing");  // measured times, the only part allowed to differ
  b.erase("timing");
  EXPECT_EQ(a.dump(), b.dump());
  EXPECT_EQ(a["startup"]["finished"], true) << a.dump();
  EXPECT_EQ(a["frames"], 90);
  // The stroke's first two events come while the loading screen still covers
  // the level: skipped.
  EXPECT_EQ(a["inputEvents"], 4);
  EXPECT_EQ(a["inputEventsSkipped"], 2);
  EXPECT_EQ(a["physicsSteps"], 75);  // 1.5 s at 50 Hz
  EXPECT_GT(a["paintedCells"].get<int>(), 0);
  // The state itself: without the stroke the island ends unpainted.
  ASSERT_TRUE(a["stateHash"].is_string());
  EXPECT_EQ(a["stateHash"].get<std::string>().size(), 16u);
  Json unpainted = RunOnce("[]", 90);
  EXPECT_NE(unpainted["stateHash"], a["stateHash"]);
}

// A built-in level played headless with its solution script until the first
// attempt ends (at most 60 s), as `sim --level N --until-outcome` plays it.
Json PlaySolution(int levelIdx) {
  AppOptions o;
  o.headless = true;
  o.level = levelIdx;
  Game g(o);
  std::string text, err;
  const std::string path = std::string(RI_DEFAULT_DATA_DIR) + "/LevelData/src/Level" + std::to_string(levelIdx) +
                           ".solution.json";
  EXPECT_TRUE(ReadFileText(path, text, &err)) << err;
  InputScript s;
  EXPECT_TRUE(s.Parse(text, &err)) << err;
  g.SetScript(std::move(s));
  EXPECT_TRUE(g.Boot());
  for (int i = 0; i < 60 * 60 && g.FirstOutcome().empty(); ++i) g.Frame(1.0f / 60.0f);
  return g.Report();
}

TEST_F(Headless, SolutionRunsEndInTheirPinnedState) {
  // A change of behaviour changes these values: update them on purpose, never to make the test pass.
  const struct {
    int level;
    const char* stateHash;
  } kPinned[] = {{1, "6e5092beacbd9ee3"}, {5, "82265b315b690dc2"}, {14, "8bf89ebad476fbe6"}, {23, "16bf782090c1b580"}};
  for (const auto& p : kPinned) {
    SCOPED_TRACE(p.level);
    const Json a = PlaySolution(p.level);
    const Json b = PlaySolution(p.level);
    EXPECT_EQ(a["firstOutcome"], "won");
    EXPECT_EQ(a["stateHash"], b["stateHash"]);
    EXPECT_EQ(a["stateHash"], p.stateHash);
  }
}

// Whatever ran in the process before (a phone game, values a game never
// sets itself: a tutorial sink, the clock override, the screen density), a
// game starts as in a fresh process. Level 14's beast eats: a tutorial moment.
TEST_F(Headless, AGameAfterOthersPlaysAsInAFreshProcess) {
  Json fresh = PlaySolution(14);
  fresh.erase("timing");
  {
    AppOptions o;
    o.headless = true;
    o.phone = true;
    o.level = 2;
    Game phone(o);
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.Parse(R"([{"t":2.0,"type":"key","key":"f3"}])", &err)) << err;
    phone.SetScript(std::move(s));
    ASSERT_TRUE(phone.Boot());
    for (int i = 0; i < 240; ++i) phone.Frame(1.0f / 60.0f);
    ASSERT_EQ(phone.Report()["ads"]["interstitialsShown"], 1);
  }
  // A tutorial overlay left behind by an earlier game shows nothing here.
  struct CountingTutorial : Tutorial {
    int calls = 0;
    int LevelTutorId() const override { return 14; }
    void ShowByAnimIdx(int, int) override { ++calls; }
    void ShowByLevelIdx(int) override { ++calls; }
  } stale;
  G::tutorial = &stale;
  int& tutorCalls = stale.calls;
  UtcClock::SetOverride([] { return DateTime::Utc(2040, 6, 1); });
  Device::SetDensity(3.0f);
  Json again = PlaySolution(14);
  again.erase("timing");
  EXPECT_EQ(again.dump(), fresh.dump());
  EXPECT_EQ(tutorCalls, 0);
}

TEST_F(Headless, PointerEventsBeforeTheLevelTakesInputCountAsSkipped) {
  // A stroke in the very first frames, while the level is still loading,
  // then the same stroke once the loading screen is gone.
  const char* early = R"([{"t":0,"type":"down","screen":[0.5,0.5]},{"t":0.01,"type":"move","screen":[0.5,0.55]},
                          {"t":0.02,"type":"up"}])";
  const Json before = RunOnce(early, 90);
  EXPECT_EQ(before["inputEvents"], 0);
  EXPECT_EQ(before["inputEventsSkipped"], 3);
  EXPECT_EQ(before["paintedCells"], 0);  // they indeed painted nothing
  const char* both = R"([{"t":0,"type":"down","screen":[0.5,0.5]},{"t":0.01,"type":"move","screen":[0.5,0.55]},
                         {"t":0.02,"type":"up"},
                         {"t":0.9,"type":"down","screen":[0.5,0.5]},{"t":0.95,"type":"move","screen":[0.5,0.55]},
                         {"t":1.0,"type":"up"}])";
  const Json after = RunOnce(both, 90);
  EXPECT_EQ(after["inputEvents"], 3);
  EXPECT_EQ(after["inputEventsSkipped"], 3);
  EXPECT_GT(after["paintedCells"].get<int>(), 0);
}

// Levels from a folder are read blocking in a headless run, so two runs
// build the level on the same frame and end in the same state.
TEST_F(Headless, ALevelFolderRunTwiceGivesTheSameReport) {
  auto run = [] {
    AppOptions o;
    o.headless = true;
    o.levelsDir = std::string(RI_DEFAULT_DATA_DIR) + "/LevelData";
    Game g(o);
    EXPECT_TRUE(g.Boot());
    for (int i = 0; i < 30; ++i) g.Frame(1.0f / 60.0f);
    EXPECT_TRUE(g.LevelBuilt());
    Json r = g.Report();
    r.erase("timing");
    return r;
  };
  const Json a = run();
  const Json b = run();
  EXPECT_EQ(a.dump(), b.dump());
  EXPECT_EQ(a["level"]["index"], 1);
}

TEST_F(Headless, ScriptedClickTakesTheRealInputPathToAButton) {
  // The test scene's button sits at the bottom centre; a tap there toggles it.
  AppOptions o;
  o.headless = true;
  o.testScene = true;
  Game g(o);
  InputScript s;
  std::string err;
  ASSERT_TRUE(s.Parse(R"([{"t":1.0,"type":"down","screen":[0.5,0.12]},{"t":1.1,"type":"up"},
                          {"t":1.4,"type":"down","screen":[0.5,0.6]},{"t":1.5,"type":"up"}])", &err)) << err;
  g.SetScript(std::move(s));
  ASSERT_TRUE(g.Boot());
  // The game scene comes after the start-up.
  GameObject* label = nullptr;
  for (int i = 0; i < 50 && !label; ++i) {
    g.Frame(1.0f / 60.0f);
    label = g.GetWorld().FindObject("Label");
  }
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<UIText>()->Text(), "Stop");
  for (int i = 0; i < 100; ++i) g.Frame(1.0f / 60.0f);
  // The second tap, on the world, misses the button.
  EXPECT_EQ(label->GetComponent<UIText>()->Text(), "Spin");
  EXPECT_EQ(g.ScriptEventsPlayed(), 4);
}

TEST_F(Headless, ALossRebuildsTheSameLevelAsARetry) {
  AppOptions o;
  o.headless = true;
  Game g(o);
  ASSERT_TRUE(g.Boot());
  for (int i = 0; i < 60 && !g.LevelBuilt(); ++i) g.Frame(1.0f / 60.0f);
  ASSERT_TRUE(g.LevelBuilt());
  for (int i = 0; i < 10; ++i) g.Frame(1.0f / 60.0f);
  ASSERT_NE(G::level.Get(), nullptr);
  G::level->GameLose(false);
  EXPECT_EQ(g.Report()["outcome"], "lost");
  for (int i = 0; i < 120; ++i) g.Frame(1.0f / 60.0f);
  const Json r = g.Report();
  EXPECT_EQ(r["outcome"], "running") << r.dump();
  EXPECT_EQ(r["retryCount"], 1);
  EXPECT_EQ(r["level"]["index"], 1);
  EXPECT_EQ(r["state"], 1);  // rescue again
}

// Level 13's naive road runs past a wolf: the dim over the loss says so,
// and the line is gone once the retry is under way.
TEST_F(Headless, ABeastsLossSaysWhoStruck) {
  AppOptions o;
  o.headless = true;
  o.level = 13;
  Game g(o);
  std::string text, err;
  ASSERT_TRUE(ReadFileText(std::string(RI_DEFAULT_DATA_DIR) + "/LevelData/src/Level13.naive.json", text, &err)) << err;
  InputScript s;
  ASSERT_TRUE(s.Parse(text, &err)) << err;
  g.SetScript(std::move(s));
  ASSERT_TRUE(g.Boot());
  for (int i = 0; i < 60 * 60 && g.FirstOutcome().empty(); ++i) g.Frame(1.0f / 60.0f);
  ASSERT_EQ(g.FirstOutcome(), "lost");
  for (int i = 0; i < 20; ++i) g.Frame(1.0f / 60.0f);
  const FailedPage* page = G::ui ? G::ui->failedPage.Get() : nullptr;
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->Shown());
  EXPECT_EQ(page->Text(), "Bitten by the wolf!");
  for (int i = 0; i < 120; ++i) g.Frame(1.0f / 60.0f);
  EXPECT_EQ(g.Report()["retryCount"], 1);
  EXPECT_FALSE(page->Shown());
}

// Level 1's road painted only part of the way: the team walks to its end
// and stands; a second later a "?" shows over the leader, and it goes once
// the rest of the road is painted and the team walks on. The whole road
// painted at once never shows it.
TEST_F(Headless, AStuckTeamShowsAQuestionMarkUntilItMovesAgain) {
  const auto play = [](const char* script, auto&& each) {
    AppOptions o;
    o.headless = true;
    o.level = 1;
    Game g(o);
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.Parse(script, &err)) << err;
    g.SetScript(std::move(s));
    ASSERT_TRUE(g.Boot());
    for (int i = 0; i < 60 * 14 && g.FirstOutcome().empty(); ++i) {
      g.Frame(1.0f / 60.0f);
      GameObject* obj = g.GetWorld().FindObject("StallSign");
      const StallSign* sign = obj ? obj->GetComponent<StallSign>() : nullptr;
      each(g.GetWorld().GetClock().time, sign && sign->Showing());
    }
  };
  double firstShown = -1, lastShown = -1;
  play(R"([{"t":1.0,"type":"down","world":[6.0,3.6]},{"t":1.05,"type":"move","world":[6.05,4.6]},
           {"t":1.1,"type":"move","world":[6.1,5.6]},{"t":1.15,"type":"move","world":[6.15,6.6]},
           {"t":1.2,"type":"up"},
           {"t":8.0,"type":"down","world":[6.15,6.6]},{"t":8.05,"type":"move","world":[6.2,7.6]},
           {"t":8.1,"type":"move","world":[6.3,9.6]},{"t":8.15,"type":"move","world":[6.4,11.6]},
           {"t":8.2,"type":"move","world":[6.5,13.6]},{"t":8.25,"type":"move","world":[6.6,15.5]},
           {"t":8.3,"type":"up"}])",
       [&](double t, bool shown) {
         if (!shown) return;
         if (firstShown < 0) firstShown = t;
         lastShown = t;
       });
  EXPECT_GT(firstShown, 2.2);  // not before a second of standing
  EXPECT_LT(firstShown, 7.0);
  EXPECT_GT(lastShown, 7.9);
  EXPECT_LT(lastShown, 8.6);  // gone as the team walks on

  std::string solution, err;
  ASSERT_TRUE(ReadFileText(std::string(RI_DEFAULT_DATA_DIR) + "/LevelData/src/Level1.solution.json", solution, &err));
  bool everShown = false;
  play(solution.c_str(), [&](double, bool shown) { everShown = everShown || shown; });
  EXPECT_FALSE(everShown);
}

TEST_F(Headless, OnAPhoneTheMouseIsTheFingerAndAWinAtAnEvenLevelShowsAnInterstitial) {
  // A stroke once the loading screen is gone, then the developer key that
  // wins the level.
  const char* script = R"([{"t":1.6,"type":"down","world":[4,8]},{"t":1.7,"type":"move","world":[6,10]},
                           {"t":1.8,"type":"move","world":[8,12]},{"t":1.9,"type":"up"},
                           {"t":2.0,"type":"key","key":"f3"}])";
  for (const bool phone : {true, false}) {
    SCOPED_TRACE(phone);
    AppOptions o;
    o.headless = true;
    o.phone = phone;
    o.level = 2;
    Game g(o);
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.Parse(script, &err)) << err;
    g.SetScript(std::move(s));
    ASSERT_TRUE(g.Boot());
    int pageFrames = 0;
    for (int i = 0; i < 360; ++i) {
      g.Frame(1.0f / 60.0f);
      pageFrames += g.AdStandIn()->ShownPage() == LocalAdService::Page::interstitial;
    }
    const Json r = g.Report();
    EXPECT_GT(r["paintedCells"].get<int>(), 0) << "painted from the touch path on a phone";
    EXPECT_EQ(r["outcome"], "won");
    EXPECT_EQ(r["ads"]["interstitialsShown"], phone ? 1 : 0) << r.dump();
    // Headless, the page answers itself after its frames and the game goes on.
    EXPECT_EQ(pageFrames, phone ? 90 : 0);
    EXPECT_EQ(g.AdStandIn()->ShownPage(), LocalAdService::Page::none);
    EXPECT_EQ(g.Services().CountOf("ads", "InterstitialClosed"), phone ? 1u : 0u);
  }
}

// The loading screen stays until the first level is built and shown: it
// starts hiding only after "Final" is reported.
TEST_F(Headless, TheLoadingScreenHidesOnlyOnceTheFirstLevelIsBuilt) {
  AppOptions o;
  o.headless = true;
  Game g(o);
  ASSERT_TRUE(g.Boot());
  int builtAt = -1, hidingAt = -1;
  bool shown = false;  // the first scene comes before the loading screen
  for (int i = 0; i < 240 && hidingAt < 0; ++i) {
    g.Frame(1.0f / 60.0f);
    if (builtAt < 0 && g.LevelBuilt()) builtAt = i;
    const LoadingScreen* s = LoadingScreen::Instance();
    shown = shown || s;
    if (shown && (!s || s->IsHiding())) hidingAt = i;
  }
  ASSERT_GE(builtAt, 0);
  ASSERT_GE(hidingAt, 0);
  EXPECT_GT(hidingAt, builtAt);
}

TEST(InputScriptParse, RejectsMalformedEventsWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"{", "not valid JSON"},
      {"{}", "JSON array"},
      {R"([{"type":"down","world":[0,0]}])", "\"t\""},
      {R"([{"t":-1,"type":"down","world":[0,0]}])", "\"t\""},
      {R"([{"t":0,"type":"tap","world":[0,0]}])", "unknown type"},
      {R"([{"t":0,"type":"down"}])", "needs a"},
      {R"([{"t":0,"type":"down","world":[0]}])", "[x, z]"},
      {R"([{"t":0,"type":"down","world":[0,0],"screen":[0,0]}])", "not both"},
      {R"([{"t":0,"type":"key","key":"nokey"}])", "must name a key"},
      {R"([{"t":0,"type":"press"}])", "needs a \"button\""},
      {R"([{"t":0,"type":"press","button":""}])", "needs a \"button\""},
      {R"([{"t":0,"type":"press","button":7}])", "needs a \"button\""},
      // Numbers JSON reads but the game cannot use say so.
      {R"([{"t":0,"type":"down","world":[1e308,0]}])", "\"world\" is out of range"},
      {R"([{"t":0,"type":"down","world":[0,-100001]}])", "\"world\" is out of range"},
      {R"([{"t":0,"type":"move","screen":[0.5,1.5]}])", "\"screen\" is out of range"},
      {R"([{"t":1e300,"type":"up"}])", "\"t\" is out of range"},
  };
  for (const Case& c : cases) {
    InputScript s;
    std::string err;
    EXPECT_FALSE(s.Parse(c.text, &err)) << c.text;
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.text << " -> " << err;
  }
}

// A scripted visit of the skin shop: win, open the shop from the skin
// button, buy a rescuer with the 10 gems, take the unlock page away, close
// the shop and go on. The report's record and ui blocks follow each step,
// and the next level's team wears the skin.
TEST_F(Headless, AScriptedShopVisitBuysAndTheNextLevelWearsIt) {
  AppOptions o;
  o.headless = true;
  Game g(o);
  InputScript s;
  std::string err;
  ASSERT_TRUE(s.Parse(R"([{"t":2.0,"type":"key","key":"f3"},
                          {"t":5.0,"type":"press","button":"SkinBtn"},
                          {"t":6.0,"type":"press","button":"PurchaseBtn"},
                          {"t":11.5,"type":"press","button":"UnlockPage"},
                          {"t":12.0,"type":"press","button":"CloseBtn"},
                          {"t":12.5,"type":"press","button":"NextLevelBtn"},
                          {"t":13.0,"type":"press","button":"NoSuchButton"}])", &err)) << err;
  g.SetScript(std::move(s));
  ASSERT_TRUE(g.Boot());
  auto runTo = [&](double t) {
    while (g.GetWorld().GetClock().time < t) g.Frame(1.0f / 60.0f);
  };
  runTo(1.0);
  ASSERT_NE(G::record, nullptr);
  G::record->gameGemCount = 10;
  runTo(5.5);
  EXPECT_EQ(g.Report()["ui"]["page"], "skins");
  runTo(11.0);
  Json r = g.Report();
  EXPECT_EQ(r["ui"]["page"], "unlock");
  EXPECT_EQ(r["ui"]["retryShown"], false) << "the level's money was spent";
  EXPECT_EQ(r["record"]["gems"], 0);
  const int skin = r["record"]["rescuerSkin"].get<int>();
  EXPECT_GT(skin, 0);
  EXPECT_EQ(r["record"]["rescuerSkinsUnlocked"], Json::array({0, skin}));
  EXPECT_EQ(r["record"]["storedLevelIdx"], 2) << "a quit resumes where the win goes";
  runTo(14.0);
  r = g.Report();
  EXPECT_EQ(r["ui"]["page"], "none");
  EXPECT_EQ(r["level"]["index"], 2);
  EXPECT_EQ(r["record"]["teamWears"], skin);
  EXPECT_EQ(r["ui"]["retryShown"], true);
  EXPECT_EQ(r["inputEventsSkipped"], 1) << "a press on a button not shown is skipped";
}

// A scripted visit of the treasure room: win holding three keys, TREASURE,
// three chests, three more keys for the video, three more (the sixth holds
// the prize, taken away on the unlock page), three more, NEXT. The keys are
// spent, what the chests held is saved, the prize is worn on the next level,
// and the get-keys event went out once.
TEST_F(Headless, AScriptedTreasureVisitSpendsTheKeysSavesTheWinningsAndGoesOn) {
  AppOptions o;
  o.headless = true;
  Game g(o);
  InputScript s;
  std::string err;
  ASSERT_TRUE(s.Parse(R"([{"t":2.0,"type":"key","key":"f3"},
                          {"t":4.0,"type":"press","button":"TreasureBtn"},
                          {"t":4.5,"type":"press","button":"Chest1"},
                          {"t":7.0,"type":"press","button":"Chest1"},
                          {"t":7.3,"type":"press","button":"Chest2"},
                          {"t":7.6,"type":"press","button":"Chest3"},
                          {"t":8.5,"type":"press","button":"RewardBtn"},
                          {"t":9.5,"type":"press","button":"Chest4"},
                          {"t":9.8,"type":"press","button":"Chest5"},
                          {"t":10.1,"type":"press","button":"Chest6"},
                          {"t":12.5,"type":"press","button":"UnlockPage"},
                          {"t":13.0,"type":"press","button":"RewardBtn"},
                          {"t":14.0,"type":"press","button":"Chest7"},
                          {"t":14.3,"type":"press","button":"Chest8"},
                          {"t":14.6,"type":"press","button":"Chest9"},
                          {"t":15.0,"type":"press","button":"NextBtn"},
                          {"t":15.1,"type":"press","button":"NextBtn"}])", &err)) << err;
  g.SetScript(std::move(s));
  ASSERT_TRUE(g.Boot());
  auto runTo = [&](double t) {
    while (g.GetWorld().GetClock().time < t) g.Frame(1.0f / 60.0f);
  };
  runTo(1.0);
  ASSERT_NE(G::record, nullptr);
  G::record->gameKeyCount = 3;
  runTo(3.9);
  const int coins = G::record->coinCount(), gems = G::record->gemCount();
  runTo(4.7);
  Json r = g.Report();
  EXPECT_EQ(r["ui"]["page"], "treasure");
  EXPECT_EQ(r["ui"]["treasure"]["opened"], 0) << "a tap during the show-up opens nothing";
  EXPECT_EQ(r["ui"]["treasure"]["prize"], (Json{{"kind", "rescuer"}, {"idx", 12}}));
  EXPECT_EQ(r["ui"]["treasure"]["prizeAt"], 5);
  EXPECT_EQ(r["ui"]["treasure"]["visits"], 1);
  runTo(8.2);
  r = g.Report();
  EXPECT_EQ(r["record"]["keys"], 0);
  EXPECT_EQ(r["ui"]["treasure"]["opened"], 3);
  EXPECT_EQ(r["ui"]["treasure"]["buttons"], Json::array({"reward"}));
  runTo(12.0);
  r = g.Report();
  EXPECT_EQ(r["ui"]["page"], "unlock");
  EXPECT_EQ(r["ui"]["treasure"]["chests"][5], "rescuer:12");
  EXPECT_EQ(r["record"]["rescuerSkin"], 12);
  runTo(14.8);
  r = g.Report();
  const Json chests = r["ui"]["treasure"]["chests"];
  EXPECT_EQ(r["ui"]["treasure"]["opened"], 9);
  EXPECT_EQ(r["ui"]["treasure"]["buttons"], Json::array({"next"}));
  int wonCoins = 0, wonGems = 0;
  for (const Json& c : chests) {
    const std::string text = c.get<std::string>();
    const int n = std::stoi(text.substr(text.find(':') + 1));
    if (text.rfind("coin:", 0) == 0) wonCoins += n;
    if (text.rfind("gem:", 0) == 0) wonGems += n;
  }
  EXPECT_EQ(r["record"]["coins"], coins + wonCoins);
  EXPECT_EQ(r["record"]["gems"], gems + wonGems);
  runTo(17.0);
  r = g.Report();
  EXPECT_EQ(r["ui"]["page"], "none");
  EXPECT_EQ(r["level"]["index"], 2) << "NEXT pressed twice leaves once";
  EXPECT_EQ(r["record"]["keys"], 0);
  EXPECT_EQ(r["record"]["teamWears"], 12);
  EXPECT_EQ(r["record"]["coins"], coins + wonCoins) << "nothing credited twice";
  EXPECT_EQ(r["ui"]["treasure"]["shown"], false);
  int getKeys = 0;
  for (const std::string& line : g.Services().Recent()) getKeys += line.find("Treasure_Get:001") != std::string::npos;
  EXPECT_EQ(getKeys, 1) << "once per level";
  EXPECT_EQ(MyPrefs::GetInt("KeyCount", -1), 0);
  EXPECT_EQ(MyPrefs::GetInt("CoinCount", -1), coins + wonCoins);
}

TEST(InputScriptParse, EventsSortedByTimeKeepingFileOrderForTies) {
  InputScript s;
  std::string err;
  ASSERT_TRUE(s.Parse(R"([{"t":0.2,"type":"up"},{"t":0.1,"type":"down","world":[1,1]},
                           {"t":0.1,"type":"move","world":[2,2]}])", &err));
  ASSERT_EQ(s.Events().size(), 3u);
  EXPECT_EQ(s.Events()[0].type, ScriptEvent::Type::down);
  EXPECT_EQ(s.Events()[1].type, ScriptEvent::Type::move);
  size_t first = 0;
  EXPECT_EQ(s.Take(0.1, &first), 2u);
  EXPECT_EQ(s.Take(0.15, &first), 0u);
  EXPECT_EQ(s.Take(1.0, &first), 1u);
  EXPECT_TRUE(s.Finished());
}

}  // namespace
}  // namespace ri
