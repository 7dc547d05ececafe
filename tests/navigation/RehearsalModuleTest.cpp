// The opening of a level through the headless game, from the cover page on:
// an ordinary level framed whole with its help sign, a long stage's hold and
// flight from the sufferer's end to the team's end, the click that skips it,
// a retry that starts over the team's end, and the camera's way back.
#include <gtest/gtest.h>

#include "ProcessStatics.h"

#include <algorithm>

#include "actors/HelpMeUI.h"
#include "core/G.h"
#include "app/Game.h"
#include "core/Level.h"
#include "level/LevelMaker.h"
#include "meta/UIManager.h"
#include "navigation/CameraFollower.h"
#include "navigation/RehearsalModule.h"
#include "platform/core/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Tween.h"
#include "terrain/FarmGroup.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kLongStage = 23;  // the built-in long stage: 16 x 48

using Pattern = CameraFollower::Pattern;
using NavMode = RehearsalModule::NavMode;

void ExpectVec(const Vec3& got, const Vec3& want, float eps = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

// A headless game on built-in level `levelIdx`, its cover page still up.
struct Opening : ::testing::Test {
  std::unique_ptr<Game> game;

  void Boot(int levelIdx, bool phone = false) {
    AppOptions o;
    o.headless = true;
    o.keepCover = true;
    o.level = levelIdx;
    o.phone = phone;
    game = std::make_unique<Game>(o);
    ASSERT_TRUE(game->Boot());
    for (int i = 0; i < 600 && !game->LevelBuilt(); ++i) game->Frame(kDt);
    ASSERT_TRUE(game->LevelBuilt());
    ASSERT_TRUE(Cam() && Rehearsal() && G::level && G::ui);
  }
  void TearDown() override {
    game.reset();
    test::ResetProcessStatics();
  }

  CameraFollower* Cam() const { return G::camera.Get(); }
  RehearsalModule* Rehearsal() const { return G::rehearsal.Get(); }
  Level* Flow() const { return G::level.Get(); }
  Vec3 Look() const { return Cam()->Object().Position() - Cam()->offset * Cam()->offsetScale; }
  size_t LiveSigns() const {
    const HelpMeUI* h = G::ui->helpMeUI ? G::ui->helpMeUI->GetComponent<HelpMeUI>() : nullptr;
    if (!h) return 0;
    return size_t(std::count_if(h->signs.begin(), h->signs.end(), [](const ObjRef& r) { return r.Get(); }));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Frame(kDt);
  }
  // Frames until `done` (at most `limit`); -1 when it never holds.
  template <class F>
  int FramesUntil(F done, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      game->Frame(kDt);
      if (done()) return i;
    }
    return -1;
  }
  // A left click at the screen's centre, pressed and released over two frames.
  void Click() {
    game->Frame(kDt, [](InputState& in) { in.MouseButton(true, {270, 480}); });
    game->Frame(kDt, [](InputState& in) { in.MouseButton(false, {270, 480}); });
  }
  // Taps until the cover page takes it (it does once the loading screen is gone).
  void TapCover() {
    ASSERT_TRUE(G::ui->isCoverShow);
    for (int i = 0; i < 120 && G::ui->isCoverShow; ++i) Click();
    ASSERT_FALSE(G::ui->isCoverShow);
  }
};

TEST_F(Opening, OrdinaryLevelFramesTheWholeIslandThenShowsTheHelpSignOnTheFirstAttemptOnly) {
  Boot(1);
  const float width = Cam()->IslandWidth(), depth = Cam()->IslandDepth();
  ASSERT_GT(width, 0);
  // The look point below the island's middle, pulled back as the island's size asks.
  EXPECT_EQ(Cam()->pattern, Pattern::target_rescuer);
  EXPECT_FLOAT_EQ(Cam()->shiftValue, 0.0f);
  ExpectVec(Cam()->targetPos, {width * 0.5f, 0.0f, depth * 0.4f});
  EXPECT_FLOAT_EQ(Cam()->offsetScale, CameraFollower::OffsetScaleFor(width, depth, Rehearsal()->minOffsetScale));
  ExpectVec(Look(), Cam()->targetPos);
  // Nothing waits for the opening on an ordinary level.
  EXPECT_EQ(Flow()->state, LevelState::rescue);

  // The help sign waits for the cover page, then comes a frame later.
  Frames(30);
  EXPECT_EQ(LiveSigns(), 0u);
  EXPECT_TRUE(Rehearsal()->IsPlaying());
  TapCover();
  EXPECT_EQ(FramesUntil([&] { return LiveSigns() == 1; }, 5), 1);
  EXPECT_FALSE(Rehearsal()->IsPlaying());
  EXPECT_EQ(Rehearsal()->mode, NavMode::shortest);
  // The camera stands still during the rescue.
  const Vec3 still = Cam()->Object().Position();
  Frames(20);
  ExpectVec(Cam()->Object().Position(), still);

  // A retry: the old sign is cleared and no new one comes.
  Flow()->Retry();
  Frames(60);
  EXPECT_EQ(Flow()->retryCount, 1);
  EXPECT_EQ(LiveSigns(), 0u);
  EXPECT_EQ(Rehearsal()->mode, NavMode::shortest);
  ExpectVec(Look(), Cam()->targetPos);
}

