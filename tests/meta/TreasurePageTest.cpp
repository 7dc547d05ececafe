// The treasure room in a headless game: reached from a won level with three
// keys, its chests, keys, buttons and timings, what it saves and when, and
// the way on.
#include <gtest/gtest.h>

#include <string>

#include "actors/RescueTeam.h"
#include "app/Game.h"
#include "core/G.h"
#include "core/Level.h"
#include "meta/CompletePage.h"
#include "meta/SkinPage.h"
#include "meta/TopBar.h"
#include "meta/TreasurePage.h"
#include "meta/UIManager.h"
#include "meta/UnlockPage.h"
#include "meta/record/MyPrefs.h"
#include "meta/record/Record.h"
#include "platform/core/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "services/AdManager.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;
// Nine chests at 0.18 s, 0.1 s, three keys at 0.2 s, and a frame.
constexpr float kShowUp = 9 * 0.18f + 0.1f + 3 * 0.2f + 0.05f;

bool Up(const UIButton* b) { return b && b->Object().ActiveSelf(); }

struct TreasurePageTest : ::testing::Test {
  std::unique_ptr<Game> game;

  // A won level with three keys, the complete page up, its TREASURE pressed.
  void Enter(bool phone = false) {
    AppOptions o;
    o.headless = true;
    o.phone = phone;
    game = std::make_unique<Game>(o);
    ASSERT_TRUE(game->Boot());
    for (int i = 0; i < 600 && !(G::level.Get() && !G::level->delayStart); ++i) game->Frame(kDt);
    ASSERT_TRUE(G::ui.Get() && Ui().treasurePage && Ui().completePage);
    Rec().gameKeyCount = 3;
    G::level->GameWin();
    for (int i = 0; i < 300 && !Ui().IsCompletePageShown(); ++i) game->Frame(kDt);
    ASSERT_TRUE(Ui().IsCompletePageShown());
    ASSERT_TRUE(Up(Ui().completePage->treasureBtn));
    level_ = G::Flow()->LevelFacts().levelIdx;
    Ui().completePage->OnTreasurePress();
    ASSERT_TRUE(Room().Shown());
  }
  void Run(float seconds) {
    for (int i = 0; i < int(seconds / kDt + 0.5f); ++i) game->Frame(kDt);
  }
  UIManager& Ui() { return *G::ui.Get(); }
  Record& Rec() { return *G::record; }
  TreasurePage& Room() { return *Ui().treasurePage.Get(); }
  TreasureSlot& Chest(int i) { return *Room().slots[size_t(i)].Get(); }
  int LitKeys() {
    int n = 0;
    for (const Ref<TreasureKey>& k : Room().keys) n += k->IsOn() ? 1 : 0;
    return n;
  }
  int ShownCoins() { return std::stoi(Ui().topBar->coinLabel->Text()); }
  int ShownGems() { return std::stoi(Ui().topBar->diamondLabel->Text()); }
  // Opens chests in order from `first` until `count` more are open.
  void Open(int first, int count) {
    for (int i = first; i < first + count; ++i) {
      Chest(i).btn->onClick.Invoke();
      Run(0.1f);
    }
  }
  void TearDown() override {
    game.reset();
    Device::SetKind(PlatformKind::other);
    G::Reset();
  }
  int level_ = 0;
};

TEST_F(TreasurePageTest, TheRoomTakesTheCompletePagesPlaceAndShowsItsChestsThenItsKeys) {
  Enter();
  EXPECT_FALSE(Ui().IsCompletePageShown());
  EXPECT_TRUE(Ui().HudCovered()) << "the key slots and the level button hide";
  EXPECT_EQ(Rec().treasurePageOpenCount, 1);
  EXPECT_EQ(Rec().keyCount(), 3);
  // Taps during the show-up do nothing.
  Chest(0).btn->onClick.Invoke();
  EXPECT_FALSE(Chest(0).isOpened);
  EXPECT_EQ(Rec().keyCount(), 3);
  Run(kShowUp);
  EXPECT_FALSE(Room().isPlayingBoxAnim || Room().isPlayingKeyAnim);
  EXPECT_EQ(LitKeys(), 3);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(Chest(i).box->ActiveSelf()) << i;
  EXPECT_FALSE(Up(Room().rewardBtn) || Up(Room().noThanksBtn) || Up(Room().nextBtn));
  // First visit, every prize locked: rescuer prize skin 12, the sixth chest.
  EXPECT_TRUE(Room().hasBigPrize);
  EXPECT_EQ(Room().currSkinType, SkinType::Rescuer);
  EXPECT_EQ(Room().currSkinIdx, 12);
  EXPECT_EQ(Room().bigPrizeIdx, 5);
  EXPECT_TRUE(Room().bigPrizePanel->ActiveSelf());
}

