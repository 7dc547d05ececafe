// The developer's level select in a headless game: the slots over the
// catalogue and their bars, the mode that survives a restart, the record
// buttons, and a slot that plays its level.
#include <gtest/gtest.h>

#include "ProcessStatics.h"

#include "app/Game.h"
#include "core/G.h"
#include "core/Level.h"
#include "core/LevelManager.h"
#include "meta/LevelSelectUI.h"
#include "meta/UIManager.h"
#include "meta/record/MyPrefs.h"
#include "meta/record/Record.h"
#include "platform/input/InputScript.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace ri {
namespace {

// Every frame in these tests steps the game by this fixed amount, so Run can turn a length of game
// time into a whole number of frames.
constexpr float kDt = 1.0f / 60.0f;
using Mode = LevelSelectUI::StateMode;

// StateBarOf works on plain values, so this table needs no running game. The mode is decided
// first: Mode::no ignores the rest, weight ignores the tutorial, hint ignores the weight. In hint
// mode -1 means no tutorial and gives green; a shared tutorial is orange with a spare level and
// red without one, and an unshared one keeps its number but has no colour. Weights 1, 3 and 5 have
// colours, while 0 and 6 lie outside the range and give an empty bar.
TEST(LevelSelectUI, TheStateBarSaysWhatTheModeAsks) {
  const Vec4 none{0, 0, 0, 0};
  const struct {
    Mode mode;
    int tutor, weight;
    bool shared, spare;
    const char* text;
    Vec4 color;
  } cases[] = {
      {Mode::no, 44, 3, true, false, "", none},
      {Mode::hint, -1, 3, true, false, "", {0, 1, 0, 0.8f}},
      {Mode::hint, 44, 3, true, true, "44", {1, 0.6f, 0, 0.8f}},
      {Mode::hint, 44, 3, true, false, "44", {1, 0, 0, 0.8f}},
      {Mode::hint, 44, 3, false, false, "44", none},
      {Mode::weight, 44, 1, false, false, "1", {1, 0.8f, 0, 0.8f}},
      {Mode::weight, 44, 3, false, false, "3", {1, 0.4f, 0, 0.8f}},
      {Mode::weight, 44, 5, false, false, "5", {1, 0, 0, 0.8f}},
      {Mode::weight, 44, 0, false, false, "", none},
      {Mode::weight, 44, 6, false, false, "", none},
  };
  for (const auto& c : cases) {
    const LevelSelectUI::Bar b = LevelSelectUI::StateBarOf(c.mode, c.tutor, c.weight, c.shared, c.spare);
    SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.tutor << " " << c.weight);
    EXPECT_EQ(b.text, c.text);
    // Colours are compared one component at a time with a small tolerance, the text exactly.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(b.color[i], c.color[i], 1e-6f) << i;
  }
}

// Each test calls Start itself, because the script and the option have to be in place before the
// game boots.
struct LevelSelectGame : ::testing::Test {
  std::unique_ptr<Game> game;
  // Boots a headless game with the given input script, then plays one second so that the UI and
  // the level manager exist before a test touches them. It returns void because the ASSERT macros
  // need that.
  void Start(const char* script = "[]", bool levelSelect = false) {
    AppOptions o;
    o.headless = true;
    o.levelSelect = levelSelect;
    game = std::make_unique<Game>(o);
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.Parse(script, &err)) << err;
    game->SetScript(std::move(s));
    ASSERT_TRUE(game->Boot());
    Run(1.0f);
    ASSERT_TRUE(G::ui.Get() && G::levelManager);
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame; a quotient that falls just under 18 for 0.3 s would
    // otherwise be cut to 17.
    for (int i = 0; i < int(seconds / kDt + 0.5f); ++i) game->Frame(kDt);
  }
  LevelSelectUI& Page() { return *static_cast<LevelSelectUI*>(G::ui->FindPage(PageId::levelSelect)); }
  // The game goes first, so that its destruction still finds the process values in place; they are
  // reset after it for the next test.
  void TearDown() override {
    game.reset();
    test::ResetProcessStatics();
  }
};

TEST_F(LevelSelectGame, SlotsFollowTheCatalogueAndMarkSharedTutorials) {
  Start();
  LevelSelectUI& page = Page();
  page.Refresh();
  const size_t all = G::levelManager->levelIdxs.size();
  ASSERT_EQ(page.slots.size(), all);
  // A catalogue of six: tutorial 10 twice in the ordered run, 20 shared with a spare level.
  LevelManager& lm = *G::levelManager;
  // The lists run in parallel: entry i of each describes the same level, so all four must keep the
  // same length. The slots are indexed up to 5 below, so the real catalogue needs at least six
  // levels.
  lm.levelIdxs = {1, 2, 3, 4, 501, 502};
  lm.tutorIdxs = {10, 10, -1, 20, 20, 30};
  lm.weightIdxs = {1, 2, 3, 4, 5, 0};
  lm.thumbs.assign(6, nullptr);
  page.currStateMode = Mode::hint;
  page.Refresh();
  ASSERT_EQ(page.slots.size(), all) << "slots are kept";
  const struct {
    int idx;
    std::string text;
    Vec4 color;
  } want[] = {{1, "10", {1, 0, 0, 0.8f}},    {2, "10", {1, 0, 0, 0.8f}},      {3, "", {0, 1, 0, 0.8f}},
              {4, "20", {1, 0.6f, 0, 0.8f}}, {501, "20", {1, 0.6f, 0, 0.8f}}, {502, "30", {0, 0, 0, 0}}};
  for (size_t i = 0; i < 6; ++i) {
    const LevelSelectSlot& s = *page.slots[i];
    SCOPED_TRACE(i);
    EXPECT_TRUE(s.Object().ActiveSelf());
    EXPECT_EQ(s.idx, want[i].idx);
    EXPECT_EQ(s.label->Text(), std::to_string(want[i].idx));
    EXPECT_EQ(s.tutorIDLabel->Text(), want[i].text);
    EXPECT_EQ(s.stateBar->Color(), want[i].color);
    EXPECT_FALSE(s.img->Object().ActiveSelf()) << "no thumbnail";
    EXPECT_FLOAT_EQ(s.whiteImg->Color().a, 0.8f);
  }
  // A shorter catalogue hides the surplus slots instead of removing them.
  for (size_t i = 6; i < all; ++i) EXPECT_FALSE(page.slots[i]->Object().ActiveSelf()) << i;
}

