/*
 * Checks the loading screen and the recorder behind its timing bars by running worlds frame by
 * frame. Progress reported per phase becomes one target, the bar climbs to it over frames, and
 * hiding then fades the screen out and destroys it. The screen is reached through a static
 * instance and the recorder is static too, so the plain tests reset that shared state themselves.
 * Recorder tests swap in a fake clock, which makes the recorded times exact.
 */
#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"
#include "core/LoadingRecorder.h"
#include "core/LoadingScreen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace ri {
namespace {

using test::kDt;

// The four spans add up to 1, and the order they are added in matters: a phase starts where the
// spans before it end.
struct LoadingScreenTest : test::CoreTest {
  World w;
  LoadingScreen* screen = nullptr;
  void SetUp() override {
    test::CoreTest::SetUp();
    for (auto [name, span] : {std::pair{"InGameData", 0.25f}, std::pair{"LoadUIScene", 0.25f},
                              std::pair{"LoadGame", 0.4f}, std::pair{"Final", 0.1f}})
      LoadingScreen::AddPhase(name, span);
    w.BeginBatch();
    screen = BuildLoadingScreen(w);
    w.EndBatch();
  }
};

// The target is the sum of the earlier spans plus this phase's span times its progress: LoadGame
// at 0.5 gives 0.25 + 0.25 + 0.4 * 0.5 = 0.7. The last case shows that a lower report also moves
// the target back, from 1 to 0.9.
TEST_F(LoadingScreenTest, PhaseProgressIsTheWeightedSum) {
  struct Case {
    const char* phase;
    float progress;
    float target;
  };
  const Case cases[] = {
      {"InGameData", 0, 0},       {"InGameData", 0.5f, 0.125f}, {"LoadUIScene", 1, 0.5f},
      {"LoadGame", 0.5f, 0.7f},   {"Final", 1, 1},              {"Final", 0, 0.9f},
  };
  for (const Case& c : cases) {
    LoadingScreen::SetProgress(c.phase, c.progress);
    EXPECT_NEAR(screen->targetProgress, c.target, 1e-6f) << c.phase << " " << c.progress;
  }
  // An unknown phase leaves the target at the 0.9 set by the last case.
  LoadingScreen::SetProgress("NoSuchPhase", 1);
  EXPECT_NEAR(screen->targetProgress, 0.9f, 1e-6f);
}

TEST(LoadingScreen, BarMovesAtMostATenthPerFrameWhateverTheFrameTime) {
  test::ResetCoreStatics();
  struct Case {
    float target;
    float dt;
    int frames;
  };
  // 0.7 takes seven steps of 0.1 with either frame time, 0.05 is reached in one shortened step,
  // and 0 is already reached, so the loop below never runs.
  for (Case c : {Case{0.7f, kDt, 7}, Case{0.7f, 0.5f, 7}, Case{0.05f, kDt, 1}, Case{1, kDt, 10}, Case{0, kDt, 0}}) {
    World world;
    LoadingScreen* s = BuildLoadingScreen(world);
    world.RunFrame(c.dt);  // first frame: nothing to do yet
    s->SetProgress(c.target);
    int frames = 0;
    // The cap of 100 turns a bar that never arrives into a failed count instead of a hang.
    while (!LoadingScreen::IsReachTargetProgress() && frames < 100) {
      world.RunFrame(c.dt);
      ++frames;
      EXPECT_LE(s->currProgress, c.target);
    }
    EXPECT_EQ(frames, c.frames) << "target " << c.target << " dt " << c.dt;
    // Exact equality: the last step must land on the target itself, with no rounding left over
    // from adding tenths.
    EXPECT_EQ(s->currProgress, c.target);
    EXPECT_EQ(s->loadingBar->FillAmount(), c.target);
  }
  test::ResetCoreStatics();
}

TEST_F(LoadingScreenTest, SecondScreenRemovesItselfAndTheFirstSurvivesSceneLoads) {
  w.RegisterScene("Other", 3, [](World& world) { world.CreateObject("levelThing"); });
  w.BeginBatch();
  LoadingScreen* second = BuildLoadingScreen(w);
  w.EndBatch();
  w.RunFrame(kDt);
  EXPECT_EQ(LoadingScreen::Instance(), screen);
  // Only the address is compared, since the second screen may already be destroyed after the frame
  // above.
  EXPECT_NE(second, screen);
  w.LoadScene("Other");
  w.FlushSceneLoads();
  w.RunFrame(kDt);
  EXPECT_EQ(LoadingScreen::Instance(), screen);
  std::vector<LoadingScreen*> all;
  w.FindComponents(all, true);
  EXPECT_EQ(all, std::vector<LoadingScreen*>{screen});
}

// The bar must be gone while the backdrop still hides the cover: drawn over
// the fading backdrop it would cross the cover's "TAP TO START".
TEST_F(LoadingScreenTest, HideFadesTheBarThenTheBackdropAndTitleThenDestroysTheScreen) {
  w.RunFrame(kDt);
  LoadingScreen::Hide();
  LoadingScreen::Hide();  // once per screen
  // Plain pointers, valid only while the screen lives; this is why the loop leaves right after the
  // frame in which the instance disappears, before reading any alpha.
  UIImage* bg = screen->bg.Get();
  UIImage* barBg = screen->loadingBarBG.Get();
  UIImage* bar = screen->loadingBar.Get();
  UIText* title = screen->title.Get();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Text(), "Rescue\nIsle");
  int frames = 0;
  int barGone = -1;
  while (LoadingScreen::Instance() && frames < 200) {
    w.RunFrame(kDt);
    ++frames;
    if (!LoadingScreen::Instance()) break;
    if (bg->Alpha() < 1) {
      EXPECT_EQ(bar->Alpha(), 0) << "frame " << frames;
      EXPECT_EQ(barBg->Alpha(), 0) << "frame " << frames;
    }
    if (barGone < 0 && bar->Alpha() == 0) barGone = frames;
    EXPECT_EQ(title->Alpha(), bg->Alpha()) << "frame " << frames;  // they fade as one
  }
  EXPECT_EQ(barGone, 12);  // 0.2 s
  EXPECT_EQ(frames, 36);   // then 0.4 s more
  EXPECT_FALSE(LoadingScreen::IsReachTargetProgress());
  EXPECT_TRUE(LoadingScreen::IsReachTargetOrGone());
  // The instance is already null here; one more frame is run before the object is looked up by
  // name.
  w.RunFrame(kDt);
  EXPECT_EQ(w.FindObject("LoadingScreen"), nullptr);
}

