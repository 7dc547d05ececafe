// The skin shop, the skin button and the unlock page in a headless game.
#include <gtest/gtest.h>

#include "actors/RescueTeam.h"
#include "actors/ShowPiece.h"
#include "app/Game.h"
#include "core/G.h"
#include "core/Level.h"
#include "meta/RetryButton.h"
#include "meta/SkinButton.h"
#include "meta/SkinPage.h"
#include "meta/UIManager.h"
#include "meta/UnlockPage.h"
#include "meta/record/Record.h"
#include "platform/core/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/SwipeView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "services/AdManager.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Drives the real pages of a booted game by calling their press handlers and then letting frames
// pass, so that draws, growth and timers run as they do in play.
struct SkinShopTest : ::testing::Test {
  std::unique_ptr<Game> game;

  void Start(bool phone = false) {
    AppOptions o;
    o.headless = true;
    o.phone = phone;
    game = std::make_unique<Game>(o);
    ASSERT_TRUE(game->Boot());
    // Waits until the level has got past its delayed start, for at most 600 frames or ten seconds,
    // so a level that never starts cannot hang the test.
    for (int i = 0; i < 600 && !(G::level.Get() && !G::level->delayStart); ++i) game->Frame(kDt);
    ASSERT_TRUE(G::ui.Get() && Ui().skinPage && Ui().unlockPage);
    // The money is set after booting, over whatever the record holds: 10 gems pay for exactly one
    // first rescuer, and without coins no helicopter can be bought.
    Rec().gameGemCount = 10;
    Rec().gameCoinCount = 0;
  }
  void Run(float seconds) {
    for (int i = 0; i < int(seconds / kDt + 0.5f); ++i) game->Frame(kDt);
  }
  // These helpers look the objects up at every call, so they follow the current game when a test
  // calls Start again. They dereference without checking and are valid only after Start has
  // succeeded.
  UIManager& Ui() { return *G::ui.Get(); }
  Record& Rec() { return *G::record; }
  SkinPage& Shop() { return *Ui().skinPage.Get(); }
  SkinGridPage& Rescuers() { return *Shop().rescuerSkinPage.Get(); }
  SkinGridPage& Helis() { return *Shop().heliSkinPage.Get(); }
  UnlockPage& Unlock() { return *Ui().unlockPage.Get(); }
  // The device kind is a process-wide value, so it is put back to keep a phone test from changing
  // the next one.
  void TearDown() override {
    game.reset();
    Device::SetKind(PlatformKind::other);
    G::Reset();
  }
};

TEST_F(SkinShopTest, BuyingARescuerDrawsALockedSkinAndDressesTheTeam) {
  Start();
  Ui().ShowSkinPage();
  Run(kDt);
  ASSERT_TRUE(Shop().Shown());
  Rescuers().OnPurchasePress();
  EXPECT_TRUE(Rescuers().isUnlocking);
  Rescuers().OnPurchasePress();  // ignored while drawing
  // A draw lasts about 3.7 s, so 2 s lands in the middle of it and the 2 s further down carry it
  // past the end. The single skin counted before then is the one owned from the beginning.
  Run(2.0f);
  int lit = 0;
  for (const auto& it : Rescuers().skinItems) lit += it->IsHighlighted() ? 1 : 0;
  EXPECT_EQ(lit, 1) << "one item lit at a time";
  EXPECT_EQ(Rec().GetUnlockRescuerSkinCount(), 1) << "nothing unlocked mid-draw";
  Run(2.0f);
  EXPECT_FALSE(Rescuers().isUnlocking);
  ASSERT_EQ(Rec().GetUnlockRescuerSkinCount(), 2);
  const int won = Rec().rescuerSkin;
  // Skin 0 is already owned, so the winner must be one of the shop's locked skins, 1 to 8.
  EXPECT_GT(won, 0);
  EXPECT_LT(won, 9);
  EXPECT_EQ(Rec().gemCount(), 0);
  EXPECT_EQ(G::team->currSkinIdx, won) << "the team wears it at once";
  EXPECT_EQ(G::showPiece->rescuerSkinIdx, won);
  EXPECT_TRUE(Unlock().Shown());
  EXPECT_EQ(Unlock().currMode, UnlockPage::Mode::unlock);
  EXPECT_FALSE(Unlock().canDismiss) << "not during the growth";
  Unlock().OnPagePress();
  EXPECT_TRUE(Unlock().Shown());
  // The unlock page takes a press only once its growth is over; the earlier press was dropped, not
  // kept for later.
  Run(1.1f);
  Unlock().OnPagePress();
  EXPECT_FALSE(Unlock().Shown());
  EXPECT_TRUE(Shop().Shown()) << "back to the shop";

  // The next costs 20: with 0 gems the press does nothing.
  Rescuers().RefreshButtonState();
  EXPECT_FALSE(Rescuers().purchaseBtn->Interactable());
  Rescuers().OnPurchasePress();
  EXPECT_FALSE(Rescuers().isUnlocking);
}