TEST_F(Opening, EveryBuiltInLevelsHelpSignPointsJustOverItsSufferer) {
  for (int idx = 1; idx <= kLongStage; ++idx) {
    SCOPED_TRACE(testing::Message() << "level " << idx);
    Boot(idx);
    TapCover();
    ASSERT_EQ(FramesUntil([&] { return LiveSigns() == 1; }, 5), 1);
    const GameObject* sufferer = G::levelMaker->sufferer.Get();
    ASSERT_NE(sufferer, nullptr);
    // The arrow's tip (the sign's point) sits a little above the sufferer
    // as the opening's camera shows it.
    const Vec2 over = G::ui->WorldToUIPos(sufferer->Position());
    const Vec2 sign{Rehearsal()->helpMePos.x, Rehearsal()->helpMePos.y};
    EXPECT_NEAR(sign.x, over.x, 25.0f);
    EXPECT_GT(sign.y, over.y);
    EXPECT_LT(sign.y, over.y + 90.0f);
  }
}

TEST_F(Opening, WayBackGlidesFromTheIslandViewToTheRescuersInHalfASecondThenFollowsThem) {
  Boot(1);
  TapCover();
  Frames(5);
  LevelMaker* maker = G::levelMaker.Get();
  GameObject* r0 = maker->rescuer0.Get();
  GameObject* r1 = maker->rescuer1.Get();
  ASSERT_TRUE(r0 && r1);
  const Vec3 island = Cam()->targetPos;
  const Vec3 mid = (r0->Position() + r1->Position()) * 0.5f;
  Flow()->state = LevelState::back;
  Frames(15);  // a quarter of a second: half way
  ExpectVec(Look(), glm::mix(island, mid, 0.5f), 0.05f);
  Frames(15);
  ExpectVec(Look(), mid, 0.05f);
  // Then it follows them.
  r0->SetPosition(r0->Position() + Vec3(0, 0, 2));
  r1->SetPosition(r1->Position() + Vec3(0, 0, 2));
  Frames(1);
  ExpectVec(Look(), mid + Vec3(0, 0, 2), 0.05f);
}

TEST_F(Opening, LongStageHoldsOverTheSufferersEndThenFliesToTheTeamsEndAndHandsTheCameraToTheFinger) {
  Boot(kLongStage);
  CameraFollower* cam = Cam();
  const float depth = cam->IslandDepth();
  ASSERT_GE(depth, 40.0f);
  EXPECT_TRUE(Rehearsal()->doCamFollow);
  EXPECT_EQ(Flow()->mode, Level::Mode::longStage);
  // Nothing moves while the opening plays; the camera looks at the near end.
  EXPECT_EQ(Flow()->state, LevelState::opening);
  EXPECT_EQ(cam->pattern, Pattern::from_to);
  EXPECT_FLOAT_EQ(cam->offsetScale, 1.0f);
  EXPECT_FLOAT_EQ(cam->fromPos.x, CameraFollower::X_CENTER);
  EXPECT_FLOAT_EQ(cam->fromPos.z, CameraFollower::Y_BOTTOM_MARGIN);
  ExpectVec(cam->toPos, {CameraFollower::X_CENTER, G::levelMaker->rescuer0->Position().y,
                         depth - CameraFollower::Y_TOP_MARGIN});
  ExpectVec(Look(), cam->fromPos);
  Frames(60);
  EXPECT_EQ(LiveSigns(), 0u);
  EXPECT_FLOAT_EQ(cam->shiftValue, 0.0f);

  // The tap on the cover page, pressed and released within one frame,
  // starts the hold and does not skip it.
  for (int i = 0; i < 120 && G::ui->isCoverShow; ++i) {
    game->Frame(kDt, [](InputState& in) {
      in.MouseButton(true, {270, 480});
      in.MouseButton(false, {270, 480});
    });
  }
  ASSERT_FALSE(G::ui->isCoverShow);
  ASSERT_EQ(FramesUntil([&] { return LiveSigns() == 1; }, 5), 1);
  const int hold = FramesUntil([&] { return cam->shiftValue > 0.0f; });
  EXPECT_NEAR(hold, 90, 2) << "a 1.5 s hold";
  EXPECT_TRUE(Rehearsal()->IsFlying());
  // In-out sine: slow at both ends, half way at half time.
  Frames(44);
  EXPECT_NEAR(cam->shiftValue, 0.5f, 0.03f);
  const int rest = FramesUntil([&] { return cam->pattern == Pattern::finger; });
  EXPECT_NEAR(rest, 46, 2) << "a 1.5 s flight";
  EXPECT_FLOAT_EQ(cam->shiftValue, 1.0f);
  EXPECT_EQ(Flow()->state, LevelState::rescue);
  ExpectVec(cam->fingerObj0, cam->toPos);
  ExpectVec(cam->fingerObj1, cam->toPos);
  EXPECT_EQ(Rehearsal()->mode, NavMode::followFinger);
  Frames(1);
  ExpectVec(Look(), cam->toPos);
}