TEST_F(LoadingScreenTest, ReachingTheTargetNeedsALiveScreen) {
  w.RunFrame(kDt);
  EXPECT_TRUE(LoadingScreen::IsReachTargetProgress());  // 0 of 0
  screen->SetProgress(0.3f);
  EXPECT_FALSE(LoadingScreen::IsReachTargetProgress());
  EXPECT_FALSE(LoadingScreen::IsReachTargetOrGone());
  w.Destroy(&screen->Object());
  // Destroyed (even before the frame ends): no loading screen any more.
  EXPECT_EQ(LoadingScreen::Instance(), nullptr);
  // With no screen the two queries disagree: the target does not count as reached, yet code
  // waiting on the second one may go on.
  EXPECT_FALSE(LoadingScreen::IsReachTargetProgress());
  EXPECT_TRUE(LoadingScreen::IsReachTargetOrGone());
  LoadingScreen::SetProgress("LoadGame", 1);  // harmless
  LoadingScreen::Hide();
  w.RunFrame(kDt);
  EXPECT_EQ(LoadingScreen::Instance(), nullptr);
}

TEST_F(LoadingScreenTest, TimingBarsSitWhereTheirRecordsBegan) {
  int64_t now = 0;
  LoadingRecorder::SetClock([&] { return now; });
  LoadingRecorder::Begin();
  LoadingRecorder::Add("InGameData", LoadingRecordType::begin, LoadingRecorder::kBlue);
  // The clock counts 10,000,000 ticks to the second, and the recorder reads this variable through
  // the lambda's reference.
  now = 10'000'000;  // 1 s
  LoadingRecorder::Add("InGameData", LoadingRecordType::end, LoadingRecorder::kBlue);
  LoadingRecorder::Add("LoadGame", LoadingRecordType::begin, LoadingRecorder::kGreen);
  now = 30'000'000;
  LoadingRecorder::Add("LoadGame", LoadingRecordType::end, LoadingRecorder::kGreen);
  now = 40'000'000;
  LoadingRecorder::End();
  w.RunFrame(kDt);
  screen->ShowLoadingTimeAnalytics();
  GameObject* box = screen->container.Get();
  // Four records make two bars, one for each begin and end pair.
  ASSERT_EQ(box->ChildCount(), 2);
  const float width = UIRect::Of(box)->Width();
  struct Case {
    int child;
    float x, w;
    Vec4 color;
  };
  // Positions and widths are shares of the 4 s total: LoadGame runs from 1 s to 3 s, so it starts
  // at a quarter of the box and fills half of it.
  for (Case c : {Case{0, 0, width * 0.25f, LoadingRecorder::kBlue}, Case{1, width * 0.25f, width * 0.5f, LoadingRecorder::kGreen}}) {
    UIRect* r = UIRect::Of(box->Child(c.child));
    EXPECT_NEAR(r->AnchoredPosition().x, c.x, 1e-3f);
    EXPECT_NEAR(r->Width(), c.w, 1e-3f);
    EXPECT_NEAR(r->Height(), UIRect::Of(box)->Height(), 1e-3f);
    EXPECT_EQ(box->Child(c.child)->GetComponent<UIImage>()->Color(), c.color);
  }
}

