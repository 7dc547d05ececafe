/*
 * Tests a Monkey that watches an area round its target point and acts when the leader steps in.
 * With fruit on the stretcher it takes the fruit and hugs for good; without, it jumps onto the
 * leader or, with pattern 0, throws a stone. Tests move the leader with Place, run a frame so the
 * monkey can react, and read its state. Deaths and fruit pick-ups come from the rescuer's own
 * handlers, called with made contacts.
 */
#include <gtest/gtest.h>

#include "core/DeathLog.h"
#include "hazards/CreatureScene.h"
#include "hazards/HazardTags.h"
#include "hazards/monkey/Monkey.h"
#include "platform/anim/Animator.h"
#include "platform/components/Rigidbody.h"

namespace ri {
namespace {

using test::CreatureScene;

// The leader waits at (20, 0, 20), outside the areas used here, so that a monkey stays idle until
// a test moves the leader.
struct MonkeyScene : CreatureScene {
  void SetUp() override {
    CreatureScene::SetUp();
    FloorAt(0, 0, 30);
    Place({20, 0, 20});
  }
  // The leader at `p`, the follower just behind it.
  void Place(const Vec3& p) {
    Leader()->SetPosition(p);
    Follower()->SetPosition(p + Vec3(0, 0, -1.5f));
  }
  // The area lies round `target`, not round the monkey: with (5, 0, 6) and (5, 0, 0) it sits 6
  // units from the middle of its own area.
  Monkey* MakeMonkey(const Vec3& at, const Vec3& target) {
    auto* m = Make<Monkey>("monkey", at);
    m->SetTargetPoint(target);
    return m;
  }
};

// The radius is 2 and the edge itself does not count: 1.99 acts, 2 does not. In the two cases that
// must stay idle the follower, 1.5 farther back, is outside as well, at 2.5 and 3.6 units, so it
// cannot blur the result.
TEST_F(MonkeyScene, ItActsOnlyStrictlyInsideItsAreaOnTheGround) {
  struct Case {
    Vec3 leader;
    bool acts;
  } kCases[] = {
      {{5 + 1.99f, 0, 0}, true},  // r - 0.01
      {{7, 0, 0}, false},         // r exactly
      {{5, 3, 1.5f}, true},       // height plays no part
      {{5, 0, -2.1f}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.leader.x + c.leader.z);
    // Moved out first, or the new monkey would act on the spot left by the case before.
    Place({20, 0, 20});
    Monkey* m = MakeMonkey({5, 0, 6}, {5, 0, 0});
    Frames(2);
    Place(c.leader);
    Frames(1);
    EXPECT_EQ(m->state != Monkey::State::idle, c.acts);
    w.Destroy(&m->Object());
    Frames(1);
  }
}

// The stretcher is emptied in the very frame the monkey starts to hug, while the hidden fruit, the
// banana and the heart icon are checked 0.3 s later. A second after that the icon is off again,
// but the hug stays.
TEST_F(MonkeyScene, FruitOnTheStretcherGoesIntoItsArmsAndItNeverAttacks) {
  Monkey* m = MakeMonkey({5, 0, 6}, {5, 0, 0});
  GameObject* fruit = Copy("fruit", {10, 0, 10});
  Frames(2);
  // Its area is drawn round the target point until it acts.
  ASSERT_TRUE(m->areaDisc->ActiveSelf());
  EXPECT_NEAR(m->areaDisc->Position().x, 5, 1e-4f);
  EXPECT_NEAR(m->areaDisc->Position().z, 0, 1e-4f);
  team->rescuer0->OnTriggerEnter(Touching(fruit));
  EXPECT_EQ(team->stretcher->carriedObj.Get(), fruit);
  EXPECT_EQ(fruit->GetComponent<Fruit>()->StateName(), "carried");
  Place({5, 0, 0.5f});
  Frames(1);
  EXPECT_EQ(m->state, Monkey::State::hug);
  EXPECT_TRUE(team->stretcher->carriedObj.IsNone());
  Seconds(0.3f);
  EXPECT_FALSE(m->areaDisc->ActiveSelf());
  EXPECT_FALSE(fruit->ActiveSelf());
  EXPECT_EQ(fruit->GetComponent<Fruit>()->StateName(), "taken");
  EXPECT_TRUE(m->banana->ActiveSelf());
  EXPECT_TRUE(m->heartIcon->ActiveSelf());
  EXPECT_TRUE(m->anim->GetBool("isHug"));
  Seconds(1.0f);
  EXPECT_FALSE(m->heartIcon->ActiveSelf());
  // Content for good: the leader standing in the area is left alone.
  Seconds(2);
  EXPECT_EQ(m->state, Monkey::State::hug);
  EXPECT_FALSE(team->rescuer0->isDead);
}

// The leader moves from x 5 to x 6 when the jump is six frames old, and the monkey still comes
// down at 6. The landing kills nobody by itself here; the death comes from the contact made
// afterwards.
TEST_F(MonkeyScene, WithoutFruitItJumpsOntoTheLeaderFollowingItWhileItLives) {
  Monkey* m = MakeMonkey({5, 0, 6}, {5, 0, 0});
  Frames(2);
  Place({5, 0, 1});
  Frames(1);
  ASSERT_EQ(m->state, Monkey::State::fall);
  EXPECT_EQ(m->StateName(), "jumping");
  Frames(6);
  Place({6, 0, 1});  // it moves on: the landing follows it
  Seconds(0.5f);
  const Vec3 landed = m->monkey->Position();
  EXPECT_NEAR(landed.x, 6, 1e-3f);
  EXPECT_NEAR(landed.z, 1, 1e-3f);
  EXPECT_NEAR(landed.y, 0, 1e-3f);
  // The leader touching it dies of the monkey.
  team->rescuer0->OnCollisionEnter(Touching(m->monkey.Get()));
  EXPECT_TRUE(team->rescuer0->isDead);
  ASSERT_FALSE(DeathLog::Entries().empty());
  EXPECT_EQ(DeathLog::Entries()[0].killer, "monkey");
}

// A dead leader in the area still sets off the jump. Its spot is noted in that frame, so moving
// the body by (3, 2, 0) shifts neither the landing's x and z nor its height of 0.
TEST_F(MonkeyScene, AJumpAfterTheLeaderDiedLandsOnItsLastSpotOnTheGround) {
  Monkey* m = MakeMonkey({5, 0, 6}, {5, 0, 0});
  Frames(2);
  Place({5, 0, 1});
  Rescuer* l = team->rescuer0.Get();
  l->Dead(0.5f, "test");
  Frames(1);
  ASSERT_EQ(m->state, Monkey::State::fall);
  const Vec3 last = l->Object().Position();
  l->Object().SetPosition(last + Vec3(3, 2, 0));  // the body thrown about
  Seconds(0.5f);
  EXPECT_NEAR(m->monkey->Position().x, last.x, 1e-3f);
  EXPECT_NEAR(m->monkey->Position().z, last.z, 1e-3f);
  EXPECT_NEAR(m->monkey->Position().y, 0, 1e-3f);
}

// The phase is tested by the rescuer's handlers and not by the monkey: in opening the jump goes
// ahead, but neither the deadly touch nor the fruit pick-up takes effect.
TEST_F(MonkeyScene, ItActsInAnyPhaseButKillsOnlyInRescue) {
  level->state = LevelState::opening;
  Monkey* m = MakeMonkey({5, 0, 6}, {5, 0, 0});
  Frames(2);
  Place({5, 0, 1});
  Seconds(0.6f);
  EXPECT_EQ(m->state, Monkey::State::fall);
  team->rescuer0->OnCollisionEnter(Touching(m->monkey.Get()));
  EXPECT_FALSE(team->rescuer0->isDead);
  // A fruit touched outside rescue stays where it is.
  GameObject* fruit = Copy("fruit", {10, 0, 10});
  team->rescuer0->OnTriggerEnter(Touching(fruit));
  EXPECT_TRUE(team->stretcher->carriedObj.IsNone());
}

// Each run notes the frames where isJump changes during 20 s. Gaps of 2 to 4 s are 120 to 240
// frames, with one frame of slack each way, and even gaps of 4 s leave room for five changes.
TEST_F(MonkeyScene, ItsFidgetFollowsTheSeededRandomEveryTwoToFourSeconds) {
  const auto flips = [&] {
    Monkey* m = MakeMonkey({5, 0, 6}, {5, 0, 0});
    std::vector<int> at;
    bool last = false;
    for (int f = 0; f < 60 * 20; ++f) {
      Frames(1);
      if (m->isJump != last) {
        at.push_back(f);
        last = m->isJump;
      }
    }
    w.Destroy(&m->Object());
    Frames(1);
    return at;
  };
  const std::vector<int> a = flips();
  ASSERT_GE(a.size(), 5u);
  for (size_t i = 1; i < a.size(); ++i) {
    EXPECT_GE(a[i] - a[i - 1], 2 * 60 - 1);
    EXPECT_LE(a[i] - a[i - 1], 4 * 60 + 1);
  }
  EXPECT_EQ(flips(), a);  // the same place, the same rhythm
}

// With the leader exactly at the head the direction has length zero, and normalizing that would
// give NaN. Without a leader ref the monkey stays idle even though the rescuer stands at the
// middle of its area.
TEST_F(MonkeyScene, WithoutALeaderOrWithItsHeadAtTheLeaderItKeepsItsHead) {
  Monkey* m = MakeMonkey({5, 0, 6}, {5, 0, 0});
  Frames(2);
  // The leader exactly at the head: no direction to turn to.
  Place(m->monkeyHead->Position());
  Frames(1);
  EXPECT_FALSE(glm::any(glm::isnan(m->monkeyHead->Forward())));
  // No leader at all: nothing turns and nothing is tested.
  m->rescuer.Reset();
  Place({5, 0, 0});
  const Quat now = m->monkeyHead->Rotation();
  Frames(5);
  EXPECT_EQ(m->monkeyHead->Rotation(), now);
  EXPECT_EQ(m->state, Monkey::State::idle);
}

// The expected facing is the normalized mean of the body's forward and the direction to the
// leader; a dot product over 0.999 allows about 2.6 degrees. The two seconds let the turn settle,
// and both leader spots lie outside the area, so the monkey stays idle.
TEST_F(MonkeyScene, ItsHeadTurnsHalfWayToALeaderInFrontAndBackWhenBehind) {
  Monkey* m = MakeMonkey({5, 0, 6}, {5, 0, -6});  // it faces -z
  Place({12, 0, 0});  // in front and to the side
  Seconds(2);
  const Vec3 f = m->monkeyHead->Forward();
  const Vec3 body = m->monkey->Forward();
  const Vec3 toLeader = glm::normalize(Leader()->Position() - m->monkeyHead->Position());
  const Vec3 half = glm::normalize(body * 0.5f + toLeader * 0.5f);
  EXPECT_GT(glm::dot(f, half), 0.999f);
  Place({5, 0, 30});  // behind it: back to the body's facing
  Seconds(2);
  EXPECT_GT(glm::dot(m->monkeyHead->Forward(), m->monkey->Forward()), 0.999f);
}

TEST_F(MonkeyScene, AThrownStoneHomesOnTheLeaderAndDropsOnceItHits) {
  Monkey* m = MakeMonkey({5, 0, 6}, {5, 0, 0});
  Frames(2);
  // Set before the leader walks in, so that the monkey's one act is the throw and not the jump.
  m->pattern = 0;
  Place({5, 0, 1});
  Frames(1);
  EXPECT_EQ(m->StateName(), "throwing");
  Seconds(0.1f);
  EXPECT_EQ(m->StateName(), "thrown");
  MonkeyStone* s = m->stone.Get();
  ASSERT_TRUE(s->isFlying);
  const float before = glm::distance(s->Object().Position(), Leader()->Position() + Vec3(0, 1, 0));
  Frames(3);
  const float after = glm::distance(s->Object().Position(), Leader()->Position() + Vec3(0, 1, 0));
  // The stone heads for a point 1 above the leader's position at 10 units a second, so three
  // frames bring it 10 x 3 / 60 = 0.5 closer.
  EXPECT_NEAR(before - after, 10.0f * 3 / 60, 1e-3f);
  team->rescuer0->OnCollisionEnter(Touching(&s->Object()));
  EXPECT_TRUE(team->rescuer0->isDead);
  EXPECT_FALSE(s->isFlying);
  // After the hit the body is no longer frozen, so physics can let the stone fall.
  EXPECT_FALSE(s->rigid->IsFrozen());
  EXPECT_EQ(DeathLog::Entries()[0].killer, "monkey stone");
}

// The target point travels as the single entry of posArr; loading a record without one puts it at
// the origin and does not keep the earlier (3, 0, -2).
TEST_F(MonkeyScene, ItsJsonKeepsItsTargetPoint) {
  Monkey* m = MakeMonkey({5, 0, 6}, {3, 0, -2});
  const JsonRecord rec = m->ToJson();
  ASSERT_EQ(std::get<GimicJson>(rec).posArr.size(), 1u);
  Monkey* b = Make<Monkey>("monkey", {0, 0, 0});
  b->FromJson(rec);
  EXPECT_EQ(b->TargetPoint(), Vec3(3, 0, -2));
  EXPECT_EQ(b->targetPosObj->Name(), "MonkeyTargetPos");
  GimicJson none = std::get<GimicJson>(rec);
  none.posArr.clear();
  b->FromJson(none);
  EXPECT_EQ(b->TargetPoint(), Vec3(0));
}

}  // namespace
}  // namespace ri