// Paging to the helicopters swaps the purchase panel: it shrinks away, the
// panel changes 0.2 s after the page change and grows back in 0.2 s.
TEST_F(SkinShopTest, PagingSwapsThePurchasePanels) {
  Start();
  Ui().ShowSkinPage();
  Run(kDt);
  SwipeView& v = *Shop().swipeView.Get();
  EXPECT_TRUE(Shop().rescuePurchasePanel->ActiveSelf());
  // The pages are numbered from 0: rescuers, then a prize page, then the helicopters at 2, so two
  // swipes are needed.
  v.Swipe(1);
  Run(0.5f);
  EXPECT_EQ(Shop().CurrentPage(), 1);
  EXPECT_TRUE(Shop().keyPanel->ActiveSelf()) << "prize pages show the key row";
  v.Swipe(1);
  // At 0.1 s the container has already shrunk to nothing while the old page still counts as
  // current, so the panels are exchanged out of sight.
  Run(0.1f);
  EXPECT_EQ(Shop().CurrentPage(), 1) << "not before 0.2 s";
  EXPECT_FLOAT_EQ(Shop().purchaseBtnContainer->LocalScale().x, 0);
  Run(0.5f);
  EXPECT_EQ(Shop().CurrentPage(), 2);
  EXPECT_TRUE(Shop().heliPurchasePanel->ActiveSelf());
  EXPECT_FALSE(Shop().rescuePurchasePanel->ActiveSelf());
  EXPECT_TRUE(Shop().heliView->ActiveSelf());
  EXPECT_NEAR(Shop().purchaseBtnContainer->LocalScale().x, 1, 1e-4f);
}

// A click does one of three things: on a locked skin nothing, on an owned one it is put on and the
// shop stays open, and on the one already worn the shop closes.
TEST_F(SkinShopTest, ItemsChooseOwnedSkinsAndTheOneOnDisplayCloses) {
  Start();
  Rec().UnlockRescuerSkin(5);
  Ui().ShowSkinPage();
  Run(kDt);
  Rescuers().OnItemClick(3);  // locked
  EXPECT_EQ(Rec().rescuerSkin, 0);
  EXPECT_TRUE(Shop().Shown());
  Rescuers().OnItemClick(5);
  EXPECT_EQ(Rec().rescuerSkin, 5);
  EXPECT_EQ(G::team->currSkinIdx, 5);
  EXPECT_TRUE(Rescuers().ItemOf(5)->IsSelected());
  EXPECT_FALSE(Rescuers().ItemOf(0)->IsSelected());
  EXPECT_TRUE(Shop().Shown());
  Rescuers().OnItemClick(5);  // the one on display
  EXPECT_FALSE(Shop().Shown());
}

// Closing the page during either draw would end the draw half-way; it is
// ignored until the draw lands.
TEST_F(SkinShopTest, CloseWaitsForEitherDraw) {
  for (const bool heli : {false, true}) {
    SCOPED_TRACE(heli);
    Start();
    // With these 25 coins and the 10 gems from Start, either kind can be bought exactly once, so a
    // balance of 0 at the end shows a single payment.
    Rec().gameCoinCount = 25;
    Ui().ShowSkinPage();
    Run(kDt);
    SkinGridPage& page = heli ? Helis() : Rescuers();
    page.OnPurchasePress();
    // One second is well inside the draw, so the close press that follows must be ignored; the
    // later 3.5 s take it past its end.
    Run(1.0f);
    Shop().OnClosePress();
    Run(kDt);
    EXPECT_TRUE(Shop().Shown());
    EXPECT_TRUE(Shop().mask->ActiveSelf());
    Run(3.5f);
    EXPECT_FALSE(page.isUnlocking);
    EXPECT_EQ(heli ? Rec().GetUnlockHeliSkinCount() : Rec().GetUnlockRescuerSkinCount(), 2);
    EXPECT_EQ(heli ? Rec().coinCount() : Rec().gemCount(), 0) << "paid once";
    // Hide closes the unlock page directly, without waiting until it accepts a press, so that the
    // next close press is tried on the shop alone.
    Unlock().Hide();
    Shop().OnClosePress();
    EXPECT_FALSE(Shop().Shown());
    EXPECT_FALSE(Ui().retryBtn->Shown()) << "money spent: no replaying the level for it";
  }
}

