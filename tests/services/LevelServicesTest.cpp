/*
 * Runs the whole game headless and checks what it tells its services as levels are won, lost,
 * replayed and painted. LevelRun boots a Game at a level, steps it in fixed 1/60 s frames and acts
 * on it through the globals in G. The services write JSON lines, which the tests filter by service
 * and event or compare with the game's report. An action is only made once the level is in phase
 * rescue, and a test with several cases builds a new LevelRun for each.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/G.h"
#include "app/Game.h"
#include "core/Level.h"
#include "core/LevelManager.h"
#include "meta/CompletePage.h"
#include "meta/SkipButton.h"
#include "meta/UIManager.h"
#include "meta/record/Record.h"
#include "platform/input/InputScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/services/LocalActivityService.h"
#include "platform/services/LocalAdService.h"
#include "platform/ui/UIButton.h"
#include "services/ServiceSettings.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A headless game at a level, phone or desktop, and the lines its services
// wrote.
struct LevelRun {
  std::unique_ptr<Game> game;

  // Returns with the level in phase rescue, so a test can act at once. The checks are EXPECTs
  // because gtest's fatal assertions cannot be used in a constructor; a failed boot marks the test
  // but does not stop it here.
  LevelRun(int level, bool phone, const char* script = nullptr) {
    AppOptions o;
    o.headless = true;
    o.phone = phone;
    o.level = level;
    game = std::make_unique<Game>(o);
    if (script) {
      InputScript s;
      std::string err;
      EXPECT_TRUE(s.Parse(script, &err)) << err;
      game->SetScript(std::move(s));
    }
    EXPECT_TRUE(game->Boot());
    WaitForRescue();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Frame(kDt);
  }
  // Until the (re)built level is in phase rescue.
  void WaitForRescue() {
    // At most 600 frames, 10 s of game time. Running out marks the test as failed, yet the caller
    // goes on.
    for (int i = 0; i < 600; ++i) {
      const Level* lv = G::level.Get();
      // A level that has ended can still be the one in G::level, so the win and lose flags are
      // checked as well as the phase; without them a wait after a loss could return on the old
      // attempt.
      if (lv && !lv->isGameLose && !lv->isGameWin && lv->state == LevelState::rescue && !lv->delayStart) return;
      game->Frame(kDt);
    }
    ADD_FAILURE() << "the level never reached phase rescue";
  }
  // Returns on the next attempt, not on the lost one, so each call adds one fail and one more
  // start.
  void Lose() {
    G::level->GameLose(false);
    Frames(5);
    WaitForRescue();
  }
  // A win and its break: the interstitial (answered by the stand-in), the
  // completion page, the review prompt.
  void Win() {
    G::level->GameWin();
    // A fixed 240 frames, 4 s at kDt, and not a wait on a condition: whatever a test expects after
    // the win has to happen within them.
    Frames(240);
  }
  // Starts the level again as new, as from the level list.
  void Replay(int level) {
    G::levelManager->GotoLevelIdx(level, true);
    Frames(5);
    WaitForRescue();
  }
  std::vector<Json> Lines(const std::string& service, const std::string& event) const {
    std::vector<Json> out;
    for (const std::string& s : game->Services().Recent()) {
      Json j;
      EXPECT_TRUE(ParseJson(s, j));
      if (j["service"] == service && j["event"] == event) out.push_back(j);
    }
    return out;
  }
  // Progression events of the level number text.
  int Progression(const char* event, const char* stage) const {
    int n = 0;
    // The comparison is made first and adds 0 or 1. The stage is compared as text, so level 5 has
    // to be passed as "005".
    for (const Json& j : Lines("analytics", event)) n += j["parts"][1] == stage;
    return n;
  }
};

TEST(LevelServices, StartsOfEveryAttemptFailsAndTheWinAreSentWithThePaddedLevel) {
  LevelRun run(5, false);
  run.Lose();
  run.Lose();
  run.Win();
  // Three starts for two losses and a win: the attempt from the boot and one after each loss.
  EXPECT_EQ(run.Progression("ProgressionStart", "005"), 3);
  EXPECT_EQ(run.Progression("ProgressionFail", "005"), 2);
  EXPECT_EQ(run.Progression("ProgressionComplete", "005"), 1);
  for (const Json& j : run.Lines("analytics", "ProgressionStart"))
    EXPECT_EQ(j["parts"], Json::parse(R"(["All","005","Level_Progress"])"));
  const Json r = run.game->Report();
  // The report counts by "service.event" and must agree with the lines counted above.
  EXPECT_EQ(r["serviceEvents"]["byKind"]["analytics.ProgressionStart"], 3) << r["serviceEvents"].dump();
  EXPECT_EQ(r["serviceEvents"]["byKind"]["analytics.ProgressionFail"], 2);
}

// The design events at their moments: a granted hint sends "hint:n"; the
// treasure button sends "Treasure:nnn" once per level number.
TEST(LevelServices, AGrantedHintAndTheTreasureChanceReachTheServiceLog) {
  LevelRun run(2, false);
  UIManager* ui = G::ui.Get();
  ASSERT_TRUE(ui && ui->skipBtn);
  ui->skipBtn->button->onClick.Invoke();  // desktop: granted at once, no video
  run.Frames(5);
  run.WaitForRescue();
  const std::vector<Json> hints = run.Lines("analytics", "Design");
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0]["id"], "hint:2");

  for (int press = 0; press < 2; ++press) {
    // Set before each win, so both rounds reach the completion page from the same key count.
    G::record->gameKeyCount = 3;
    run.Win();
    ASSERT_TRUE(ui->IsCompletePageShown());
    ui->completePage->OnTreasurePress();
    run.Frames(5);
    // Only after the first press: playing level 2 again gives the second press the same level
    // number, the case in which nothing more may be sent.
    if (press == 0) run.Replay(2);
  }
  int treasure = 0;
  // The hint's line is a Design event too, so the count goes by id.
  for (const Json& j : run.Lines("analytics", "Design")) treasure += j["id"] == "Treasure:002";
  EXPECT_EQ(treasure, 1) << "once per level number";
}

// Winning level 16 on a phone: one modal at a time. The review prompt comes
// first; the break (the sale, or an ad) waits for its answer; no banner is
// drawn over a full-screen ad.
TEST(LevelServices, OneModalAtATimeTheBreakWaitsForTheReviewPrompt) {
  LevelRun run(16, true);
  LocalAdService* ads = run.game->AdStandIn();
  LocalActivityService* activity = run.game->ActivityStandIn();
  ASSERT_TRUE(ads && activity);
  G::level->GameWin();
  bool breakCame = false;
  // One frame at a time, because an overlap could last a single frame. The loop ends at the first
  // break, or after 600 frames (10 s).
  for (int i = 0; i < 600 && !breakCame; ++i) {
    run.Frames(1);
    const bool adUp = ads->ShownPage() != LocalAdService::Page::none;
    // Either an ad page or a holding page counts as the break.
    const bool breakUp = adUp || G::ui->HoldingPageUp();
    if (activity->DialogShown()) {
      ASSERT_FALSE(breakUp) << "the break over the review prompt, frame " << i;
    }
    const GameObject* banner = run.game->GetWorld().FindObject("Banner");
    ASSERT_FALSE(adUp && banner && banner->ActiveInHierarchy()) << "the banner drawn over a full-screen ad";
    breakCame = breakUp;
  }
  // The check in the loop only runs while a dialog is up, so it would also pass if none ever came;
  // this count rules that out.
  EXPECT_EQ(activity->DialogsShown(), 1);
  EXPECT_TRUE(breakCame) << "no sale or ad after the prompt was answered";
}

TEST(LevelServices, AttributionMilestonesGoOutOnAPhoneOnly) {
  for (const bool phone : {false, true}) {
    SCOPED_TRACE(phone);
    LevelRun run(30, phone);
    run.Win();
    // Expected on both platforms, so that no attribution line on desktop cannot be mistaken for a
    // win that never happened.
    EXPECT_EQ(run.Progression("ProgressionComplete", "030"), 1);
    const std::vector<Json> sent = run.Lines("attribution", "Event");
    ASSERT_EQ(sent.size(), phone ? 1u : 0u);
    if (phone) {
      EXPECT_EQ(sent[0]["name"], "stage30_complete");
    }
    // No key of any service ever reaches the log.
    const ServiceSettings s = LoadServiceSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Services.json");
    for (const std::string& line : run.game->Services().Recent()) {
      for (const std::string& key : {s.analytics.gameKey, s.analytics.secretKey, s.attribution.apiKey,
                                     s.adManager._appKeyAndroid, s.adStandIn.testAppKey})
        EXPECT_EQ(line.find(key), std::string::npos) << line;
    }
  }
}

TEST(LevelServices, TheReviewPromptAfterLevel16ReturnsAfterNoAndNeverAfterYes) {
  struct Case {
    bool phone;
    LocalActivitySettings::Answer answer;
    int prompts;  // after two wins
    bool reviewed;
  };
  // Each case wins level 16 twice. After no, the prompt comes at both wins, 2 in all; after yes,
  // the first win leaves hasReviewed set and the second does not ask, so 1.
  const Case cases[] = {
      {true, LocalActivitySettings::Answer::no, 2, false},
      {true, LocalActivitySettings::Answer::yes, 1, true},
      {false, LocalActivitySettings::Answer::yes, 0, false},  // a desktop build never asks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phone " << c.phone << " answer " << int(c.answer));
    LevelRun run(16, c.phone);
    // Set after the boot but before the first win, so it is in place when the prompt comes up.
    run.game->ActivityStandIn()->Settings().autoAnswerWith = c.answer;
    run.Win();
    run.Replay(16);
    run.Win();
    EXPECT_EQ(run.game->ActivityStandIn()->DialogsShown(), c.prompts);
    EXPECT_EQ(run.Lines("activity", "ShowAlertDialog").size(), size_t(c.prompts));
    ASSERT_NE(G::record, nullptr);
    EXPECT_EQ(G::record->hasReviewed, c.reviewed);
    const std::vector<Json> urls = run.Lines("activity", "OpenUrl");
    ASSERT_EQ(urls.size(), c.reviewed ? 1u : 0u);
    if (c.reviewed) {
      EXPECT_EQ(urls[0]["url"], "market://details?id=com.example.rescueisle");
    }
  }
}

TEST(LevelServices, PaintingOnAPhoneTicksTheHaptics) {
  const char* stroke = R"([{"t":1.6,"type":"down","world":[4,8]},{"t":1.7,"type":"move","world":[6,10]},
                           {"t":1.8,"type":"move","world":[8,12]},{"t":1.9,"type":"up"}])";
  for (const bool phone : {false, true}) {
    SCOPED_TRACE(phone);
    LevelRun run(1, phone, stroke);
    // 150 frames are 2.5 s, longer than the whole script, whose last event is at 1.9 s.
    run.Frames(150);
    const Json r = run.game->Report();
    // Checked on both platforms: zero pulses on desktop then means that painting gives none there,
    // not that the stroke missed.
    EXPECT_GT(r["paintedCells"].get<int>(), 0);
    if (phone) {
      EXPECT_GT(r["haptics"]["pulses"].get<int>(), 0) << r["haptics"].dump();
    } else {
      EXPECT_EQ(r["haptics"]["pulses"], 0);
    }
    EXPECT_EQ(r["haptics"]["pulses"], r["haptics"]["vibrations"]);
  }
}

}  // namespace
}  // namespace ri
