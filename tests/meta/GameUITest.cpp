// The game's UI in a headless game: the top bar's pops, the banner rules,
// the complete page's buttons and the cover page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "ProcessStatics.h"

#include "core/G.h"
#include "app/Game.h"
#include "core/Level.h"
#include "core/LevelManager.h"
#include "meta/CompletePage.h"
#include "meta/CoverPage.h"
#include "meta/KeyIcon.h"
#include "meta/record/Record.h"
#include "meta/RetryButton.h"
#include "meta/SkipButton.h"
#include "meta/TopBar.h"
#include "meta/TreasurePage.h"
#include "meta/UIManager.h"
#include "platform/ui/UIGraphic.h"
#include "meta/WordSign.h"
#include "meta/UIPage.h"
#include "platform/scene/GameObject.h"
#include "platform/services/LocalAdService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A page of a later feature, with the traits that page is to have.
struct LaterPage : UIPage {
  PageTraits traits;
  PageTraits Traits() const override { return traits; }
  std::string_view TypeName() const override { return "LaterPage"; }
};

struct GameUITest : ::testing::Test {
  std::unique_ptr<Game> game;

  void Start(bool phone = false, int level = 1, bool keepCover = false) {
    AppOptions o;
    o.headless = true;
    o.phone = phone;
    o.level = level;
    o.keepCover = keepCover;
    StartWith(o);
  }
  void StartWith(const AppOptions& o) {
    game = std::make_unique<Game>(o);
    ASSERT_TRUE(game->Boot());
    for (int i = 0; i < 600 && !(G::level.Get() && !G::level->delayStart); ++i) game->Frame(kDt);
    ASSERT_TRUE(G::level.Get()) << "no level started";
    ASSERT_TRUE(G::ui.Get());
  }
  void Run(float seconds) {
    for (int i = 0; i < int(seconds / kDt + 0.5f); ++i) game->Frame(kDt);
  }
  UIManager& Ui() { return *G::ui.Get(); }
  void TearDown() override {
    game.reset();
    test::ResetProcessStatics();
  }
};

TEST_F(GameUITest, SimTapsTheCoverAwayUnlessTold) {
  // keepCover is the third argument; without it, as in the second Start below, the cover is
  // already gone when the level runs.
  Start(false, 1, true);
  EXPECT_TRUE(Ui().isCoverShow);
  EXPECT_FALSE(Ui().topBar->Object().ActiveSelf());
  Ui().coverPage->Press();
  EXPECT_FALSE(Ui().isCoverShow);
  EXPECT_TRUE(Ui().topBar->Object().ActiveSelf());
  Start();
  EXPECT_FALSE(Ui().isCoverShow);
}

// The header names the level played: the catalogue's index, or for a level
// played from a file (as the editor plays its layout) the number in the
// file's name, else the name.
TEST_F(GameUITest, TheHeaderNamesTheLevelPlayedFromTheCatalogueOrAFile) {
  const std::string data = RI_DEFAULT_DATA_DIR;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ri-ui-title-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(data + "/LevelData/Level3.png", dir / "Cove.png", std::filesystem::copy_options::overwrite_existing);
  struct Case {
    int level;
    std::string file;
    const char* title;
  };
  const Case cases[] = {
      {4, "", "LEVEL 4"},
      {0, data + "/LevelData/Level3.png", "LEVEL 3"},
      {0, (dir / "Cove.png").string(), "Cove"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    AppOptions o;
    o.headless = true;
    o.level = c.level;
    o.levelFile = c.file;
    StartWith(o);
    for (int i = 0; i < 600 && !game->LevelBuilt(); ++i) game->Frame(kDt);
    Run(0.2f);
    ASSERT_NE(Ui().topBar->levelLabel, nullptr);
    EXPECT_EQ(Ui().topBar->levelLabel->Text(), c.title);
  }
  game.reset();
  std::filesystem::remove_all(dir);
}

// A coin pop asked with comity while one runs leaves it alone; without
// comity it starts over (the scale climbs again towards 1.2).
TEST_F(GameUITest, CoinPopWithComityLeavesARunningPopWithoutRestartsIt) {
  Start();
  TopBar& bar = *Ui().topBar.Get();
  GameObject& icon = *bar.coinIcon;
  for (const bool comity : {true, false}) {
    SCOPED_TRACE(comity);
    bar.CoinPop(false);
    Run(0.05f + kDt);  // at the top, on the way down
    const float before = icon.LocalScale().x;
    bar.CoinPop(comity);
    game->Frame(kDt);
    if (comity) EXPECT_LT(icon.LocalScale().x, before) << "the running pop goes on down";
    else EXPECT_GT(icon.LocalScale().x, before - 0.02f) << "a new pop climbs again";
    Run(0.3f);
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 1.0f);
  }
  // Nothing runs: a pop with comity starts.
  bar.CoinPop(true);
  Run(0.05f);
  EXPECT_GT(icon.LocalScale().x, 1.1f);
}

