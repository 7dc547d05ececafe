// The treasure room's draws: the prize of a visit and where it lies, and
// what an ordinary chest holds, over a table of seeds.
#include <gtest/gtest.h>

#include <set>

#include "MetaTestSupport.h"
#include "meta/TreasureRules.h"
#include "meta/record/Record.h"
#include "platform/core/Random.h"

namespace ri {
namespace {

using treasure::BigPrize;
using treasure::ChestPrize;

// Fixed seeds make each draw repeatable. The late-visit check needs chests 6, 7 and 8 to turn up
// at least once each among these sixteen seeds, so shortening the list can make it fail with the
// rules unchanged.
constexpr uint64_t kSeeds[] = {1, 2, 3, 7, 42, 99, 1234, 0x7EA5, 0xDEADBEEF, 31337, 5, 8, 13, 21, 34, 55};

// GoogleTest builds a new fixture for each test, so skins unlocked in `rec` and settings changed
// in `s` do not reach the next one.
struct TreasureRules : test::PrefsFixture {
  Record rec;
  UISettings::Treasure s;
  const std::vector<SkinPair> order = SkinData::DefaultBigPrizeOrder();
};

// Chest indexes count from 0: the sixth chest is 5, and the seventh to ninth are 6 to 8. Visits 4,
// 8 and 12 stand for the late ones.
TEST_F(TreasureRules, ThePrizeLiesInTheSixthChestButOnEveryFourthVisitInTheSeventhToNinth) {
  const struct {
    int openCount;
    bool late;
  } kVisits[] = {{1, false}, {2, false}, {3, false}, {4, true}, {5, false}, {8, true}, {12, true}};
  for (const auto& v : kVisits) {
    std::set<int> seen;
    for (uint64_t seed : kSeeds) {
      // A new generator for each visit and seed keeps a result from depending on how many numbers
      // earlier cases drew.
      Random r(seed);
      const BigPrize p = treasure::SetupBigPrize(order, rec, v.openCount, r, s);
      ASSERT_TRUE(p.has);
      EXPECT_EQ(p.visit, v.openCount);
      if (v.late) {
        EXPECT_GE(p.chestIdx, 6) << "visit " << v.openCount << " seed " << seed;
        EXPECT_LE(p.chestIdx, 8) << "visit " << v.openCount << " seed " << seed;
      } else {
        EXPECT_EQ(p.chestIdx, 5) << "visit " << v.openCount << " seed " << seed;
      }
      seen.insert(p.chestIdx);
    }
    if (v.late) {
      EXPECT_EQ(seen, (std::set<int>{6, 7, 8})) << "a uniform pick over the seeds";
    }
  }
  // An opening count of 0 (a room reached without the count raised) is the first visit.
  Random r(1);
  EXPECT_EQ(treasure::SetupBigPrize(order, rec, 0, r, s).prize, order[0]);
}

TEST_F(TreasureRules, ThePrizeIsTheVisitsPairOfTheOrderWhileItIsLockedElseALockedOne) {
  Random r(3);
  // First visit, all locked: rescuer prize skin 12.
  BigPrize p = treasure::SetupBigPrize(order, rec, 1, r, s);
  EXPECT_EQ(p.prize, SkinPair(SkinType::Rescuer, 12));
  // Third visit: the third pair while it is locked.
  p = treasure::SetupBigPrize(order, rec, 3, r, s);
  // Visit n takes pair n - 1 of the order, so visit 3 gives index 2.
  EXPECT_EQ(p.prize, order[2]);
  // Owned already: a pair still locked instead, the same for the same seed.
  rec.UnlockRescuerSkin(order[2].idx);
  for (uint64_t seed : kSeeds) {
    // Two generators from one seed are needed because a single one would have moved on after the
    // first draw, and the fallback picks would not be comparable.
    Random a(seed), b(seed);
    const BigPrize pa = treasure::SetupBigPrize(order, rec, 3, a, s);
    EXPECT_TRUE(pa.has);
    EXPECT_FALSE(rec.IsUnlocked(pa.prize)) << seed;
    EXPECT_EQ(pa.prize, treasure::SetupBigPrize(order, rec, 3, b, s).prize) << seed;
  }
  // Past the order's end: a locked pair too.
  Random late(9);
  EXPECT_FALSE(rec.IsUnlocked(treasure::SetupBigPrize(order, rec, 40, late, s).prize));
  // Only one pair left: it, whatever the visit.
  for (const SkinPair& q : order)
    if (!(q == order[7])) q.type == SkinType::Rescuer ? rec.UnlockRescuerSkin(q.idx) : rec.UnlockHeliSkin(q.idx);
  Random one(4);
  // Visit 2 would name `order[1]`, which is owned by now, so the fallback has just this one pair
  // to pick from.
  EXPECT_EQ(treasure::SetupBigPrize(order, rec, 2, one, s).prize, order[7]);
}

TEST_F(TreasureRules, EveryPrizeOwnedMeansNoPrize) {
  for (const SkinPair& q : order)
    q.type == SkinType::Rescuer ? rec.UnlockRescuerSkin(q.idx) : rec.UnlockHeliSkin(q.idx);
  Random r(1);
  const BigPrize p = treasure::SetupBigPrize(order, rec, 4, r, s);
  EXPECT_FALSE(p.has);
  // With `has` false the index is -1, so a caller must check `has` before using it to reach a
  // chest.
  EXPECT_EQ(p.chestIdx, -1);
}

TEST_F(TreasureRules, AChestHoldsCoinsOrGemsFromTheirListsAboutHalfAndHalf) {
  const std::set<int> coins(s.coinAmounts.begin(), s.coinAmounts.end());
  const std::set<int> gems(s.gemAmounts.begin(), s.gemAmounts.end());
  for (uint64_t seed : kSeeds) {
    // Both generators advance in step, one draw each per turn. Once a pair differs the rest means
    // nothing, hence the ASSERTs below.
    Random r(seed), again(seed);
    int coinChests = 0;
    std::set<int> coinSeen, gemSeen;
    constexpr int kDraws = 400;
    for (int i = 0; i < kDraws; ++i) {
      const ChestPrize c = treasure::DrawChest(r, s);
      const ChestPrize d = treasure::DrawChest(again, s);
      ASSERT_EQ(c.kind, d.kind) << "the same seed draws the same chests";
      ASSERT_EQ(c.amount, d.amount);
      if (c.kind == ChestPrize::Kind::coin) {
        ++coinChests;
        EXPECT_TRUE(coins.count(c.amount)) << c.amount;
        coinSeen.insert(c.amount);
      } else {
        EXPECT_TRUE(gems.count(c.amount)) << c.amount;
        gemSeen.insert(c.amount);
      }
    }
    // Of 400 draws, more than 152 and fewer than 248 must be coins. An even chance gives about 200
    // with a spread of 10, so the bounds leave room for nearly five spreads either way.
    EXPECT_GT(coinChests, kDraws * 38 / 100) << seed;
    EXPECT_LT(coinChests, kDraws * 62 / 100) << seed;
    EXPECT_EQ(coinSeen, coins) << "every amount can be drawn";
    EXPECT_EQ(gemSeen, gems);
  }
}

TEST_F(TreasureRules, TheChanceAndTheListsComeFromTheSettings) {
  // Chances of 1 and 0 are the two ends of the range, where not one of the fifty draws may fall on
  // the other side.
  s.coinChance = 1;
  s.coinAmounts = {50};
  Random r(2);
  for (int i = 0; i < 50; ++i) {
    const ChestPrize c = treasure::DrawChest(r, s);
    EXPECT_EQ(c.kind, ChestPrize::Kind::coin);
    EXPECT_EQ(c.amount, 50);
  }
  s.coinChance = 0;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(treasure::DrawChest(r, s).kind, ChestPrize::Kind::gem);
  s.prizeChest = 2;
  // An interval of 0 turns late visits off. Visit 4, late under the defaults, therefore stays in
  // the chest set by `prizeChest`.
  s.lateVisitEvery = 0;
  EXPECT_EQ(treasure::SetupBigPrize(order, rec, 4, r, s).chestIdx, 2) << "no late visits";
}

}  // namespace
}  // namespace ri
