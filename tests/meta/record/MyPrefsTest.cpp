/*
 * Checks how saved values are laid out and read back through `MyPrefs`. A dual value is stored as
 * two entries, its name with 00 and with 01 added, and reads as the caller's default unless both
 * agree; a plain value is one entry. Tests reach the same store from both sides: they write single
 * copies directly and read through the wrapper, or write through the wrapper and inspect the
 * entries. The last test kills a saving process to show that a pair is written as a whole.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <set>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "meta/MetaTestSupport.h"
#include "meta/record/MyPrefs.h"
#include "meta/record/Record.h"
#include "platform/core/Log.h"
#include "platform/data/TempDir.h"

namespace ri {
namespace {

using MyPrefsTest = test::PrefsFixture;

// A missing copy counts as the default. With copy 01 lost, 500 is compared with -9 and the result
// is -9. If the remaining copy is itself -9 the two agree, and no error is logged.
TEST_F(MyPrefsTest, ADualValueReadsOnlyWhenBothCopiesAgree) {
  struct Case {
    const char* name;
    bool hasA, hasB;
    int a, b;
    int expected;
  } const cases[] = {
      {"fresh store", false, false, 0, 0, -9},
      {"both copies equal", true, true, 500, 500, 500},
      {"copies disagree", true, true, 500, 20, -9},
      {"copy 01 lost", true, false, 500, 0, -9},
      {"copy 00 lost", false, true, 0, 500, -9},
      {"lost copy equal to the default", true, false, -9, 0, -9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases write only the copies they have, so one left from the case before would fill a gap
    // that is meant to be there.
    store.DeleteAll();
    if (c.hasA) store.SetInt("CoinCount00", c.a);
    if (c.hasB) store.SetInt("CoinCount01", c.b);
    log::Capture logs;
    EXPECT_EQ(MyPrefs::GetInt("CoinCount", -9), c.expected);
    // Copies that disagree are said once, by name; agreeing ones never.
    const bool disagree = (c.hasA ? c.a : -9) != (c.hasB ? c.b : -9);
    EXPECT_EQ(logs.Errors().size(), disagree ? 1u : 0u);
    EXPECT_EQ(logs.CountErrors("CoinCount disagree"), disagree ? 1 : 0);
  }
  // A copy stored as another type reads as the default, so the pair disagrees.
  store.DeleteAll();
  // The text "7" reads as 0 when asked for as a number, so 7 is compared with 0 and the pair
  // fails.
  store.SetInt("CoinCount00", 7);
  store.SetString("CoinCount01", "7");
  EXPECT_EQ(MyPrefs::GetInt("CoinCount", 0), 0);
  // Texts follow the same rule.
  store.SetString("FreeHeliTime00", "2024-01-01");
  store.SetString("FreeHeliTime01", "2024-01-02");
  EXPECT_EQ(MyPrefs::GetString("FreeHeliTime", "def"), "def");
}

TEST_F(MyPrefsTest, SetWritesBothCopiesAndNothingElse) {
  ASSERT_TRUE(MyPrefs::SetInt("CoinCount", 42));
  ASSERT_TRUE(MyPrefs::SetString("FreeHeliTime", "x"));
  // The whole key list is compared, so a stray entry or one under the bare name fails too.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"CoinCount00", "CoinCount01", "FreeHeliTime00", "FreeHeliTime01"}));
  EXPECT_EQ(store.GetInt("CoinCount00"), 42);
  EXPECT_EQ(store.GetInt("CoinCount01"), 42);
  EXPECT_EQ(MyPrefs::GetInt("CoinCount", 0), 42);
  EXPECT_EQ(MyPrefs::GetString("FreeHeliTime", ""), "x");
}

TEST_F(MyPrefsTest, EveryKeyTheRecordWritesIsADualKeyOfTheTable) {
  Record r;
  r.Start();
  r.SaveMoney();
  r.SaveRescuerSkin();
  r.SaveHeliSkin();
  r.SaveFreeRescuerTime();
  r.SaveFreeHeliTime();
  r.SaveTreasurePageOpenCount();
  r.SaveLastTreasureLevelIdx();
  r.SetHasOpenSkin();
  r.SetHasReviewed(true);
  // The level index is written directly, as the last key needed to reach the full set of dual
  // keys.
  MyPrefs::SetInt(prefkeys::CurrLevelIdx, 3);
  std::set<std::string> bases;
  for (const std::string& k : store.Keys()) {
    // A shorter key would make `size() - 2` wrap round to a huge position, and `substr` would
    // throw.
    ASSERT_GT(k.size(), 2u);
    const std::string suffix = k.substr(k.size() - 2);
    ASSERT_TRUE(suffix == "00" || suffix == "01") << k;
    const std::string base = k.substr(0, k.size() - 2);
    const PrefKey* row = FindPrefKey(base);
    ASSERT_NE(row, nullptr) << base;
    EXPECT_EQ(row->kind, PrefKind::dual) << base;
    bases.insert(base);
  }
  // All 16 dual keys of the table are written, and the table has 20 distinct keys.
  EXPECT_EQ(bases.size(), 16u);
  std::set<std::string> all;
  for (const PrefKey& k : kPrefKeys) all.insert(k.key);
  // The set drops repeats, so equal sizes prove that no key is listed twice in the table.
  EXPECT_EQ(all.size(), kPrefKeys.size());
}

// The result stays within 0 to 2 for negative numbers too: -4 leaves a remainder of -1 in C++, and
// adding 3 gives 2. INT32_MIN leaves -2, which gives 1; it is a case of its own because negating
// it would overflow.
TEST_F(MyPrefsTest, PlainValuesAndTheStateModeTakenModuloThree) {
  struct Case {
    bool stored;
    int value, expected;
  } const cases[] = {{false, 0, 0}, {true, 2, 2}, {true, 3, 0}, {true, 7, 1}, {true, -1, 2}, {true, -4, 2},
                     {true, INT32_MIN, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    store.DeleteAll();
    if (c.stored) store.SetInt("LevelSelect_StateMode", c.value);
    log::Capture logs;
    EXPECT_EQ(MyPrefs::GetLevelSelectStateMode(), c.expected);
    // A stored number that is no mode is reported.
    EXPECT_EQ(logs.CountErrors("LevelSelect_StateMode"), c.stored && c.value != c.expected ? 1 : 0);
  }
  store.DeleteAll();
  EXPECT_FLOAT_EQ(MyPrefs::GetLevelSelectViewY(), 1.0f);
  EXPECT_TRUE(MyPrefs::GetShowGizmos());
  EXPECT_FALSE(MyPrefs::HasInterstitialCounter());
  MyPrefs::SetShowGizmos(false);
  MyPrefs::SetInterstitialCounter(4);
  MyPrefs::SetLevelSelectViewY(0.25f);
  EXPECT_FALSE(MyPrefs::GetShowGizmos());
  EXPECT_TRUE(MyPrefs::HasInterstitialCounter());
  // The default passed is 0, so getting 4 shows that the stored value was read.
  EXPECT_EQ(MyPrefs::GetInterstitialCounter(0), 4);
  EXPECT_FLOAT_EQ(MyPrefs::GetLevelSelectViewY(), 0.25f);
  // Plain keys are single entries.
  EXPECT_TRUE(store.HasKey("ShowGizmos"));
  EXPECT_FALSE(store.HasKey("ShowGizmos00"));
  store.SetInt("ShowGizmos", 2);
  EXPECT_FALSE(MyPrefs::GetShowGizmos());  // only 1 is on
  // An infinite scroll position is not usable and reads as the default of 1.
  store.SetFloat("LevelSelectUI_ViewY", std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(MyPrefs::GetLevelSelectViewY(), 1.0f);
}

TEST(MyPrefsFileTest, WithoutAStoreTheWrapperUsesItsOwnMemoryStore) {
  MyPrefs::SetStore(nullptr);
  EXPECT_TRUE(MyPrefs::SetInt("treasurePageOpenCount", 5));
  EXPECT_EQ(MyPrefs::GetInt("treasurePageOpenCount", 0), 5);
  EXPECT_FALSE(MyPrefs::Store().IsPersistent());
  // The wrapper is reached through static calls, so the 5 stored here could otherwise show up in a
  // later test of the same process.
  MyPrefs::Store().DeleteAll();
}

// A process killed at any moment while it saves leaves both copies of every
// value in agreement: the pair is one transaction.
TEST(MyPrefsFileTest, AKilledProcessNeverLeavesTheCopiesDisagreeing) {
  test::TempDir dir;
  const std::string path = dir / "prefs.sqlite";
  // Each round opens the same file again, so later rounds also start from what a killed process
  // left behind.
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child opens its own store after the fork, since an SQLite connection must not be carried
    // across one. Its loop has no exit, so it never returns into the test runner and ends only by
    // the kill.
    if (pid == 0) {
      log::SetStderr(false);
      PrefsStore s;
      s.Open(path);
      MyPrefs::SetStore(&s);
      // The number rises with each save, so a pair torn between two saves would show two different
      // values.
      for (int i = 1;; ++i) {
        MyPrefs::SetInt("CoinCount", i);
        MyPrefs::SetInt("CurrLevelIdx", i);
        if (i == 1) {
          const char c = 1;  // the first pair is down: the parent may kill from now on
          (void)!::write(ready[1], &c, 1);
        }
      }
    }
    ::close(ready[1]);
    char c = 0;
    // Blocks until the child reports its first saved pair. Without this wait the kill could come
    // before there is anything to compare.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);  // however loaded the machine is
    ::close(ready[0]);
    // The waits are 20, 57, 94 and 131 ms, so that the kill lands at different points of the
    // saving loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 37 * round));
    ::kill(pid, SIGKILL);
    // Waiting for the child makes sure it is gone, and its file locks with it, before the parent
    // opens the store.
    int status = 0;
    ::waitpid(pid, &status, 0);
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    ASSERT_TRUE(s.HasKey("CoinCount00"));
    // The two defaults differ on purpose: with both copies missing, -1 against -2 fails instead of
    // passing as agreement.
    EXPECT_EQ(s.GetInt("CoinCount00", -1), s.GetInt("CoinCount01", -2));
    EXPECT_EQ(s.GetInt("CurrLevelIdx00", -1), s.GetInt("CurrLevelIdx01", -2));
  }
}

}  // namespace
}  // namespace ri