// Each key spent and each chest's money is in the store the moment the chest
// opens; the top bar counts the money up as its icons land.
TEST_F(TreasurePageTest, AChestsKeyAndMoneyAreSavedAsItOpensAndCountedUpAsTheIconsLand) {
  Enter();
  Run(kShowUp);
  const int coins = Rec().coinCount(), gems = Rec().gemCount();
  Chest(0).btn->onClick.Invoke();
  ASSERT_TRUE(Chest(0).isOpened);
  const int won = Chest(0).PrizeValue();
  const bool isCoin = Chest(0).PrizeType() == "coin";
  EXPECT_EQ(MyPrefs::GetInt("KeyCount", -1), 2);
  EXPECT_EQ(MyPrefs::GetInt(isCoin ? "CoinCount" : "DiamondCount", -1), (isCoin ? coins : gems) + won);
  EXPECT_EQ(LitKeys(), 2);
  EXPECT_EQ(Room().Flying().FlyingCount(), size_t(won));
  EXPECT_EQ(isCoin ? ShownCoins() : ShownGems(), isCoin ? coins : gems) << "nothing landed yet";
  Run(2.9f);  // some landed, not all
  const int shown = isCoin ? ShownCoins() : ShownGems();
  EXPECT_GT(shown, isCoin ? coins : gems);
  EXPECT_LT(shown, (isCoin ? coins : gems) + won);
  Run(3.0f);
  EXPECT_EQ(Room().Flying().FlyingCount(), 0u);
  EXPECT_EQ(ShownCoins(), Rec().coinCount());
  EXPECT_EQ(ShownGems(), Rec().gemCount());
  EXPECT_EQ(Rec().coinCount() + Rec().gemCount(), coins + gems + won);
}

TEST_F(TreasurePageTest, WithTheKeysSpentTheRewardFollowsAndNoThanksFadesInLater) {
  Enter();
  Run(kShowUp);
  Open(0, 2);
  Chest(2).btn->onClick.Invoke();
  EXPECT_EQ(Rec().keyCount(), 0);
  // A chest with no key left does nothing.
  Chest(3).btn->onClick.Invoke();
  EXPECT_FALSE(Chest(3).isOpened);
  Run(0.25f);
  EXPECT_FALSE(Up(Room().rewardBtn));
  Run(0.1f);
  EXPECT_TRUE(Up(Room().rewardBtn)) << "0.3 s after the last key";
  EXPECT_FALSE(Up(Room().noThanksBtn));
  Run(1.7f);
  ASSERT_TRUE(Up(Room().noThanksBtn)) << "2 s after the last key";
  EXPECT_LT(Room().noThanksLabel->Color().a, 0.5f) << "fading in";
  Run(0.4f);
  EXPECT_FLOAT_EQ(Room().noThanksLabel->Color().a, 1.0f);
  EXPECT_TRUE(Up(Room().rewardBtn));
}

TEST_F(TreasurePageTest, AGrantedVideoGivesThreeKeysAgainARefusedOneOnlyLandsTheIcons) {
  Enter();
  Run(kShowUp);
  Open(0, 3);
  Run(0.3f);
  // Refused: the icons still flying land, the buttons and keys stay.
  ASSERT_TRUE(Up(Room().rewardBtn));
  ASSERT_GT(Room().Flying().FlyingCount(), 0u);
  Room().OnRewardVideoClosed(false);
  EXPECT_EQ(Room().Flying().FlyingCount(), 0u);
  EXPECT_EQ(ShownCoins(), Rec().coinCount());
  EXPECT_TRUE(Up(Room().rewardBtn));
  EXPECT_EQ(Rec().keyCount(), 0);
  Run(1.8f);
  EXPECT_TRUE(Up(Room().noThanksBtn)) << "the no-thanks wait goes on";
  // Granted: three keys, shown one after another; the buttons go.
  Room().OnRewardPress();
  EXPECT_EQ(Rec().keyCount(), 3);
  EXPECT_EQ(MyPrefs::GetInt("KeyCount", -1), 3);
  EXPECT_FALSE(Up(Room().rewardBtn) || Up(Room().noThanksBtn));
  EXPECT_TRUE(Room().isPlayingKeyAnim);
  Chest(3).btn->onClick.Invoke();
  EXPECT_FALSE(Chest(3).isOpened) << "not while the keys show up";
  Run(0.7f);
  EXPECT_FALSE(Room().isPlayingKeyAnim);
  EXPECT_EQ(Rec().lastTreasureGetKeysLevelIdx, level_);
  Run(3.0f);
  EXPECT_FALSE(Up(Room().noThanksBtn)) << "the no-thanks wait stopped";
}

TEST_F(TreasurePageTest, ThePrizeChestUnlocksTheSkinAtOnceAndShowsItOnTheUnlockPage) {
  Enter();
  Run(kShowUp);
  Open(0, 3);
  Room().OnRewardPress();
  Run(0.7f);
  Open(3, 2);
  EXPECT_FALSE(Rec().IsUnlockRescuerSkin(12));
  Chest(5).btn->onClick.Invoke();  // the sixth chest opened
  EXPECT_EQ(Chest(5).PrizeType(), "rescuer");
  EXPECT_TRUE(Rec().IsUnlockRescuerSkin(12));
  EXPECT_EQ(Rec().rescuerSkin, 12);
  EXPECT_EQ(MyPrefs::GetInt("RescuerSkin", -1), 12) << "saved as it is won";
  EXPECT_EQ(G::team->currSkinIdx, 12);
  Run(1.1f);
  EXPECT_FALSE(Ui().IsUnlockPageShown());
  Run(0.2f);
  ASSERT_TRUE(Ui().IsUnlockPageShown());
  EXPECT_EQ(Ui().unlockPage->rescuerSkinIdx, 12);
  EXPECT_EQ(Room().Flying().FlyingCount(), 0u) << "the icons landed with it";
  for (int i = 0; i < 6; ++i) EXPECT_NE(Chest(i).PrizeType() == "rescuer", i != 5) << i;
}