TEST_F(LevelSelectGame, TheModeCyclesAndSurvivesARestart) {
  Start();
  LevelSelectUI& page = Page();
  ASSERT_EQ(page.currStateMode, Mode::no);
  const struct {
    Mode mode;
    const char* label;
  } cycle[] = {{Mode::hint, "Hint"}, {Mode::weight, "Weight"}, {Mode::no, "NO"}, {Mode::hint, "Hint"}};
  // The fourth press matters: it leaves hint stored, which a new page could not show by merely
  // starting in Mode::no.
  for (const auto& c : cycle) {
    page.stateModeBtn->onClick.Invoke();
    EXPECT_EQ(page.currStateMode, c.mode);
    EXPECT_EQ(page.stateModeLabel->Text(), c.label);
    EXPECT_EQ(MyPrefs::GetLevelSelectStateMode(), int(c.mode));
  }
  // A page made anew (the game started over) takes the stored mode.
  LevelSelectUI* again = BuildLevelSelectUI(game->GetWorld(), *page.art, &G::ui->Object());
  Run(kDt);
  EXPECT_EQ(again->currStateMode, Mode::hint);
  EXPECT_EQ(again->stateModeLabel->Text(), "Hint");
}

TEST_F(LevelSelectGame, TheRecordButtonsClearAndFill) {
  Start();
  LevelSelectUI& page = Page();
  Record& r = *G::record;
  // Starting from 7 and 3 shows that the button adds to what is there: 7 + 300 = 307 and 3 + 100 =
  // 103.
  r.gameCoinCount = 7;
  r.gameGemCount = 3;
  page.addDCBtn->onClick.Invoke();
  EXPECT_EQ(r.gameCoinCount, 307);
  EXPECT_EQ(r.gameGemCount, 103);
  page.unlockAllBtn->onClick.Invoke();
  for (int i = 0; i < 18; ++i) {
    EXPECT_TRUE(r.IsUnlockRescuerSkin(i)) << i;
    EXPECT_TRUE(r.IsUnlockHeliSkin(i)) << i;
  }
  const int opened = r.treasurePageOpenCount;
  // The level's key must not be counted on top: the total afterwards is 3 in the record and none
  // in the level.
  r.levelKeyCount = 1;
  page.treasureBtn->onClick.Invoke();
  EXPECT_EQ(r.treasurePageOpenCount, opened + 1);
  EXPECT_EQ(r.gameKeyCount, 3);
  EXPECT_EQ(r.levelKeyCount, 0);
  // Clearing comes last because it undoes the steps above; skin 5 was unlocked by then, so finding
  // it locked proves the wipe.
  page.clearBtn->onClick.Invoke();
  EXPECT_EQ(r.gameCoinCount, 0);
  EXPECT_EQ(r.gameGemCount, 0);
  EXPECT_FALSE(r.IsUnlockRescuerSkin(5));
  EXPECT_EQ(r.treasurePageOpenCount, 0);
}

TEST_F(LevelSelectGame, TheStartOptionOpensItAndASlotPlaysItsLevelAsNew) {
  Start("[]", true);
  EXPECT_TRUE(G::canShowUISelect);
  EXPECT_FALSE(G::ui->isCoverShow);
  LevelSelectUI& page = Page();
  ASSERT_TRUE(page.Shown());
  EXPECT_EQ(game->Report()["ui"]["page"], "levelSelect");
  ASSERT_GE(page.slots.size(), 5u);
  // A count other than zero is planted so that the reset by the new start can be seen.
  G::level->retryCount = 2;
  page.slots[4]->button->onClick.Invoke();
  Run(1.0f);
  EXPECT_EQ(G::levelManager->GetCurrentLevelIdx(), 5);
  EXPECT_EQ(G::level->retryCount, 0) << "a new start";
  EXPECT_FALSE(page.Shown()) << "a level start closes it";
  page.bg->onClick.Invoke();
  EXPECT_FALSE(page.Shown());
}

TEST_F(LevelSelectGame, TheDeveloperKeyTogglesIt) {
  // Start has already played 1.0 s, so the first press at 1.2 falls within the next 0.3 s and the
  // second at 1.6 within the 0.4 s after that.
  Start(R"([{"t":1.2,"type":"key","key":"f9"},{"t":1.6,"type":"key","key":"f9"}])");
  Run(0.3f);
  EXPECT_EQ(game->Report()["ui"]["page"], "levelSelect");
  Run(0.4f);
  EXPECT_EQ(game->Report()["ui"]["page"], "none");
}

}  // namespace
}  // namespace ri