TEST_F(GameUITest, BannerNeverShowsDuringPlayOnlyOnTheCompletePage) {
  Start(true);
  LocalAdService* ads = game->AdStandIn();
  ASSERT_NE(ads, nullptr);
  // Four seconds of play are checked frame by frame, so even a brief flash of the banner fails.
  for (int i = 0; i < 240; ++i) {
    game->Frame(kDt);
    ASSERT_FALSE(Ui().BannerMaskShown()) << "frame " << i;
    ASSERT_FALSE(ads->BannerDisplayed()) << "frame " << i;
  }
  // A retry during play keeps it hidden.
  Ui().RetryLevel();
  Run(1.0f);
  EXPECT_FALSE(ads->BannerDisplayed());
  G::level->GameWin();
  // The complete page appears after the two delays in turn; the extra 0.1 second absorbs frame
  // rounding.
  Run(Level::kWinPageDelay + Level::kCompletePageDelay + 0.1f);
  ASSERT_TRUE(Ui().IsCompletePageShown());
  EXPECT_TRUE(Ui().BannerMaskShown());
  EXPECT_EQ(ads->BannerDisplayed(), ads->BannerLoaded());
  // The next level hides it again.
  Ui().completePage->OnNextPress();
  Run(1.0f);
  EXPECT_FALSE(Ui().IsCompletePageShown());
  EXPECT_FALSE(Ui().BannerMaskShown());
  EXPECT_FALSE(ads->BannerDisplayed());
}

// On desktop no banner can show, so the complete page keeps no empty band
// for it; on a phone the mask stands under the banner.
TEST_F(GameUITest, TheBannerMaskShowsOnlyWhereABannerCan) {
  for (const bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    Start(phone);
    G::level->GameWin();
    Run(Level::kWinPageDelay + Level::kCompletePageDelay + 0.1f);
    ASSERT_TRUE(Ui().IsCompletePageShown());
    EXPECT_EQ(Ui().BannerMaskShown(), phone);
  }
}

// The retry and hint buttons do nothing under the complete page: they slide
// out while it is up and back in on the next level.
TEST_F(GameUITest, TheEdgeButtonsLeaveWhileTheCompletePageIsUp) {
  Start(false, 1);
  RetryButton& retry = *Ui().retryBtn.Get();
  Run(0.5f);
  ASSERT_TRUE(retry.Slide().Shown());
  G::level->GameWin();
  Run(Level::kWinPageDelay + Level::kCompletePageDelay + 0.1f);
  ASSERT_TRUE(Ui().IsCompletePageShown());
  EXPECT_FALSE(retry.Slide().Shown());
  EXPECT_FALSE(Ui().skipBtn->Slide().Shown());
  Ui().completePage->OnNextPress();
  Run(1.0f);
  EXPECT_TRUE(retry.Slide().Shown());
}

TEST_F(GameUITest, NextPressedTwiceAsksForTheNextLevelOnce) {
  Start();
  const int first = G::levelManager->GetCurrentLevelIdx();
  G::level->GameWin();
  Run(Level::kWinPageDelay + Level::kCompletePageDelay + 0.1f);
  ASSERT_TRUE(Ui().IsCompletePageShown());
  UIButton* next = Ui().completePage->nextLevelBtn;
  // Both presses come before any frame runs, so the second one must be ignored at once and not by
  // the page having closed. Otherwise the index would go up by two.
  next->onClick.Invoke();
  next->onClick.Invoke();
  Run(1.0f);
  EXPECT_EQ(G::levelManager->GetCurrentLevelIdx(), first + 1);
  EXPECT_FALSE(Ui().IsCompletePageShown());
}