TEST_F(Opening, AClickAfterTheCoverSkipsTheLongStageHoldAndFlightExceptOnAPhone) {
  for (const bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    Boot(kLongStage, phone);
    if (phone) {
      G::ui->DismissCover();  // a phone's tap: the mouse is not the finger there
    } else {
      TapCover();
    }
    Frames(10);
    ASSERT_FLOAT_EQ(Cam()->shiftValue, 0.0f);
    Click();
    if (phone) {
      Frames(20);
      EXPECT_EQ(Cam()->pattern, Pattern::from_to);
      EXPECT_FALSE(Rehearsal()->doSkip);
      continue;
    }
    // The flight completes at once; 0.1 s later the finger has the camera.
    EXPECT_FLOAT_EQ(Cam()->shiftValue, 1.0f);
    const int settle = FramesUntil([&] { return Cam()->pattern == Pattern::finger; }, 30);
    EXPECT_GE(settle, 4);
    EXPECT_LE(settle, 7);
    EXPECT_EQ(Flow()->state, LevelState::rescue);
    EXPECT_EQ(Rehearsal()->mode, NavMode::followFinger);
  }
}

TEST_F(Opening, ARetriedLongStageStartsOverTheTeamsEndWithNoHelpSignAndNoFlight) {
  Boot(kLongStage);
  TapCover();
  ASSERT_GT(FramesUntil([&] { return !Rehearsal()->IsPlaying(); }), 0);
  const Vec3 teamEnd = Cam()->toPos;
  // The finger moved the camera down the island before the loss.
  Cam()->fingerObj0 = Cam()->fingerObj1 = {CameraFollower::X_CENTER, 0.0f, 15.0f};
  Frames(3);

  Flow()->Retry();
  EXPECT_EQ(Flow()->retryCount, 1);
  EXPECT_EQ(Cam()->pattern, Pattern::finger);
  EXPECT_EQ(Flow()->state, LevelState::rescue);
  EXPECT_FALSE(Rehearsal()->IsFlying());
  EXPECT_FALSE(Rehearsal()->IsPlaying());
  ExpectVec(Cam()->toPos, teamEnd);
  ExpectVec(Cam()->fingerObj0, teamEnd);
  EXPECT_EQ(Rehearsal()->mode, NavMode::followFinger);
  Frames(120);
  EXPECT_EQ(LiveSigns(), 0u);
  EXPECT_EQ(Cam()->pattern, Pattern::finger);
  ExpectVec(Look(), teamEnd);
}

TEST_F(Opening, LongStageWayBackLeavesTheFingerAndFollowsTheTeamAtOnce) {
  Boot(kLongStage);
  TapCover();
  ASSERT_GT(FramesUntil([&] { return !Rehearsal()->IsPlaying(); }), 0);
  FarmGroup* island = Flow()->farmGroup.Get();
  ASSERT_TRUE(island && island->fakePlane.Get());
  const Vec3 finger = Cam()->fingerObj0;
  Flow()->OnReachSuffer();
  Flow()->PickUpSufferer();
  ASSERT_GT(FramesUntil([&] { return Flow()->state == LevelState::back; }, 10), 0);
  EXPECT_EQ(Cam()->pattern, Pattern::finger_target_rescuer);
  ExpectVec(Cam()->targetPos, finger, 0.05f);
  EXPECT_TRUE(island->fakePlane->ActiveSelf());
  Frames(1);
  const GameObject* r0 = G::levelMaker->rescuer0.Get();
  const GameObject* r1 = G::levelMaker->rescuer1.Get();
  ExpectVec(Look(), (r0->Position() + r1->Position()) * 0.5f, 0.05f);
}

}  // namespace
}  // namespace ri
