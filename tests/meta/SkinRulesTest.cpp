/*
 * Checks the rules behind the skin shop without running a game: the draw, the timer text, prices,
 * the badge and the choice of a skin for sale. The first two tests call pure functions with
 * literal values. The others fill a Record by hand, on top of an in-memory preference store, and
 * ask the rules what follows from it. Ownership is set as bit masks where a test needs an exact
 * set of locked skins, and time is fixed where the free unlock depends on it.
 */
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "MetaTestSupport.h"
#include "meta/SkinRules.h"
#include "meta/record/Record.h"
#include "platform/core/Random.h"

namespace ri {
namespace {

using namespace skinrules;

TEST(SkinRules, TheDrawLightsTwentyItemsAndLandsOnTheWinner) {
  EXPECT_TRUE(DrawList({}).empty());
  EXPECT_TRUE(DrawList({5}).empty()) << "one locked skin is unlocked at once";
  const std::vector<int> order = DrawList({7, 2, 4});
  ASSERT_EQ(order.size(), 20u);
  EXPECT_EQ(order.back(), 7) << "the winner is the first of the shuffled list";
  // The list is filled backwards from the winner: item 19 takes entry 0, which is 7, item 18 takes
  // entry 1, and item 0 takes entry 19 % 3 = 1, which is 2.
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], (std::vector<int>{7, 2, 4})[(19 - i) % 3]) << i;
  float total = 0;
  for (int i = 0; i < kDrawSteps; ++i) total += DrawWait(i);
  EXPECT_NEAR(DrawWait(0), 0.08f, 1e-6f);
  EXPECT_NEAR(total, 3.69f, 1e-3f) << "the highlight slows from 0.08 s towards 0.3 s";
}

// Fractions of a second are dropped, a full hour is held at 59:59 so that the minutes never reach
// 60, and time already past shows as zero.
TEST(SkinRules, TheTimerShowsMinutesAndSecondsLeft) {
  struct Case {
    double remainSeconds;
    const char* text;
  } const cases[] = {
      {45 * 60, "45:00"}, {3599.98, "59:59"}, {3600, "59:59"}, {61, "01:01"}, {0.5, "00:00"}, {-30, "00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimerText(TimeSpan::FromSeconds(c.remainSeconds)), c.text) << c.remainSeconds;
}

struct SkinRecordTest : test::PrefsFixture {
  Record rec;
  SkinData data;
};

TEST_F(SkinRecordTest, PricesAndTheMoneyThatPays) {
  rec.levelGemCount = 4;
  rec.gameGemCount = 6;
  rec.gameCoinCount = 24;
  // The price follows the number of shop skins owned: 10 with only the first, 20 once skin 3 is
  // added. Skin 12 lies outside the shop's 0 to 8 and changes neither the price nor the locked
  // list.
  EXPECT_EQ(Price(rec, data, SkinType::Rescuer), 10);
  EXPECT_EQ(ShownMoney(rec, SkinType::Rescuer), 10) << "the level's gems count";
  EXPECT_EQ(Price(rec, data, SkinType::Heli), 25);
  EXPECT_EQ(ShownMoney(rec, SkinType::Heli), 24);
  rec.UnlockRescuerSkin(3);
  rec.UnlockRescuerSkin(12);  // a prize skin leaves the shop price alone
  EXPECT_EQ(Price(rec, data, SkinType::Rescuer), 20);
  EXPECT_EQ(LockedShopSkins(rec, SkinType::Rescuer), (std::vector<int>{1, 2, 4, 5, 6, 7, 8}));
}

// Bit i of a mask stands for skin i, so 1 owns only skin 0 and 0x1ff owns all nine shop skins.
// With everything owned neither money nor a free unlock lights the badge.
TEST_F(SkinRecordTest, TheBadgeShowsWhileSomethingCanBeUnlocked) {
  // Freezing the clock at 10:15 makes the remaining time exact: a free unlock at 10:00 is
  // available again at 11:00, 45 minutes away.
  UtcClock::Fixed clock(DateTime::Utc(2026, 5, 1, 10, 15));
  struct Case {
    const char* what;
    int rescuerBits, heliBits, gems, coins;
    bool freeUsedNow;
    bool badge;
  } const cases[] = {
      {"free unlocks available", 1, 1, 0, 0, false, true},
      {"free used, no money", 1, 1, 0, 0, true, false},
      {"free used, gems reach the price", 1, 1, 10, 0, true, true},
      {"free used, coins reach the price", 1, 1, 0, 25, true, true},
      {"all owned, whatever the money", 0x1ff, 0x1ff, 999, 999, false, false},
      {"rescuers owned, coins for a helicopter", 0x1ff, 1, 0, 25, true, true},
  };
  for (const Case& c : cases) {
    rec.unlockRescuerSkin0 = c.rescuerBits;
    rec.unlockHeliSkin0 = c.heliBits;
    rec.gameGemCount = c.gems;
    rec.gameCoinCount = c.coins;
    // A default DateTime means the free unlock was never used. The record is shared by all rows,
    // so each row sets every field it depends on.
    rec.freeRescurerTime = rec.freeHeliTime = c.freeUsedNow ? UtcClock::Now() : DateTime();
    EXPECT_EQ(BadgeOn(rec, data), c.badge) << c.what;
  }
  // A quarter of an hour after a free unlock: 45 minutes left on the clock.
  rec.freeRescurerTime = DateTime::Utc(2026, 5, 1, 10, 0);
  TimeSpan remain;
  EXPECT_FALSE(FreeAvailable(rec, SkinType::Rescuer, remain));
  EXPECT_EQ(TimerText(remain), "45:00");
}

TEST_F(SkinRecordTest, TheSaleOffersALockedShopSkin) {
  // A fixed seed makes the picks the same on every run.
  Random random(7);
  SkinPair pick;
  rec.unlockRescuerSkin0 = rec.unlockHeliSkin0 = 0x1ff;
  EXPECT_FALSE(PickLockedOne(rec, SkinType::Rescuer, random, pick)) << "everything owned: no offer";

  rec.unlockRescuerSkin0 = 1;  // rescuer skin 1 locked: always the one
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(PickLockedOne(rec, SkinType::Rescuer, random, pick));
    EXPECT_EQ(pick, SkinPair(SkinType::Rescuer, 1));
  }
  ASSERT_TRUE(PickLockedOne(rec, SkinType::Heli, random, pick));
  EXPECT_EQ(pick.type, SkinType::Rescuer) << "no helicopter locked: a rescuer instead";

  rec.unlockRescuerSkin0 = 0x1ff & ~(1 << 4) & ~(1 << 6);  // 4 and 6 locked
  std::vector<int> seen(9, 0);
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(PickLockedOne(rec, SkinType::Rescuer, random, pick));
    ++seen[size_t(pick.idx)];
  }
  // The two counts adding up to all 200 picks shows that no owned skin was offered; asking for
  // more than 60 each leaves wide room around the expected 100.
  EXPECT_EQ(seen[4] + seen[6], 200);
  EXPECT_GT(seen[4], 60);
  EXPECT_GT(seen[6], 60);

  EXPECT_EQ(SellPosition(3), 0);
  EXPECT_EQ(SellPosition(16), 1);
  EXPECT_EQ(SellPosition(115), 11);
  EXPECT_EQ(SellPosition(4), -1);
}

}  // namespace
}  // namespace ri