// The level's coins and gems count up from nothing on the page, then fly
// into the top bar, which starts from the money owned before the level and
// ends on all of it; the page says how far into the run of levels the player
// is. A level without gems shows the coin row alone.
TEST_F(GameUITest, TheCompletePageCountsTheLevelsMoneyUpThenIntoTheTopBar) {
  Start();
  const struct {
    int coins, gems;
  } cases[] = {{25, 4}, {7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coins << " coins " << c.gems << " gems");
    G::record->levelCoinCount = c.coins;
    G::record->levelGemCount = c.gems;
    const int coinsBefore = G::record->coinCount() - c.coins, gemsBefore = G::record->gemCount() - c.gems;
    CompletePage& page = *Ui().completePage.Get();
    Ui().ShowCompletePage(true);
    EXPECT_EQ(page.progressLabel->Text(),
              "LEVEL " + std::to_string(G::levelManager->GetCurrentLevelIdx()) + " / " +
                  std::to_string(G::levelManager->LevelCount()));
    EXPECT_TRUE(page.rewardRow->ActiveSelf());
    EXPECT_EQ(page.gemRow->ActiveSelf(), c.gems > 0);
    EXPECT_EQ(UIRect::Of(page.rewardRow)->AnchoredPosition().x < 0, c.gems > 0) << "side by side only with gems";
    EXPECT_EQ(page.ShownReward(FlyIcon::kCoin), 0);
    EXPECT_EQ(Ui().topBar->coinLabel->Text(), std::to_string(coinsBefore));
    EXPECT_EQ(Ui().topBar->diamondLabel->Text(), std::to_string(gemsBefore));

    // Part way through the count: some, not all, and nothing flying yet.
    Run(page.countDelay + page.countTime * 0.5f);
    EXPECT_GT(page.ShownReward(FlyIcon::kCoin), 0);
    EXPECT_LT(page.ShownReward(FlyIcon::kCoin), c.coins);
    EXPECT_EQ(page.Flying().FlyingCount(), 0u);
    EXPECT_EQ(Ui().topBar->coinLabel->Text(), std::to_string(coinsBefore));

    // The count ends on the amounts, and they take off.
    Run(page.countTime * 0.5f + 2 * kDt);
    EXPECT_EQ(page.ShownReward(FlyIcon::kCoin), c.coins);
    EXPECT_EQ(page.ShownReward(FlyIcon::kGem), c.gems);
    EXPECT_GT(page.Flying().FlyingCount(), 0u);

    Run(4.0f);
    EXPECT_EQ(page.Flying().FlyingCount(), 0u);
    EXPECT_EQ(page.ShownReward(FlyIcon::kCoin), 0) << "the row drained into the counter";
    EXPECT_EQ(Ui().topBar->coinLabel->Text(), std::to_string(coinsBefore + c.coins));
    EXPECT_EQ(Ui().topBar->diamondLabel->Text(), std::to_string(gemsBefore + c.gems));
    Ui().ShowCompletePage(false);
  }
}

TEST_F(GameUITest, ThreeKeysShowOnlyTheTreasureButtonFewerOnlyNext) {
  Start();
  struct Case {
    int gameKeys, levelKeys;
    bool treasure;
  };
  // The keys held in the game and those found in the level are added together: 2 + 1 reaches three
  // and shows the treasure button, while 2 + 0 does not.
  const Case cases[] = {{3, 0, true}, {2, 1, true}, {2, 0, false}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gameKeys << "+" << c.levelKeys);
    G::record->gameKeyCount = c.gameKeys;
    G::record->levelKeyCount = c.levelKeys;
    Ui().ShowCompletePage(true);
    EXPECT_EQ(Ui().completePage->treasureBtn->Object().ActiveSelf(), c.treasure);
    EXPECT_EQ(Ui().completePage->nextLevelBtn->Object().ActiveSelf(), !c.treasure);
    // Closing the page lets the next case open it afresh with its own key counts.
    Ui().ShowCompletePage(false);
  }
}

TEST_F(GameUITest, KeySlotsLightForTheKeysHeldAndNoMore) {
  Start();
  // Four keys are one more than there are slots, and must simply light all three.
  for (const int keys : {0, 2, 3, 4}) {
    G::record->gameKeyCount = keys;
    Ui().RefreshMoney();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Ui().topBar->keyIcons[size_t(i)]->IsOn(), i < keys) << keys << " " << i;
  }
}

