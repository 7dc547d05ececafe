/*
 * Checks icons that fly to a target and report their arrival, first one FlyIcon and then a
 * FlyIconGroup that credits coins and gems. Time passes only through World::RunFrame at 60 steps a
 * second, so arrivals depend on frame counts and not on the clock.
 */
#include <gtest/gtest.h>

#include "meta/FlyIcon.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct FlyIconTest : ::testing::Test {
  World w;
  FlyIcon* Make() {
    GameObject* o = w.CreateObject("Fly");
    FlyIcon* f = o->AddComponent<FlyIcon>();
    f->unit = 1;
    return f;
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a quotient just below a whole number loses no
    // step.
    for (int i = 0; i < int(seconds / kDt + 0.5f); ++i) w.RunFrame(kDt);
  }
};

TEST_F(FlyIconTest, ReachesOnceAndStopsOnTheTarget) {
  FlyIcon* f = Make();
  w.RunFrame(kDt);
  int reached = 0;
  f->onReach = [&](FlyIcon&) { ++reached; };
  f->Set(FlyIcon::kCoin, {2, 0, 0}, 0.2f);
  // The icon sets off after 0.2 + 1 = 1.2 seconds, so at 1.1 it must not have moved.
  Run(1.1f);
  EXPECT_EQ(f->Object().LocalPosition(), Vec3(0)) << "waits for its delay and a second";
  Run(3.0f);
  EXPECT_EQ(reached, 1) << "once, though it stays there";
  EXPECT_EQ(f->Object().LocalPosition(), Vec3(2, 0, 0)) << "never past the target";
  // A new Set flies again and reaches once more; a Set mid-flight cancels.
  f->Set(FlyIcon::kCoin, {0, 0, 0}, 0);
  Run(1.05f);
  f->Set(FlyIcon::kGem, {-1, 0, 0}, 0);
  Run(4.0f);
  // One arrival from the first flight and one from the gem; the cancelled coin flight adds none.
  EXPECT_EQ(reached, 2);
  EXPECT_EQ(f->Object().LocalPosition(), Vec3(-1, 0, 0));
}

TEST_F(FlyIconTest, LandingAllCreditsOnlyIconsNotYetCredited) {
  FlyIconGroup g;
  g.create = [&] {
    FlyIcon* f = Make();
    f->Object().SetActive(false);
    return f;
  };
  int coins = 0, gems = 0;
  g.credit = [&](int type) { (type == FlyIcon::kCoin ? coins : gems) += 1; };
  // A fixed seed keeps the random part of the bunch the same on every run.
  Random r(7);
  g.Bunch({0, 0, 0}, {0.5f, 0, 0}, FlyIcon::kCoin, 4, r, 0);
  g.Bunch({0, 0, 0}, {0.5f, 0, 0}, FlyIcon::kGem, 2, r, 0);
  // The first icons start sooner: some land before the rest are landed.
  Run(2.45f);
  const int landedCoins = coins;
  EXPECT_GT(landedCoins, 0);
  EXPECT_LT(landedCoins, 4);
  g.RemoveAllFlyingIcons();
  EXPECT_EQ(coins, 4);
  EXPECT_EQ(gems, 2);
  EXPECT_EQ(g.FlyingCount(), 0u);
  Run(3.0f);
  g.RemoveAllFlyingIcons();
  EXPECT_EQ(coins, 4) << "no icon is credited twice";
  EXPECT_EQ(gems, 2);
}

}  // namespace
}  // namespace ri
