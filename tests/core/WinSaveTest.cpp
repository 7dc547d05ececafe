// A win is saved at the win: the money picked up and the next level survive
// a game closed (or killed) on the complete page, and leaving the page
// forward counts the money once.
#include <gtest/gtest.h>

#include <memory>

#include "app/Game.h"
#include "core/G.h"
#include "core/Level.h"
#include "core/LevelManager.h"
#include "meta/CompletePage.h"
#include "meta/UIManager.h"
#include "meta/record/MyPrefs.h"
#include "meta/record/Record.h"
#include "platform/data/Prefs.h"
#include "platform/data/TempDir.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Stored {
  int level, coins, gems, keys;
};

Stored ReadStore(const std::string& path) {
  PrefsStore s;
  EXPECT_TRUE(s.Open(path));
  MyPrefs::SetStore(&s);
  const Stored out{MyPrefs::GetInt(prefkeys::CurrLevelIdx, 1), MyPrefs::GetInt(prefkeys::CoinCount, 0),
                   MyPrefs::GetInt(prefkeys::DiamondCount, 0), MyPrefs::GetInt(prefkeys::KeyCount, 0)};
  MyPrefs::SetStore(nullptr);
  return out;
}

TEST(WinSave, TheWinIsOnDiskBeforeTheCompletePageIsLeft) {
  struct Case {
    const char* name;
    int startKeys, levelCoins, levelGems, levelKeys;
    bool pressNext;
    Stored expect;
  };
  const Case cases[] = {
      {"closed on the complete page", 0, 5, 1, 1, false, {2, 5, 1, 1}},
      {"next pressed: counted once", 0, 5, 1, 1, true, {2, 5, 1, 1}},
      {"keys stay within three", 2, 0, 0, 3, false, {2, 0, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string prefs = dir / "prefs.sqlite";
    {
      AppOptions o;
      o.headless = true;
      o.level = 1;
      o.prefsFile = prefs;
      o.prefsGiven = true;
      Game game(o);
      ASSERT_TRUE(game.Boot());
      for (int i = 0; i < 600 && !(G::level.Get() && !G::level->delayStart); ++i) game.Frame(kDt);
      ASSERT_TRUE(G::level.Get());
      Record& rec = *G::record;
      rec.gameKeyCount = c.startKeys;
      rec.SaveMoney();
      rec.levelCoinCount = c.levelCoins;
      rec.levelGemCount = c.levelGems;
      rec.levelKeyCount = c.levelKeys;
      const int shown = rec.coinCount();
      G::level->GameWin();
      // The shown amount and the page's reward are what they were.
      EXPECT_EQ(rec.coinCount(), shown);
      EXPECT_EQ(rec.levelCoinCount, c.levelCoins);
      if (c.pressNext) {
        for (int i = 0; i < 300 && !G::ui->IsCompletePageShown(); ++i) game.Frame(kDt);
        ASSERT_TRUE(G::ui->IsCompletePageShown());
        G::ui->completePage->OnNextPress();
        for (int i = 0; i < 60; ++i) game.Frame(kDt);
        EXPECT_EQ(G::levelManager->GetCurrentLevelIdx(), 2);
        EXPECT_EQ(rec.coinCount(), shown);
      }
    }
    G::Reset();
    const Stored s = ReadStore(prefs);
    EXPECT_EQ(s.level, c.expect.level);
    EXPECT_EQ(s.coins, c.expect.coins);
    EXPECT_EQ(s.gems, c.expect.gems);
    EXPECT_EQ(s.keys, c.expect.keys);
  }
}

// The level a win leads to is the one the complete page's Next starts: the
// next level index, or level 1 once the loop is complete.
TEST(WinSave, TheStoredLevelIsWhereNextGoes) {
  LevelManager::Config cfg;
  LevelManager lm(cfg);
  lm.levelIdxs = {1, 2, 3};
  lm.loopLevelIdxs = {1};
  struct Case {
    int current, next;
  };
  for (const Case c : {Case{1, 2}, Case{3, 4}, Case{4, 1}, Case{9, 1}}) {
    lm.currLevelIdx = c.current;
    EXPECT_EQ(lm.NextLevelIdxAfterWin(), c.next) << c.current;
  }
}

}  // namespace
}  // namespace ri
