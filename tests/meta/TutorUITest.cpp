// The tutorial overlay in a headless game: which tutorials open by
// themselves, the hint that opens one, the step that each new animation
// raises and the pairs gated on it, across retries; and the finger's pose.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ProcessStatics.h"
#include "platform/ui/AllocCounter.h"

#include "app/Game.h"
#include "core/G.h"
#include "core/Level.h"
#include "core/Tutorial.h"
#include "meta/SkipButton.h"
#include "meta/TutorUI.h"
#include "meta/UIManager.h"
#include "platform/data/Files.h"
#include "platform/scene/GameObject.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(TutorUI, LevelsOneAndTwoAndAFewTutorialsOpenByThemselves) {
  const struct {
    int level, tutor;
    bool opened;
  } cases[] = {{1, -1, true}, {2, 44, true},   {3, 338, true}, {80, 345, true}, {9, 349, true},
               {9, 350, true}, {9, 346, false}, {9, 44, false}, {3, -1, false}};
  for (const auto& c : cases) EXPECT_EQ(TutorUI::IsOpened(c.level, c.tutor), c.opened) << c.level << " " << c.tutor;
}

TEST(TutorUI, TheFingerPressesDrawsEachStrokeLiftsAndRests) {
  // Two strokes of 3 and 1 units at 2 units a second; 0.5 s press, 0.25 s lift, 1 s rest:
  // 2.25 s for the first, 1.25 s for the second, a 4.5 s cycle.
  TutorAnimation a{7, {{{0, 0}, {3, 0}}, {{0, 1}, {0, 2}}}};
  const TutorFingerTiming timing{.speed = 2, .press = 0.5f, .lift = 0.25f, .rest = 1};
  const struct {
    float t;
    bool down;
    int stroke;
    float drawn;
    Vec2 at;
  } cases[] = {
      {0.2f, true, 0, 0, {0, 0}},   {1.5f, true, 0, 2, {2, 0}},      {2.1f, false, 0, 3, {3, 0}},
      {2.5f, true, 1, 0, {0, 1}},   {3.0f, true, 1, 0.5f, {0, 1.5f}}, {3.4f, false, 1, 1, {0, 2}},
      {4.0f, false, -1, 0, {0, 2}}, {4.7f, true, 0, 0, {0, 0}},  // round again
  };
  for (const auto& c : cases) {
    const TutorUI::Pose p = TutorUI::PoseAt(a, timing, c.t);
    EXPECT_EQ(p.down, c.down) << c.t;
    EXPECT_EQ(p.stroke, c.stroke) << c.t;
    EXPECT_NEAR(p.drawn, c.drawn, 1e-4f) << c.t;
    EXPECT_NEAR(p.world.x, c.at.x, 1e-4f) << c.t;
    EXPECT_NEAR(p.world.y, c.at.y, 1e-4f) << c.t;
  }
}

// Level 3's picture with tutorial 151, which opens only by the hint: its
// beasts' fight plays 152, and joining the fight plays 153 at step 2 only.
struct TutorGame : ::testing::Test {
  std::unique_ptr<Game> game;
  // One file per test: ctest runs the tests of this fixture side by side.
  std::string text = testing::TempDir() + "tutor151-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";

  void SetUp() override {
    std::string record, err;
    ASSERT_TRUE(ReadFileText(std::string(RI_DEFAULT_DATA_DIR) + "/LevelData/Level3.txt", record, &err)) << err;
    const size_t at = record.find("\"tutorID\": -1");
    ASSERT_NE(at, std::string::npos);
    record.replace(at, 13, "\"tutorID\": 151");
    ASSERT_TRUE(WriteFileAtomic(text, record, &err)) << err;
    AppOptions o;
    o.headless = true;
    o.levelFile = std::string(RI_DEFAULT_DATA_DIR) + "/LevelData/Level3.png";
    o.levelText = text;
    game = std::make_unique<Game>(o);
    ASSERT_TRUE(game->Boot());
    Run(2.0f);
    ASSERT_TRUE(G::ui.Get() && G::ui->tutorUI.Get() && G::tutorials.Get());
    for (int anim : {151, 152, 153}) G::tutorials->tables.animations.push_back({anim, {{{6, 4}, {6, 9}}}});
  }
  void TearDown() override {
    game.reset();
    test::ResetProcessStatics();
    std::remove(text.c_str());
  }
  void Run(float seconds) {
    for (int i = 0; i < int(seconds / kDt + 0.5f); ++i) game->Frame(kDt);
  }
  TutorUI& Tutor() { return *G::ui->tutorUI.Get(); }
};

