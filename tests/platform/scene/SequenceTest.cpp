/*
 * Checks when coroutine sequences run, wait and end as the world steps through frames.
 * StartSequence runs the body at once up to its first wait, and RunFrame resumes it when a wait
 * comes due. A sequence belongs to the component that started it, so destroying or hiding the
 * owner ends it, as does stopping it. The coroutine lambdas capture nothing and take pointers as
 * parameters: parameters live in the coroutine frame, while captures would die with the temporary
 * lambda.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Host : Component {};

// Member order matters: o and host are built from w, so w must be declared first.
struct Fixture : ::testing::Test {
  World w;
  GameObject* o = w.CreateObject("host");
  Host* host = o->AddComponent<Host>();
  // Runs frames until `done` or a limit; returns the frame on which done was set.
  int64_t RunUntil(const bool& done, int limit = 1000) {
    // done is a reference, so the loop sees a sequence set it during RunFrame; -1 means the limit
    // ran out first.
    for (int i = 0; i < limit && !done; ++i) w.RunFrame(kDt);
    return done ? w.GetClock().frame : -1;
  }
};

using SequenceTest = Fixture;

TEST_F(SequenceTest, SecondWaitsEndOnTheExactFrame) {
  struct Case { double seconds; float scale; int64_t frame; };
  // At 60 frames a second 0.8 s takes 48 frames. At speed 2 game time runs twice as fast, so 0.5 s
  // takes 15 frames, and a wait of 0 still lasts until the next frame.
  for (Case c : {Case{0.8, 1, 48}, Case{1.0, 1, 60}, Case{0.5, 2, 15}, Case{0, 1, 1}}) {
    World world;
    GameObject* g = world.CreateObject("h");
    Host* h = g->AddComponent<Host>();
    world.GetClock().timeScale = c.scale;
    int64_t endFrame = -1;
    world.RunFrame(kDt);  // frame 0 (time 0); waits begun after it count from 0
    h->StartSequence([](World* wp, double s, int64_t* out) -> Task {
      co_await WaitSeconds{s};
      *out = wp->GetClock().frame;
    }(&world, c.seconds, &endFrame));
    for (int i = 0; i < 200 && endFrame < 0; ++i) world.RunFrame(kDt);
    EXPECT_EQ(endFrame, c.frame) << "wait " << c.seconds << " at speed " << c.scale;
  }
}

TEST_F(SequenceTest, FrameWaitsAndNestedSequences) {
  std::vector<int64_t> frames;
  w.RunFrame(kDt);  // frame 0
  auto inner = [](World* wp, std::vector<int64_t>* f) -> Task {
    co_await WaitFrame{};
    f->push_back(wp->GetClock().frame);
    co_await WaitFrame{};
    f->push_back(wp->GetClock().frame);
  };
  bool done = false;
  host->StartSequence([](World* wp, std::vector<int64_t>* f, decltype(inner) in, bool* d) -> Task {
    f->push_back(wp->GetClock().frame);
    // Awaiting a sequence costs no frame of its own: inner starts in frame 0 and records 1 and 2,
    // then the outer one goes on within frame 2, so its next WaitFrame ends in frame 3.
    co_await in(wp, f);
    co_await WaitFrame{};
    f->push_back(wp->GetClock().frame);
    *d = true;
  }(&w, &frames, inner, &done));
  RunUntil(done);
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2, 3}));
}

TEST_F(SequenceTest, StopAllAndStopFromInside) {
  int ticks = 0;
  auto loop = [](int* t) -> Task {
    for (;;) {
      ++*t;
      co_await WaitFrame{};
    }
  };
  host->StartSequence(loop(&ticks));
  host->StartSequence(loop(&ticks));
  w.RunFrame(kDt);
  // Each loop ticks once on being started and once in the frame: 2 x 2 = 4.
  EXPECT_EQ(ticks, 4);
  host->StopAllSequences();
  w.RunFrame(kDt);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(w.Sequences().RunningCount(), 0u);

  SeqHandle self;
  int after = 0;
  self = host->StartSequence([](Host* hst, SeqHandle* me, int* a) -> Task {
    // self is assigned when StartSequence returns, which is after the body reaches its first wait.
    // Without this wait *me would be read before it is set.
    co_await WaitFrame{};
    hst->StopSequence(*me);
    co_await WaitFrame{};
    ++*a;  // never reached
  }(host, &self, &after));
  for (int i = 0; i < 5; ++i) w.RunFrame(kDt);
  EXPECT_EQ(after, 0);
}

// However a component's earlier sequences ended, stopping all of its
// sequences still stops the one it runs now (the count of running ones kept
// per component stays right).
TEST_F(SequenceTest, StopAllFindsTheRunningOneHoweverEarlierOnesEnded) {
  enum class End { atOnce, returned, stoppedWhileWaiting, stoppedItself, stoppedAllFromInside };
  for (End end : {End::atOnce, End::returned, End::stoppedWhileWaiting, End::stoppedItself,
                  End::stoppedAllFromInside}) {
    World world;
    Host* h = world.CreateObject("h")->AddComponent<Host>();
    SeqHandle first;
    first = h->StartSequence([](Host* hst, SeqHandle* me, End e) -> Task {
      if (e == End::atOnce) co_return;
      co_await WaitFrame{};
      if (e == End::stoppedItself) hst->StopSequence(*me);
      if (e == End::stoppedAllFromInside) hst->StopAllSequences();
      // Stopping from inside does not interrupt the body, which runs on to its next wait, so these
      // two cases need one here to end at.
      if (e == End::stoppedItself || e == End::stoppedAllFromInside) co_await WaitFrame{};
      if (e == End::stoppedWhileWaiting) co_await WaitSeconds{100};
    }(h, &first, end));
    world.RunFrame(kDt);
    world.RunFrame(kDt);
    // By now the sequence is inside its 100 s wait, so this stops it while it is suspended.
    if (end == End::stoppedWhileWaiting) h->StopSequence(first);
    world.RunFrame(kDt);
    ASSERT_EQ(world.Sequences().RunningCount(), 0u) << int(end);

    int ticks = 0;
    h->StartSequence([](int* t) -> Task {
      for (;;) {
        ++*t;
        co_await WaitFrame{};
      }
    }(&ticks));
    world.RunFrame(kDt);
    h->StopAllSequences();
    const int stoppedAt = ticks;
    for (int i = 0; i < 3; ++i) world.RunFrame(kDt);
    EXPECT_EQ(ticks, stoppedAt) << int(end);
    EXPECT_EQ(world.Sequences().RunningCount(), 0u) << int(end);
  }
}

TEST_F(SequenceTest, OwnerDestroyedMidWaitEndsTheSequenceSafely) {
  // The destructor runs when the coroutine frame is destroyed, which shows that locals are cleaned
  // up though the body does not finish.
  struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
  };
  bool unwound = false, resumed = false;
  host->StartSequence([](bool* u, bool* r) -> Task {
    Guard g{u};
    co_await WaitSeconds{1.0};
    *r = true;
  }(&unwound, &resumed));
  w.RunFrame(kDt);
  w.Destroy(o);
  w.RunFrame(kDt);
  EXPECT_TRUE(unwound);
  for (int i = 0; i < 100; ++i) w.RunFrame(kDt);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(w.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, HidingTheOwnerEndsItsSequences) {
  bool resumed = false;
  host->StartSequence([](bool* r) -> Task {
    co_await WaitFrame{};
    co_await WaitFrame{};
    *r = true;
  }(&resumed));
  w.RunFrame(kDt);
  o->SetActive(false);
  // Shown again before a frame runs: the sequence must have ended on hiding, not lie paused until
  // the owner is back.
  o->SetActive(true);
  for (int i = 0; i < 5; ++i) w.RunFrame(kDt);
  EXPECT_FALSE(resumed);
}

TEST_F(SequenceTest, WaitTweenWaitUntilAndEndOfFrame) {
  float v = 0;
  std::vector<std::string> order;
  struct Late : Component {
    std::vector<std::string>* order;
    void OnLateFrame() override { order->push_back("late"); }
  };
  o->AddComponent<Late>()->order = &order;
  w.RunFrame(kDt);
  TweenHandle t = w.Tweens().Float(0, 10, 0.5f, [&](float x) { v = x; }, Ease::linear);
  bool gate = false, done = false;
  host->StartSequence([](TweenHandle th, bool* g, bool* d, std::vector<std::string>* ord) -> Task {
    co_await WaitTween{th};
    ord->push_back("tween");
    co_await WaitUntil{[g] { return *g; }};
    ord->push_back("until");
    co_await WaitEndOfFrame{};
    ord->push_back("eof");
    *d = true;
  }(t, &gate, &done, &order));
  // 30 frames of 1/60 s make up the tween's 0.5 s, so the value is at its end and the sequence is
  // now held by the gate.
  for (int i = 0; i < 30; ++i) w.RunFrame(kDt);
  EXPECT_FLOAT_EQ(v, 10.0f);
  order.clear();
  gate = true;
  // One frame covers all three entries: the gate is polled before OnLateFrame, and the
  // end-of-frame wait resumes after it.
  w.RunFrame(kDt);
  EXPECT_TRUE(done);
  EXPECT_EQ(order, (std::vector<std::string>{"until", "late", "eof"}));
}

}  // namespace
}  // namespace ri