TEST_F(TreasurePageTest, WithEveryPrizeOwnedAllNineChestsHoldMoneyThenOnlyNextRemains) {
  Enter();
  // The prizes owned, the room opened again.
  Room().Hide();
  for (const SkinPair& p : SkinData::DefaultBigPrizeOrder())
    p.type == SkinType::Rescuer ? Rec().UnlockRescuerSkin(p.idx) : Rec().UnlockHeliSkin(p.idx);
  Rec().FillGameKeys();
  Ui().ShowTreasurePage();
  EXPECT_FALSE(Room().hasBigPrize);
  EXPECT_FALSE(Room().bigPrizePanel->ActiveSelf());
  Run(kShowUp);
  for (int round = 0; round < 3; ++round) {
    Open(round * 3, 3);
    if (round < 2) {
      Room().OnRewardVideoClosed(true);
      Run(0.7f);
    }
  }
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(Chest(i).PrizeType() == "coin" || Chest(i).PrizeType() == "gem") << i;
  }
  EXPECT_TRUE(Up(Room().nextBtn));
  EXPECT_FALSE(Room().keyPanel->ActiveSelf());
  Run(2.5f);
  EXPECT_FALSE(Up(Room().rewardBtn) || Up(Room().noThanksBtn)) << "after the ninth chest only next";
  // Next twice leaves once.
  Room().nextBtn->onClick.Invoke();
  Room().nextBtn->onClick.Invoke();
  Run(0.5f);
  EXPECT_EQ(G::Flow()->LevelFacts().levelIdx, level_ + 1);
  EXPECT_FALSE(Room().Shown());
  EXPECT_EQ(Rec().keyCount(), 0);
}

// Leaving with icons in the air lands each once: the counters end at what the
// record holds, never above it.
TEST_F(TreasurePageTest, LeavingWhileIconsFlyCreditsEachOnce) {
  Enter();
  Run(kShowUp);
  Open(0, 3);
  Run(2.0f);
  ASSERT_TRUE(Up(Room().noThanksBtn));
  ASSERT_GT(Room().Flying().FlyingCount(), 0u) << "the last chest's icons are in the air";
  Room().noThanksBtn->onClick.Invoke();
  Room().noThanksBtn->onClick.Invoke();
  Run(3.0f);
  EXPECT_EQ(G::Flow()->LevelFacts().levelIdx, level_ + 1);
  EXPECT_EQ(ShownCoins(), Rec().coinCount());
  EXPECT_EQ(ShownGems(), Rec().gemCount());
  EXPECT_EQ(Rec().lastTreasureNoThanksLevelIdx, level_);
  int noThanks = 0;
  const std::string padded = std::string(level_ < 10 ? "00" : level_ < 100 ? "0" : "") + std::to_string(level_);
  const std::string event = "Treasure_No:" + padded;
  for (const std::string& line : game->Services().Recent()) noThanks += line.find(event) != std::string::npos;
  EXPECT_EQ(noThanks, 1) << "pressed twice, sent once";
}

TEST_F(TreasurePageTest, LeftIdleTheFingerPointsAtTheMiddleChest) {
  Enter();
  Run(kShowUp + 4.8f);
  EXPECT_FALSE(Chest(4).FingerOn());
  Run(0.3f);
  EXPECT_TRUE(Chest(4).FingerOn());
  Chest(0).btn->onClick.Invoke();
  EXPECT_FALSE(Chest(4).FingerOn()) << "a chest opened hides the hint";
}

// On a phone the keys come from a rewarded video; an answer arriving after
// the room was left grants nothing.
TEST_F(TreasurePageTest, OnAPhoneTheVideoAnswersAndALateAnswerGrantsNothing) {
  Enter(true);
  Run(kShowUp);
  Open(0, 3);
  Run(0.5f);
  ASSERT_TRUE(AdManager::IsRewardedVideoReady());
  Room().OnRewardPress();
  EXPECT_EQ(Rec().keyCount(), 0) << "the video is showing";
  Run(3.0f);
  EXPECT_EQ(Rec().keyCount(), 3) << "the stand-in's video granted the keys";
  Open(3, 3);
  Run(2.5f);
  Room().OnRewardPress();
  Room().OnNoThanksPress();
  Run(3.0f);
  EXPECT_EQ(Rec().keyCount(), 0);
  EXPECT_EQ(G::Flow()->LevelFacts().levelIdx, level_ + 1);
}

}  // namespace
}  // namespace ri