TEST_F(GameUITest, RetryButtonCountsARetryAndRestartsTheLevelAsARetry) {
  Start();
  const int idx = G::levelManager->GetCurrentLevelIdx();
  Ui().OpenTutor();
  Ui().retryBtn->button->onClick.Invoke();
  Run(1.0f);
  ASSERT_TRUE(G::level.Get());
  EXPECT_EQ(G::level->retryCount, 1);
  EXPECT_EQ(G::levelManager->GetCurrentLevelIdx(), idx);
  EXPECT_TRUE(Ui().IsTutorOpen()) << "a retry keeps the tutorial open";
  Ui().GameStart(true);
  EXPECT_FALSE(Ui().IsTutorOpen()) << "a new start closes it";
}

TEST_F(GameUITest, TreasurePageHidesTheKeySlotsAndLevelButtonAndTheBanner) {
  Start(true);  // the banner and its mask show on a phone only
  ASSERT_TRUE(Ui().treasurePage);
  GameObject* page = &Ui().treasurePage->Object();
  EXPECT_FALSE(page->ActiveSelf()) << "the room starts hidden";
  G::level->GameWin();
  Run(Level::kWinPageDelay + Level::kCompletePageDelay + 0.1f);
  ASSERT_TRUE(Ui().BannerMaskShown());
  G::record->gameKeyCount = 3;
  Ui().ShowCompletePage(true);
  Ui().completePage->treasureBtn->onClick.Invoke();
  EXPECT_TRUE(page->ActiveSelf());
  EXPECT_FALSE(Ui().IsCompletePageShown()) << "the room takes its place";
  EXPECT_FALSE(Ui().topBar->keyIconContainer->ActiveSelf());
  EXPECT_FALSE(Ui().topBar->levelBtn->Object().ActiveSelf());
  EXPECT_FALSE(Ui().BannerMaskShown());
  EXPECT_EQ(G::record->treasurePageOpenCount, 1);
  Ui().treasurePage->Hide();
  EXPECT_TRUE(Ui().topBar->keyIconContainer->ActiveSelf());
  EXPECT_TRUE(Ui().topBar->levelBtn->Object().ActiveSelf());
}

TEST_F(GameUITest, TheCanvasPagesAreFoundInDrawingOrder) {
  Start();
  std::vector<PageId> ids;
  for (const Ref<UIPage>& p : Ui().Pages()) ids.push_back(p->Id());
  EXPECT_EQ(ids, (std::vector<PageId>{PageId::tutor, PageId::treasure, PageId::complete, PageId::skins, PageId::unlock,
                                      PageId::cover, PageId::levelSelect, PageId::failed}));
  EXPECT_EQ(Ui().FindPage(PageId::cover), Ui().coverPage.Get());
  EXPECT_EQ(Ui().FindPage(PageId::complete), Ui().completePage.Get());
}

// A rect draws one graphic: a label added beside an image on the same object
// is never drawn (the no-thanks labels once were). Every object of the game's
// UI, pages hidden or shown, holds at most one.
TEST_F(GameUITest, EveryObjectOfTheUiDrawsItsOneGraphic) {
  Start();
  std::vector<UIGraphic*> graphics;
  Ui().Object().GetComponentsInChildren<UIGraphic>(graphics, true);
  ASSERT_GT(graphics.size(), 100u);
  for (UIGraphic* g : graphics) {
    std::vector<UIGraphic*> same;
    g->Object().GetComponents<UIGraphic>(same);
    EXPECT_EQ(same.size(), 1u) << g->Object().Name() << " holds " << same.size() << " graphics";
  }
}

// Both confetti layers draw over the island but under the top bar, the edge
// buttons and every page: the canvas draws its children in order.
TEST_F(GameUITest, ConfettiIsDrawnUnderTheHudAndEveryPage) {
  Start();
  GameObject& root = Ui().Object();
  auto index = [&root](std::string_view name) {
    for (GameObject* c = root.FindDescendant(name); c; c = c->Parent())
      if (c->Parent() == &root) return c->SiblingIndex();
    ADD_FAILURE() << name << " missing";
    return -1;
  };
  for (const char* confetti : {"Cracker", "CompleteCracker"}) {
    SCOPED_TRACE(confetti);
    for (const char* over : {"TopBar", "LeftEdge", "CompletePage", "NextLevelBtn", "TreasurePage", "FailedPage"})
      EXPECT_LT(index(confetti), index(over)) << over;
  }
}

