/*
 * Checks how a player's record of money, keys, skins, flags, counters and free-unlock times is
 * changed, saved and read back through MyPrefs. Most tests change one Record, or write raw values
 * under its keys, and then call Loaded(), so the expectation is met by what reached the store and
 * not by what the first object still holds in memory. Time-dependent tests pin UtcClock, which
 * makes the remaining times exact. The last test does without the fixture and opens its own store
 * file twice to cover persistence on disk.
 */
#include <gtest/gtest.h>

#include <functional>

#include "meta/MetaTestSupport.h"
#include "meta/record/MyPrefs.h"
#include "meta/record/Record.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/data/TempDir.h"

namespace ri {
namespace {

struct RecordTest : test::PrefsFixture {
  // Start() does the reading, so each call gives an independent snapshot of the store at that
  // moment.
  Record Loaded() {
    Record r;
    r.Start();
    return r;
  }
};

TEST_F(RecordTest, AFreshStoreGivesTheStartingRecord) {
  UtcClock::Fixed clock(DateTime::Utc(2024, 5, 1, 10));
  Record r = Loaded();
  EXPECT_EQ(r.coinCount(), 0);
  EXPECT_EQ(r.gemCount(), 0);
  EXPECT_EQ(r.keyCount(), 0);
  EXPECT_EQ(r.rescuerSkin, 0);
  EXPECT_EQ(r.heliSkin, 0);
  EXPECT_TRUE(r.IsUnlockRescuerSkin(0));
  EXPECT_TRUE(r.IsUnlockHeliSkin(0));
  EXPECT_FALSE(r.IsUnlockRescuerSkin(1));
  // The count is 1 and not 0 because skin 0 is unlocked from the start.
  EXPECT_EQ(r.GetUnlockRescuerSkinCount(), 1);
  EXPECT_EQ(r.GetUnlockHeliSkinCount(), 1);
  TimeSpan remain;
  EXPECT_TRUE(r.IsRescuerFreeAvaliable(remain));
  EXPECT_TRUE(r.IsHeliFreeAvaliable(remain));
  EXPECT_FALSE(r.hasOpenSkin);
  EXPECT_FALSE(r.hasReviewed);
}

// Values are kept in two copies, under the key plus 00 and 01. When the two disagree neither is
// believed, so coins saved as 120 read as 0 once one copy is changed.
TEST_F(RecordTest, ACopyEditedAloneReadsAsTheDefault) {
  Record saved = Loaded();
  saved.AddGameCoins(120);
  saved.AddGameGems(7);
  saved.UnlockRescuerSkin(4);
  saved.SetRescuerSkin(4);
  saved.SetHasReviewed(true);
  struct Case {
    const char* storeKey;  // the one copy changed
    std::function<int(const Record&)> field;
    // Expected field value while the copies agree, and after one of them is changed.
    int before, after;
  } const cases[] = {
      {"CoinCount00", [](const Record& r) { return r.gameCoinCount; }, 120, 0},
      {"DiamondCount01", [](const Record& r) { return r.gameGemCount; }, 7, 0},
      {"RescuerSkin00", [](const Record& r) { return r.rescuerSkin; }, 4, 0},
      {"UnlockRescuerSkin01", [](const Record& r) { return r.GetUnlockRescuerSkinCount(); }, 2, 1},
      {"HasReviewed00", [](const Record& r) { return int(r.hasReviewed); }, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storeKey);
    EXPECT_EQ(c.field(Loaded()), c.before);
    // The raw content of this one copy is put back after the check, so the pair agrees again.
    // Later cases may depend on it: a chosen skin only loads if its unlock bits are also intact.
    const int kept = store.GetInt(c.storeKey);
    store.SetInt(c.storeKey, 500);
    EXPECT_EQ(c.field(Loaded()), c.after);
    store.SetInt(c.storeKey, kept);
  }
}

TEST_F(RecordTest, LevelMoneyBecomesOwnedOnlyWhenTheWonLevelIsLeft) {
  struct Case {
    int ownedKeys, pickedKeys, expectedKeys;
  } const cases[] = {{2, 2, 3}, {0, 1, 1}, {3, 5, 3}, {1, 0, 1}, {-2, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ownedKeys << " + " << c.pickedKeys);
    Record r = Loaded();
    // The store is shared by all cases, so the 14 coins saved by the previous one must go before
    // the sums below can hold.
    r.ClearMoney();
    r.gameKeyCount = c.ownedKeys;
    r.AddGameCoins(10);
    // A lost attempt: its pick-ups are dropped.
    r.AddLevelCoin(50);
    r.AddLevelKey(3);
    EXPECT_EQ(r.coinCount(), 60);
    r.ClearLevelMoney();
    EXPECT_EQ(r.coinCount(), 10);
    // The won attempt.
    r.AddLevelCoin(4);
    r.AddLevelGem(2);
    r.AddLevelKey(c.pickedKeys);
    EXPECT_EQ(Loaded().gameCoinCount, 10);  // level money is never stored
    // Moves level money into owned money, saves it and zeroes the level counts, so a second call
    // could not add it twice. Coins: 10 owned + 4 from the won attempt = 14; the lost 50 never
    // arrive.
    r.AddLevelDCToGameDC();
    EXPECT_EQ(r.levelCoinCount + r.levelGemCount + r.levelKeyCount, 0);
    const Record again = Loaded();
    EXPECT_EQ(again.gameCoinCount, 14);
    EXPECT_EQ(again.gameGemCount, 2);
    EXPECT_EQ(again.gameKeyCount, c.expectedKeys);
  }
}

TEST_F(RecordTest, SpendingAndKeysStayInRange) {
  Record r = Loaded();
  r.AddGameCoins(10);
  r.AddLevelCoin(5);
  // 10 + 5 - 12 leaves 3.
  r.SpendCoins(12);  // the level money joins first
  EXPECT_EQ(r.gameCoinCount, 3);
  EXPECT_EQ(r.levelCoinCount, 0);
  // Spending more than is owned stops at 0 and does not go negative.
  r.SpendCoins(100);
  EXPECT_EQ(r.gameCoinCount, 0);
  r.AddGameGems(5);
  // A negative price is ignored; subtracting it would turn 5 gems into 8.
  r.SpendGems(-3);
  EXPECT_EQ(r.gameGemCount, 5);
  r.AddGameCoins(INT32_MAX);
  // The sum sticks at INT32_MAX, as wrapping round would make the balance negative.
  r.AddGameCoins(5);
  EXPECT_EQ(r.gameCoinCount, INT32_MAX);
  r.FillGameKeys();
  EXPECT_EQ(Loaded().gameKeyCount, 3);
  // Five takes from a full 3 keys: the last two find none and leave the count at 0.
  for (int i = 0; i < 5; ++i) r.TakeGameKey();
  EXPECT_EQ(Loaded().gameKeyCount, 0);
}

TEST_F(RecordTest, SkinBitsAndChosenSkinsAsStored) {
  Record r = Loaded();
  r.unlockRescuerSkin0 = 0;  // bit 0 cleared: skin 0 stays unlocked
  EXPECT_TRUE(r.IsUnlockRescuerSkin(0));
  EXPECT_TRUE(r.IsUnlocked(SkinPair(SkinType::Rescuer, 0)));
  for (int prize = 9; prize < 18; ++prize) r.UnlockRescuerSkin(prize);
  EXPECT_EQ(r.GetUnlockRescuerSkinCount(), 1);  // only shop skins 0..8 count
  r.UnlockRescuerSkin(3);
  EXPECT_EQ(Loaded().GetUnlockRescuerSkinCount(), 2);
  r.UnlockHeliSkin(40);  // bit 40 mod 32 = 8
  EXPECT_TRUE(r.IsUnlockHeliSkin(8));
  EXPECT_TRUE(r.IsUnlocked(SkinPair(SkinType::Heli, 8)));
  EXPECT_FALSE(r.IsUnlocked(SkinPair(SkinType::Rescuer, 8)));
  // A skin type outside the enumeration owns nothing, not even skin 0.
  EXPECT_FALSE(r.IsUnlocked(SkinPair(SkinType(7), 0)));
  EXPECT_FALSE(r.IsUnlockRescuerSkin(-1));

  struct Case {
    // The index is first limited to 0..17, then checked against the unlock bits; a locked result
    // falls back to skin 0. So 25 with all bits set (-1) gives 17, while 17 with only bit 0 set
    // gives 0.
    int stored, bits, expected;
  } const cases[] = {
      {5, 1 | (1 << 5), 5},  // unlocked
      {5, 1, 0},              // not unlocked
      {25, -1, 17},           // past the last skin: the last
      {-3, -1, 0},            // below the first
      {17, 1, 0},             // clamped and not unlocked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Writing through MyPrefs keeps both copies in agreement and bypasses the setters, which would
    // refuse a locked skin.
    MyPrefs::SetInt("UnlockRescuerSkin", c.bits);
    MyPrefs::SetInt("RescuerSkin", c.stored);
    MyPrefs::SetInt("UnlockHeliSkin", c.bits);
    MyPrefs::SetInt("HeliSkin", c.stored);
    const Record loaded = Loaded();
    EXPECT_EQ(loaded.rescuerSkin, c.expected);
    EXPECT_EQ(loaded.heliSkin, c.expected);
  }
  Record chosen = Loaded();
  chosen.ClearUnlockSkin();
  // Choosing a locked skin changes nothing, so UnlockHeliSkin must come before SetHeliSkin.
  chosen.SetHeliSkin(6);  // locked
  EXPECT_EQ(Loaded().heliSkin, 0);
  chosen.UnlockHeliSkin(6);
  chosen.SetHeliSkin(6);
  EXPECT_EQ(Loaded().heliSkin, 6);
}

TEST_F(RecordTest, StoredCountsAndIndicesOutOfRangeAreBroughtInsideAndReported) {
  struct Case {
    const char* key;
    int stored;
    std::function<int(const Record&)> field;
    int expected;
  } const cases[] = {
      {"CoinCount", -5, [](const Record& r) { return r.gameCoinCount; }, 0},
      {"DiamondCount", INT32_MIN, [](const Record& r) { return r.gameGemCount; }, 0},
      {"KeyCount", 9, [](const Record& r) { return r.gameKeyCount; }, 3},
      {"KeyCount", -1, [](const Record& r) { return r.gameKeyCount; }, 0},
      {"treasurePageOpenCount", -2, [](const Record& r) { return r.treasurePageOpenCount; }, 0},
      {"RescuerSkin", 25, [](const Record& r) { return r.rescuerSkin; }, 0},  // 17 is not unlocked
      {"HeliSkin", -3, [](const Record& r) { return r.heliSkin; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    // Leaves the case's value as the only stored one, so exactly one error can be expected.
    store.DeleteAll();
    MyPrefs::SetInt(c.key, c.stored);
    log::Capture logs;
    EXPECT_EQ(c.field(Loaded()), c.expected);
    // RescuerSkin 25 is corrected twice, to 17 and then to 0 because 17 is locked, yet it is
    // reported once.
    EXPECT_EQ(logs.Errors().size(), 1u);
    EXPECT_EQ(logs.CountErrors(std::string("Stored ") + c.key + " "), 1);
  }
  // Values in range load as stored, silently.
  store.DeleteAll();
  MyPrefs::SetInt("KeyCount", 3);
  MyPrefs::SetInt("CoinCount", 1000000);
  log::Capture logs;
  const Record r = Loaded();
  EXPECT_EQ(r.gameKeyCount, 3);
  EXPECT_EQ(r.gameCoinCount, 1000000);
  EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(RecordTest, FreeUnlockRemainingTimeWithAFixedClock) {
  UtcClock::Fixed clock(DateTime::Utc(2024, 5, 1, 10, 0));
  Record r = Loaded();
  r.UseFreeRescuer();
  struct Case {
    int hour, minute;
    bool available;
    // What is left of the hour after use: at 10:15 it is 45:00. From 11:00 on it stays at 00:00
    // and never turns negative.
    const char* remain;
  } const cases[] = {{10, 0, false, "60:00"}, {10, 15, false, "45:00"}, {10, 59, false, "01:00"},
                     {11, 0, true, "00:00"},  {13, 0, true, "00:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
    clock.Set(DateTime::Utc(2024, 5, 1, c.hour, c.minute));
    Record loaded = Loaded();  // the time survives the store exactly
    EXPECT_EQ(loaded.freeRescurerTime, DateTime::Utc(2024, 5, 1, 10, 0));
    TimeSpan remain;
    EXPECT_EQ(loaded.IsRescuerFreeAvaliable(remain), c.available);
    EXPECT_EQ(FormatMinSec(remain), c.remain);
    // This call overwrites remain, so the rescuer's text has to be compared before it.
    EXPECT_TRUE(loaded.IsHeliFreeAvaliable(remain));  // the other kind has its own clock
  }
}

TEST_F(RecordTest, AStoredTimeLaterThanNowCountsAsNow) {
  UtcClock::Fixed clock(DateTime::Utc(2024, 5, 1, 10, 0));
  MyPrefs::SetString("FreeHeliTime", DateTime::Utc(2031, 1, 1).ToRoundTripText());
  Record r = Loaded();
  TimeSpan remain;
  EXPECT_FALSE(r.IsHeliFreeAvaliable(remain));
  EXPECT_EQ(FormatMinSec(remain), "60:00");
  clock.Set(DateTime::Utc(2024, 5, 1, 11, 0));
  // Passes only because the corrected time, 10:00, was written back to the store. Had 2031
  // remained there, this load would count it as 11:00 and a full hour would be left again.
  EXPECT_TRUE(Loaded().IsHeliFreeAvaliable(remain));  // an hour later, not in 2031
}

TEST_F(RecordTest, UnreadableOrClearedTimesAreLongAgo) {
  UtcClock::Fixed clock(DateTime::Utc(2024, 5, 1, 10, 0));
  // 2023 was not a leap year, so its 29 February is rejected although the text is well formed. The
  // last text is a valid time that is itself the zero time.
  for (const char* text : {"", "yesterday", "2023-02-29T10:00:00Z", "0001-01-01T00:00:00.0000000Z"}) {
    SCOPED_TRACE(text);
    MyPrefs::SetString("FreeRescurerTime", text);
    Record r = Loaded();
    EXPECT_TRUE(r.freeRescurerTime.IsZero());
    TimeSpan remain;
    EXPECT_TRUE(r.IsRescuerFreeAvaliable(remain));
  }
  Record r = Loaded();
  r.UseFreeRescuer();
  r.UseFreeHeli();
  // Both kinds were used at the fixed 10:00 and would otherwise be an hour away.
  r.ClearFreeTime();
  TimeSpan remain;
  EXPECT_TRUE(Loaded().IsRescuerFreeAvaliable(remain));
  EXPECT_TRUE(Loaded().IsHeliFreeAvaliable(remain));
}

TEST_F(RecordTest, FlagsAreTrueOnlyWhenStoredAsOne) {
  for (int stored : {0, 1, 2, -1}) {
    SCOPED_TRACE(stored);
    MyPrefs::SetInt("HasOpenSkin", stored);
    MyPrefs::SetInt("HasReviewed", stored);
    const Record r = Loaded();
    EXPECT_EQ(r.hasOpenSkin, stored == 1);
    EXPECT_EQ(r.hasReviewed, stored == 1);
  }
  Record r = Loaded();
  r.ClearHasOpenSkin();
  r.SetHasOpenSkin();
  EXPECT_TRUE(Loaded().hasOpenSkin);
  r.SetHasReviewed(false);
  EXPECT_FALSE(Loaded().hasReviewed);
}

TEST_F(RecordTest, TreasureEventsAreSentOncePerLevelIndex) {
  Record r = Loaded();
  EXPECT_TRUE(r.MarkTreasureEvent(Record::TreasureEvent::chance, 12));
  EXPECT_FALSE(r.MarkTreasureEvent(Record::TreasureEvent::chance, 12));
  // Index 11 was never sent, yet it is refused: each event keeps only its highest index, and
  // anything not above it counts as done. Using a newly loaded record shows that index is saved.
  EXPECT_FALSE(Loaded().MarkTreasureEvent(Record::TreasureEvent::chance, 11));  // saved
  EXPECT_TRUE(r.MarkTreasureEvent(Record::TreasureEvent::getKeys, 12));  // its own counter
  EXPECT_TRUE(r.MarkTreasureEvent(Record::TreasureEvent::chance, 13));
  r.AddTreasurePageOpenCount();
  r.AddTreasurePageOpenCount();
  EXPECT_EQ(Loaded().treasurePageOpenCount, 2);
  r.ClearTreasurePageCount();
  EXPECT_EQ(Loaded().treasurePageOpenCount, 0);
}

TEST(RecordFileTest, TheRecordSurvivesReopeningItsFile) {
  // Declared before the stores, so the directory outlives both of them.
  test::TempDir dir;
  const std::string path = dir / "prefs.sqlite";
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    MyPrefs::SetStore(&s);
    Record r;
    r.Start();
    r.AddGameCoins(33);
    r.UnlockHeliSkin(2);
    r.SetHeliSkin(2);
    // MyPrefs holds only a pointer to the store, so it is detached before the store leaves scope.
    // Ending that scope also finishes with the file before it is opened again below.
    MyPrefs::SetStore(nullptr);
  }
  PrefsStore s;
  ASSERT_TRUE(s.Open(path));
  MyPrefs::SetStore(&s);
  Record r;
  r.Start();
  EXPECT_EQ(r.gameCoinCount, 33);
  EXPECT_EQ(r.heliSkin, 2);
  MyPrefs::SetStore(nullptr);
}

}  // namespace
}  // namespace ri