TEST_F(TutorGame, TheHintOpensTheTutorialForTheLevelAndItsRetries) {
  EXPECT_FALSE(Tutor().isOpen);
  EXPECT_TRUE(Tutor().played.empty()) << "a tutorial not shown for free waits for the hint";
  EXPECT_FALSE(Tutor().Shown());
  ShowTutorMoment("beastFight");
  EXPECT_TRUE(Tutor().played.empty()) << "closed: moments play nothing";
  SkipButton& hint = *G::ui->skipBtn.Get();
  EXPECT_TRUE(hint.Slide().Shown()) << "the hint is offered";

  hint.OnHintResult(true);
  Run(1.0f);
  EXPECT_EQ(game->Report()["serviceEvents"]["byKind"].value("analytics.Design", 0), 1) << "the hint's event";
  EXPECT_EQ(G::level->retryCount, 1) << "the level replays";
  EXPECT_TRUE(Tutor().isOpen);
  EXPECT_EQ(Tutor().played, std::vector<int>{151}) << "the opening's end plays the level's own animation";
  EXPECT_EQ(Tutor().step, 1);
  EXPECT_TRUE(Tutor().Shown());
  ASSERT_NE(Tutor().Playing(), nullptr);
  EXPECT_EQ(Tutor().Playing()->animIdx, 151);
  Run(0.5f);
  EXPECT_FALSE(hint.Slide().Shown()) << "an open tutorial is not offered again";

  G::ui->RetryLevel();
  Run(1.0f);
  EXPECT_TRUE(Tutor().isOpen) << "a retry keeps it open";
  G::ui->GameStart(true);
  EXPECT_FALSE(Tutor().isOpen) << "a new start closes it";
  EXPECT_FALSE(Tutor().Shown());
}

TEST_F(TutorGame, StepGatedPairsPlayAtTheirStepAlsoAfterARetry) {
  G::ui->OpenTutor();
  G::ui->RetryLevel();
  Run(1.0f);
  ASSERT_EQ(Tutor().played, std::vector<int>{151});
  // Right after the opening, before anything else plays: the retry's first
  // animation is the one played last.
  G::ui->RetryLevel();
  Run(1.0f);
  EXPECT_EQ(Tutor().step, 1) << "the retry's first animation raises the step again";
  ShowTutorMoment("beastJoinFight");
  EXPECT_EQ(Tutor().played, std::vector<int>{151}) << "153 waits for step 2";
  ShowTutorMoment("beastFight");
  ShowTutorMoment("beastFight");
  EXPECT_EQ(Tutor().step, 2) << "the same animation twice raises the step once";
  ShowTutorMoment("beastJoinFight");
  EXPECT_EQ(Tutor().played, (std::vector<int>{151, 152, 152, 153}));
  EXPECT_EQ(Tutor().step, 3);

  // Painting hides the finger; the next animation shows it again.
  G::tutorial->Stop();
  EXPECT_FALSE(Tutor().Shown());
  G::tutorial->ShowByAnimIdx(151, 152);
  EXPECT_TRUE(Tutor().Shown());
  G::tutorial->ShowByAnimIdx(44, 45);
  EXPECT_EQ(Tutor().played.back(), 152) << "another level's pair plays nothing";
}

TEST_F(TutorGame, TheDrawingFingerAllocatesNothingFromFrameToFrame) {
  G::ui->OpenTutor();
  G::tutorial->ShowByAnimIdx(151, 152);
  ASSERT_NE(Tutor().Playing(), nullptr);
  Run(0.5f);
  long withFinger = 0;
  {
    test::AllocCounter count;
    Run(0.5f);
    withFinger = count.Count();
  }
  G::tutorial->Stop();
  Run(0.5f);
  long without = 0;
  {
    test::AllocCounter count;
    Run(0.5f);
    without = count.Count();
  }
  EXPECT_LE(withFinger, without) << "the finger and its road add no allocation";
}

}  // namespace
}  // namespace ri
