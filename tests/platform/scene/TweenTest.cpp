/*
 * Checks the easing curves and how tweens end. A tween advances with RunFrame and ends by running
 * out, by Complete, which jumps to the end value and calls the callback at once, by Kill, which
 * leaves the value where it was and skips the callback, or by the loss of its target.
 */
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(Tween, EndValuesOfEveryEaseAndMidpoints) {
  // Relies on the enumerators running without gaps from linear to inOutBounce; an ease outside
  // that range would go untested.
  for (int e = int(Ease::linear); e <= int(Ease::inOutBounce); ++e) {
    EXPECT_NEAR(EaseValue(Ease(e), 0), 0, 1e-5) << e;
    EXPECT_NEAR(EaseValue(Ease(e), 1), 1, 1e-5) << e;
  }
  // 1 - (1 - 0.5)^2 = 0.75.
  EXPECT_NEAR(EaseValue(Ease::outQuad, 0.5f), 0.75f, 1e-6);
  EXPECT_NEAR(EaseValue(Ease::inOutSine, 0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(EaseValue(Ease::linear, 2.0f), 1.0f, 1e-6);
}

TEST(Tween, MoveReachesEndKillStopsCompleteJumps) {
  World w;
  GameObject* a = w.CreateObject("a");
  GameObject* b = w.CreateObject("b");
  GameObject* c = w.CreateObject("c");
  bool aDone = false, bDone = false, cDone = false;
  auto ta = w.Tweens().Move(a, {3, 0, 0}, 0.5f);
  w.Tweens().SetOnComplete(ta, [&] { aDone = true; });
  auto tb = w.Tweens().Scale(b, Vec3(0), 0.5f);
  w.Tweens().SetOnComplete(tb, [&] { bDone = true; });
  auto tc = w.Tweens().Rotate(c, EulerToQuat({0, 90, 0}), 10.0f);
  w.Tweens().SetOnComplete(tc, [&] { cDone = true; });
  w.RunFrame(kDt);
  w.RunFrame(kDt);
  // Two of about 30 frames have passed, so b stops between scale 1 and 0, which tells a kill from
  // a jump to either end.
  w.Tweens().Kill(tb);
  const Vec3 bScale = b->LocalScale();
  w.Tweens().Complete(tc);
  EXPECT_TRUE(cDone);
  EXPECT_NEAR(c->Forward().x, 1, 1e-5);
  for (int i = 0; i < 40; ++i) w.RunFrame(kDt);
  EXPECT_TRUE(aDone);
  EXPECT_FALSE(bDone);
  EXPECT_EQ(b->LocalScale(), bScale);
  EXPECT_GT(bScale.x, 0.0f);
  EXPECT_LT(bScale.x, 1.0f);
  EXPECT_FLOAT_EQ(a->Position().x, 3.0f);
  EXPECT_FALSE(w.Tweens().IsPlaying(ta));
}

TEST(Tween, TargetDestroyedKillsTweenAndReleasesWaiter) {
  World w;
  GameObject* a = w.CreateObject("a");
  struct Host : Component {};
  GameObject* h = w.CreateObject("h");
  Host* host = h->AddComponent<Host>();
  // Far longer than the three frames run here, so the waiter can be released only through the loss
  // of the target.
  auto t = w.Tweens().Move(a, {3, 0, 0}, 5.0f);
  bool released = false;
  host->StartSequence([](TweenHandle th, bool* r) -> Task {
    co_await WaitTween{th};
    *r = true;
  }(t, &released));
  w.RunFrame(kDt);
  w.Destroy(a);
  w.RunFrame(kDt);
  w.RunFrame(kDt);
  EXPECT_TRUE(released);
  EXPECT_FALSE(w.Tweens().IsPlaying(t));
}

}  // namespace
}  // namespace ri
