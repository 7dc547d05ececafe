/*
 * Checks the help sign by showing it on a UI canvas and stepping a simulated world by frames or
 * seconds. The fixture wires the camera, the UI layer, the paint module and the level together
 * before each test, because the sign depends on all of them: painting or elapsed time sends it
 * away, the camera moves it on screen, and the level's end removes it. Tests then read the sign's
 * own state, or an ObjRef once the sign may be gone.
 */
#include "app/LevelScene.h"
#include <gtest/gtest.h>

#include "ActorsTestSupport.h"
#include "actors/HelpMeSign.h"
#include "actors/HelpMeUI.h"
#include "platform/anim/Animator.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/ui/Canvas.h"
#include "navigation/PaintModule.h"

namespace ri {
namespace {

using test::ActorScene;

TEST(HelpMeSignDir, ShowsOneVariantPerQuadrant) {
  struct Case {
    float h, v;
    int variant;
  };
  // Zero counts as positive on both axes: (0, 0) gives 0, (0, -1) gives 1 and (-1, 0) gives 2, so
  // only a strictly negative value changes the quadrant.
  for (const Case& c : {Case{1, 1, 0}, Case{0, 0, 0}, Case{0, -1, 1}, Case{2, -0.5f, 1}, Case{-1, 0, 2},
                        Case{-1, 3, 2}, Case{-1, -1, 3}})
    EXPECT_EQ(HelpMeSign::VariantOf(c.h, c.v), c.variant) << c.h << ", " << c.v;
}

// A UI canvas with the help-sign layer, the game camera and a painting
// module registered as G.paint.
struct SignScene : ActorScene {
  HelpMeUI* ui = nullptr;
  PaintModule* paint = nullptr;
  GameObject* cam = nullptr;
  void SetUp() override {
    ActorScene::SetUp();
    w.System<RenderSystem>().SetScreenSize(540, 960);
    cam = w.CreateObject("Main Camera");
    // Pitched 60 degrees down from height 38, the view's centre meets the ground about 38 / tan 60
    // = 21.9 units ahead, close to the world's origin.
    cam->SetPositionAndRotation({0, 38, -22}, EulerToQuat({60, 0, 0}));
    cam->AddComponent<SceneCamera>()->camera.fieldOfView = 45;
    Canvas* canvas = CreateCanvas(w, "UICanvas");
    canvas->SetScreenSize({540, 960});
    ui = CreateHelpMeUI(w, &canvas->Object());
    paint = w.CreateObject("PaintModule")->AddComponent<PaintModule>();
    ComposeLevelScene({.paint = paint, .level = level});
    Frames(1);
  }
  HelpMeSign* Show(float dirH = 1, float dirV = -1) { return ui->ShowHelpSign({86, -217}, dirH, dirV); }
};

TEST_F(SignScene, ShowsTheVariantOfItsDirection) {
  HelpMeSign* s = Show(0, -1);
  ASSERT_NE(s, nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s->childs[size_t(i)]->ActiveSelf(), i == 1) << i;
  EXPECT_EQ(ui->lastHelpMeSign.Get(), s);
  EXPECT_EQ(s->Object().SiblingIndex(), 0);
}

TEST_F(SignScene, LeavesAtTheFirstPaintedFrame) {
  HelpMeSign* s = Show();
  Frames(3);
  EXPECT_FALSE(s->isOut);
  paint->OnPaintStart();  // the painting's first changed cells
  Frames(1);
  EXPECT_TRUE(s->isOut);
  // The clock is still short of kShowTime, so the painting and not the timeout sent the sign away.
  EXPECT_GT(w.GetClock().time, 0.0);
  EXPECT_LT(w.GetClock().time, HelpMeSign::kShowTime);
  ObjRef ref = &s->Object();
  Seconds(HelpMeSign::kLeaveTime + 0.1f);
  EXPECT_TRUE(ref.IsNone());  // removed 2 s after leaving
}

TEST_F(SignScene, LeavesAfterItsShowTimeWithoutPainting) {
  HelpMeSign* s = Show();
  Seconds(HelpMeSign::kShowTime - 0.05f);
  EXPECT_FALSE(s->isOut);
  Seconds(0.1f);
  EXPECT_TRUE(s->isOut);
  ObjRef ref = &s->Object();
  // About 0.05 s of the leave time has already passed, so this stops roughly 0.15 s before the
  // removal and the next wait ends as far after it.
  Seconds(HelpMeSign::kLeaveTime - 0.2f);
  EXPECT_FALSE(ref.IsNone());
  Seconds(0.3f);
  EXPECT_TRUE(ref.IsNone());
}

TEST_F(SignScene, StaysOverItsSpotOfTheIslandWhileTheCameraMoves) {
  HelpMeSign* s = Show();
  Frames(1);
  const Vec3 spot = s->targetWorldPos;
  EXPECT_NEAR(spot.y, 0.0f, 1e-4f);
  const Vec3 before = s->Object().LocalPosition();
  EXPECT_NEAR(before.x, 86.0f, 0.5f);
  EXPECT_NEAR(before.y, -217.0f, 0.5f);
  cam->SetPosition(cam->Position() + Vec3(4, 0, 0));  // the camera pans right
  Frames(1);
  EXPECT_LT(s->Object().LocalPosition().x, before.x - 50.0f);  // the sign moves left on screen
  EXPECT_EQ(s->targetWorldPos, spot);
}

TEST_F(SignScene, ClearRemovesTheSignsAndTheLevelsEndTakesThemAlong) {
  HelpMeSign* a = Show();
  ObjRef ra = &a->Object();
  ui->Clear();
  Frames(1);
  EXPECT_TRUE(ra.IsNone());
  EXPECT_TRUE(ui->signs.empty());
  ObjRef rb = &Show()->Object();
  // Only the level's object is destroyed here; the sign has to follow without another Clear.
  w.Destroy(&level->Object());
  Frames(2);
  EXPECT_TRUE(rb.IsNone());
}

}  // namespace
}  // namespace ri