// The UI is laid out on the window's short side: a landscape window keeps
// the portrait pages whole (the canvas is the reference height tall).
TEST_F(GameUITest, ALandscapeWindowMatchesTheCanvasOnItsHeight) {
  for (const bool landscape : {false, true}) {
    SCOPED_TRACE(landscape);
    AppOptions o;
    o.headless = true;
    o.windowWidth = landscape ? 960 : 540;
    o.windowHeight = landscape ? 540 : 960;
    game = std::make_unique<Game>(o);
    ASSERT_TRUE(game->Boot());
    for (int i = 0; i < 600 && !(G::level.Get() && !G::level->delayStart); ++i) game->Frame(kDt);
    ASSERT_TRUE(G::ui.Get());
    const Vec2 size = Ui().canvas->Size();
    EXPECT_NEAR(landscape ? size.y : size.x, landscape ? 1920 : 1080, 0.5f);
    game.reset();
    G::Reset();
  }
}

// A level start closes the pages that say so and leaves the others up.
TEST_F(GameUITest, ALevelStartClosesOnlyThePagesThatCloseOnIt) {
  Start();
  struct Case {
    PageTraits traits;
    bool stillShown;
  };
  const Case cases[] = {{kUnlockPageTraits, false},
                        {kTreasurePageTraits, false},
                        {kLevelSelectPageTraits, false},
                        {kSkinsPageTraits, true},
                        {kTutorPageTraits, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.traits.id));
    auto* page = game->GetWorld().CreateObject("Page")->AddComponent<LaterPage>();
    page->traits = c.traits;
    Ui().AddPage(page);
    page->Show();
    Ui().GameStart(false);
    EXPECT_EQ(page->Shown(), c.stillShown);
    page->Hide();
  }
}

TEST_F(GameUITest, TreasureButtonWithoutATreasureRoomGoesOnToTheNextLevel) {
  Start();
  // A UI without the room (a tool that builds no such page).
  ASSERT_TRUE(Ui().treasurePage);
  game->GetWorld().Destroy(&Ui().treasurePage->Object());
  Run(kDt);
  ASSERT_EQ(Ui().FindPage(PageId::treasure), nullptr);
  const int idx = G::levelManager->GetCurrentLevelIdx();
  G::record->gameKeyCount = 3;
  G::level->GameWin();
  Run(Level::kWinPageDelay + Level::kCompletePageDelay + 0.1f);
  ASSERT_TRUE(Ui().completePage->treasureBtn->Object().ActiveSelf());
  Ui().completePage->treasureBtn->onClick.Invoke();
  Run(1.0f);
  EXPECT_EQ(G::levelManager->GetCurrentLevelIdx(), idx + 1);
  EXPECT_EQ(G::record->gameKeyCount, 3);
}

// The praise over a reached sufferer takes the words of the table in turn,
// not the flow's one word each time; without a table the flow's word stands.
TEST_F(GameUITest, PraiseWordsComeFromTheTableInTurn) {
  Start();
  const auto shown = [&] {
    std::vector<std::string> words;
    GameObject* layer = Ui().helpMeUI.Get();
    for (GameObject* c : layer->Children())
      if (const WordSign* s = c->GetComponent<WordSign>(); s && !c->IsDestroying()) words.push_back(s->text->Text());
    return words;
  };
  Ui().settings.praiseWords = {"Great!", "Super!"};
  for (int i = 0; i < 3; ++i) Ui().ShowPraise("Excellent!", Vec3(5, 0, 5));
  EXPECT_EQ(shown(), (std::vector<std::string>{"Great!", "Super!", "Great!"}));
  Run(1);
  Ui().settings.praiseWords.clear();
  Ui().ShowPraise("Excellent!", Vec3(5, 0, 5));
  EXPECT_EQ(shown(), (std::vector<std::string>{"Excellent!"}));
}

}  // namespace
}  // namespace ri
