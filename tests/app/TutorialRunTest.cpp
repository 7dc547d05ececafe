// The tutorials of levels 1 and 2 played by script, as `sim` plays them:
// the report's tutor block after the opening, a stroke, a goal reached and
// a retry.
#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"

#include "app/Game.h"
#include "platform/input/InputScript.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

using TutorialRun = test::HeadlessGameTest;

struct ScriptedLevel {
  Game game;
  explicit ScriptedLevel(int level, const char* script) : game(Options(level)) {
    InputScript s;
    std::string err;
    EXPECT_TRUE(s.Parse(script, &err)) << err;
    game.SetScript(std::move(s));
    EXPECT_TRUE(game.Boot());
  }
  static AppOptions Options(int level) {
    AppOptions o;
    o.headless = true;
    o.level = level;
    return o;
  }
  Json TutorAt(double t) {
    while (game.GetWorld().GetClock().time < t) game.Frame(1.0f / 60.0f);
    return game.Report()["tutor"];
  }
};

TEST_F(TutorialRun, LevelOneDrawsTheRoadThenTheRestOfItFromTheGoalTheTeamStopsAt) {
  // A road from the team to just past the first goal on the way (goal 3 at 6.6, 7.1), then a retry.
  ScriptedLevel r(1, R"([{"t":1.5,"type":"down","world":[6.6,3.6]},{"t":1.6,"type":"move","world":[6.6,5.6]},
               {"t":1.7,"type":"move","world":[6.6,7.8]},{"t":1.8,"type":"up"},
               {"t":9.0,"type":"press","button":"RetryBtn"}])");
  Json t = r.TutorAt(1.2);
  EXPECT_EQ(t["id"], 42);
  EXPECT_EQ(t["open"], true) << "level 1's tutorial is always shown";
  EXPECT_EQ(t["shown"], true);
  EXPECT_EQ(t["step"], 1);
  EXPECT_EQ(t["played"], Json::array({42}));
  t = r.TutorAt(1.65);
  EXPECT_EQ(t["shown"], false) << "painting hides the finger";
  t = r.TutorAt(8.5);
  EXPECT_EQ(t["played"], Json::array({42, 43})) << "goal 3 reached: the rest of the road";
  EXPECT_EQ(t["step"], 2);
  EXPECT_EQ(t["shown"], true);
  t = r.TutorAt(10.5);
  EXPECT_EQ(t["open"], true);
  EXPECT_EQ(t["step"], 1);
  EXPECT_EQ(t["played"], Json::array({42})) << "a retry starts the tutorial over";
}

TEST_F(TutorialRun, LevelTwoStartsOverOnARetryAtStepOne) {
  // Nothing painted: the retry comes while the level's own animation was the last played.
  ScriptedLevel r(2, R"([{"t":2.0,"type":"press","button":"RetryBtn"}])");
  Json t = r.TutorAt(1.5);
  EXPECT_EQ(t["id"], 44);
  EXPECT_EQ(t["played"], Json::array({44}));
  EXPECT_EQ(t["step"], 1);
  t = r.TutorAt(3.5);
  EXPECT_EQ(t["played"], Json::array({44}));
  EXPECT_EQ(t["step"], 1) << "the first animation after a retry raises the step as on the first attempt";
  EXPECT_EQ(t["open"], true);
  EXPECT_EQ(t["shown"], true);
}

}  // namespace
}  // namespace ri