TEST(LoadingRecorder, PairsBeginsWithTheirEndsAndPrintsOneLinePerRecord) {
  test::ResetCoreStatics();
  // A start other than zero shows that times are measured from Begin, as A prints 0 and not the
  // raw clock value.
  int64_t now = 123;
  LoadingRecorder::SetClock([&] { return now; });
  LoadingRecorder::Add("Early", LoadingRecordType::stamp, LoadingRecorder::kRed);  // before Begin: dropped
  LoadingRecorder::Begin();
  LoadingRecorder::Add("A", LoadingRecordType::begin, LoadingRecorder::kBlue);
  now += 5'000'000;
  LoadingRecorder::Add("B", LoadingRecordType::begin, LoadingRecorder::kRed);
  now += 2'500'000;
  LoadingRecorder::Add("A", LoadingRecordType::end, LoadingRecorder::kBlue);
  LoadingRecorder::Add("LevelLoadDone", LoadingRecordType::stamp, LoadingRecorder::kBlue);
  LoadingRecorder::Add("A", LoadingRecordType::end, LoadingRecorder::kBlue);  // a second end is not paired
  now += 2'500'000;
  LoadingRecorder::End();
  LoadingRecorder::Add("Late", LoadingRecordType::stamp, LoadingRecorder::kRed);  // after End: dropped
  // An end prints its time and then its span: A ran from 0 to 0.75 s. The unpaired second end
  // keeps a span of 0.
  EXPECT_EQ(LoadingRecorder::Print(), "A:0\nB:0.5\nA:0.75-0.75\nLevelLoadDone:0.75\nA:0.75-0\n");
  // The span is stored on the begin record as well, and the dropped early stamp takes no place in
  // the list.
  EXPECT_EQ(LoadingRecorder::list[0].span, 0.75f);
  EXPECT_EQ(LoadingRecorder::list[1].span, 0);  // B never ended
  EXPECT_EQ(LoadingRecorder::totalLoadingTime, 1.0f);
  EXPECT_FALSE(LoadingRecorder::canRecord);
  test::ResetCoreStatics();
}

}  // namespace
}  // namespace ri
