/*
 * Checks how UI settings are read from JSON text over built-in defaults. `ReadText` works on an
 * object that already holds the defaults, so a refused value leaves its default standing while
 * good values beside it still apply. Some treasure values are instead pulled into range, so that
 * chest draws have usable amounts and indexes.
 */
#include <gtest/gtest.h>

#include "meta/UISettings.h"

namespace ri {
namespace {

// A colour is # with six or eight hex digits, each pair divided by 255. Alpha is 1 when the last
// pair is absent, so 80 as a fourth pair gives 128 / 255.
TEST(UISettings, HexColoursParseAndMalformedOnesAreRefused) {
  struct Case {
    const char* text;
    bool ok;
    Vec4 colour;
  };
  const Case cases[] = {
      {"#ff8000", true, {1, 128 / 255.0f, 0, 1}}, {"#00000080", true, {0, 0, 0, 128 / 255.0f}},
      {"ff8000", false, {}}, {"#ff80", false, {}}, {"#gg8000", false, {}}, {"#ff800", false, {}}, {"", false, {}},
  };
  for (const Case& c : cases) {
    Vec4 out(-1);
    EXPECT_EQ(ParseHexColor(c.text, out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(out, c.colour) << c.text;
    }
  }
}

TEST(UISettings, BadValuesKeepTheDefaultsAndAccentsWrapRound) {
  UISettings s;
  s.ReadText(R"({"flyIconUnit": -3, "flyIconRotateSpeed": "fast", "completeButtonGap": 90,
                 "themeAccents": ["#102030", "blue"]})");
  EXPECT_EQ(s.flyIconUnit, 100);
  EXPECT_EQ(s.flyIconRotateSpeed, 360);
  EXPECT_EQ(s.completeButtonGap, 90);
  Vec4 first;
  ASSERT_TRUE(ParseHexColor("#102030", first));
  EXPECT_EQ(s.Accent(0), first);
  // The list has two rows, so row 2 wraps to row 0.
  EXPECT_EQ(s.Accent(2), first) << "rows past the list start it over";
  EXPECT_EQ(s.Accent(1), UISettings().Accent(-1)) << "a malformed colour reads as the default";
  UISettings broken;
  broken.ReadText("{not json");
  EXPECT_EQ(broken.themeAccents, UISettings().themeAccents);
}

// The treasure room's data: what would break a draw or a chest count is
// refused.
TEST(UISettings, TreasureValuesThatCannotBePlayedAreMended) {
  UISettings s;
  s.ReadText(R"({"treasure": {"coinChance": 1.5, "coinAmounts": [], "gemAmounts": [0, 4, -2],
                              "prizeChest": 12, "lateChestMin": 7, "lateChestMax": 3,
                              "lateVisitEvery": -1, "rewardDelay": -1, "cellWidth": 0}})");
  const UISettings::Treasure d;
  EXPECT_EQ(s.treasure.coinChance, d.coinChance);
  EXPECT_EQ(s.treasure.coinAmounts, d.coinAmounts) << "an empty list keeps the defaults";
  EXPECT_EQ(s.treasure.gemAmounts, std::vector<int>{4}) << "only positive amounts";
  // Indexes run from 0 to 8, so 12 is cut to the last chest.
  EXPECT_EQ(s.treasure.prizeChest, 8) << "nine chests";
  EXPECT_EQ(s.treasure.lateChestMin, 7);
  // A maximum of 3 below the minimum of 7 is raised to 7, leaving a range of one chest.
  EXPECT_EQ(s.treasure.lateChestMax, 7);
  EXPECT_EQ(s.treasure.lateVisitEvery, 0);
  EXPECT_EQ(s.treasure.rewardDelay, 0);
  EXPECT_EQ(s.treasure.cellWidth, d.cellWidth);
}

}  // namespace
}  // namespace ri