TEST_F(SkinShopTest, TheFreeButtonNeedsAVideoOnAPhoneAndStartsTheClock) {
  Start(true);
  Ui().ShowSkinPage();
  Run(kDt);
  ASSERT_TRUE(Rescuers().freeBtn->Object().ActiveSelf()) << "never used: available";
  // Let the stand-in's rewarded video load, then take it; it answers itself.
  for (int i = 0; i < 300 && !AdManager::IsRewardedVideoReady(); ++i) Run(kDt);
  ASSERT_TRUE(AdManager::IsRewardedVideoReady());
  // The page gets a frame to notice that the video is ready before its button is read.
  Run(kDt);
  EXPECT_TRUE(Rescuers().freeBtn->Interactable());
  Rescuers().OnFreePress();
  Run(3.0f);  // the video answers, then the draw
  Run(4.0f);
  EXPECT_EQ(Rec().GetUnlockRescuerSkinCount(), 2);
  EXPECT_EQ(Rec().gemCount(), 10) << "free";
  Run(kDt);
  EXPECT_FALSE(Rescuers().freeBtn->Object().ActiveSelf());
  EXPECT_TRUE(Rescuers().timerBtn->ActiveSelf());
  // The wait is one hour and less than a minute of it has gone, so only the minutes are compared;
  // the seconds depend on the moment of reading.
  EXPECT_EQ(Rescuers().timerLabel->Text().substr(0, 3), "59:");
}

TEST_F(SkinShopTest, TheSaleLeftAloneTakesTheOfferAndMovesOn) {
  Start();
  // The level is noted before the offer so that the step to the next one can be measured at the
  // end.
  const int level = G::Flow()->LevelFacts().levelIdx;
  ASSERT_TRUE(Ui().OfferSale(3));
  EXPECT_FALSE(Ui().OfferSale(4)) << "not a sale level";
  UnlockPage& u = Unlock();
  EXPECT_EQ(u.sellLockedItem.index, 1) << "rescuer skin 1 first";
  EXPECT_FALSE(u.noThanksBtn->Object().ActiveSelf());
  // The refusal button comes up only after a delay: it is hidden at first and there by 2.1 s. With
  // the next 5 s the total is 7.1 s, just past the 7 s at which the offer is taken.
  Run(2.1f);
  EXPECT_TRUE(u.noThanksBtn->Object().ActiveSelf());
  Run(5.0f);  // 7 s: get pressed on the player's behalf (desktop: granted)
  EXPECT_EQ(u.currMode, UnlockPage::Mode::unlock);
  EXPECT_TRUE(Rec().IsUnlockRescuerSkin(1));
  EXPECT_EQ(G::team->currSkinIdx, 1);
  // The unlock page that follows has a wait of its own, and when nobody presses it closes and
  // starts the next level.
  Run(7.2f);
  EXPECT_EQ(G::Flow()->LevelFacts().levelIdx, level + 1) << "moved on by itself";
  EXPECT_FALSE(u.Shown());
}

// A video answer arriving after its offer was closed grants nothing.
TEST_F(SkinShopTest, AVideoAnswerForAClosedOfferGrantsNothing) {
  Start(true);
  for (int i = 0; i < 300 && !AdManager::IsRewardedVideoReady(); ++i) Run(kDt);
  ASSERT_TRUE(Ui().OfferSale(3));
  UnlockPage& u = Unlock();
  u.OnGetClick();  // the video shows; it answers by itself after a while
  u.OnGetClick();  // once per offer
  // The offer is closed while the video is still running, so the answer comes during the 3 s below
  // and finds no offer to fulfil.
  u.Hide();
  Run(3.0f);
  EXPECT_FALSE(Rec().IsUnlockRescuerSkin(1));
  EXPECT_FALSE(u.Shown());
}

TEST_F(SkinShopTest, TheSkinButtonShowsWithAReasonAndItsBadge) {
  Start();
  SkinButton& b = *Ui().skinBtn.Get();
  Rec().gameGemCount = 0;
  // Marking both free unlocks as just used leaves money as the only thing that can light the
  // badge. The first rescuer costs 10 gems, so 3 are too few and 10 are enough.
  Rec().freeRescurerTime = Rec().freeHeliTime = UtcClock::Now();
  b.Show(true, true);
  EXPECT_FALSE(b.BadgeShown());
  Rec().gameGemCount = 3;
  b.Show(true, true);
  EXPECT_TRUE(Rec().hasOpenSkin);
  EXPECT_FALSE(b.BadgeShown()) << "3 gems open the shop but buy nothing";
  EXPECT_FLOAT_EQ(UIRect::Of(&b.Object())->AnchoredPosition().x, SkinButton::kShownX);
  Rec().gameGemCount = 10;
  // Refresh alone brings the badge up to date; the button need not be shown again after the money
  // changes.
  b.Refresh();
  EXPECT_TRUE(b.BadgeShown());
  EXPECT_TRUE(b.FaceShown());
  b.Show(false, true);
  // No frame runs between Show and this check, so with true as its second argument the button has
  // to be in its final place at once.
  EXPECT_FLOAT_EQ(UIRect::Of(&b.Object())->AnchoredPosition().x, SkinButton::kHiddenX);
  EXPECT_FALSE(b.FaceShown()) << "out of sight it catches no strokes along the edge";
}

}  // namespace
}  // namespace ri
