/*
 * Runs a helicopter copied from its template through its skins, its idle and take-off animation
 * and its saved record. HeliScene makes a new copy for each test, and the flight test watches the
 * moving frame from a camera built like the game's. That camera is fixed before take-off, so the
 * frame leaves the screen by its own flight.
 */
#include <gtest/gtest.h>

#include "ActorsTestSupport.h"
#include "actors/ActorModels.h"
#include "actors/Helicopter.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"

namespace ri {
namespace {

using test::ActorScene;

// The game camera over a point: 60 degrees down, offset (0, 38, -22).
Camera GameCameraOver(const Vec3& p) {
  Camera c;
  c.SetScreenSize(540, 960);
  c.fieldOfView = 45;
  c.rotation = EulerToQuat({60, 0, 0});
  c.position = p + Vec3(0, 38, -22);
  return c;
}

// A point behind the camera can still project inside the screen rectangle, so the depth must be
// positive too.
bool OnScreen(const Camera& c, const Vec3& p) {
  const Vec3 s = c.WorldToScreen(p);
  return s.z > 0 && s.x >= 0 && s.x <= float(c.ScreenWidth()) && s.y >= 0 && s.y <= float(c.ScreenHeight());
}

struct HeliScene : ActorScene {
  Helicopter* h = nullptr;
  void SetUp() override {
    ActorScene::SetUp();
    h = CopyOf<Helicopter>("helicopter", {3, 0, -4});
    ASSERT_NE(h, nullptr);
    Frames(1);
  }
  // Looked up on each call because SetSkin switches anim to another model; a stored pointer would
  // keep watching the old one.
  GameObject* Frame() const { return h->anim->Object().FindChild("frame"); }
};

TEST_F(HeliScene, ShowsOneOfItsEighteenModels) {
  for (std::string_view name : Helicopter::kModelNames) EXPECT_NE(h->Object().FindChild(name), nullptr) << name;
  EXPECT_EQ(h->currSkinIdx, 0);  // the player's skin without a record
  h->SetSkin(11);
  EXPECT_EQ(test::ShownAmong(h->Object(), Helicopter::kModelNames), 1);
  EXPECT_EQ(&h->anim->Object(), h->Object().FindChild("Vehicle0301"));
  // A negative index falls back to skin 0.
  h->SetSkin(-3);
  EXPECT_EQ(h->currSkinIdx, 0);
}

TEST_F(HeliScene, IdleTurnsTheRotorOnTheGround) {
  GameObject* rotor = Frame()->FindChild("rotor");
  const Quat before = rotor->LocalRotation();
  Frames(5);
  EXPECT_GT(QuatAngle(before, rotor->LocalRotation()), 10.0f);
  EXPECT_EQ(Frame()->LocalPosition(), Vec3(0));
}

TEST_F(HeliScene, FlyTakesItOffScreenInGameTime) {
  for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
    SCOPED_TRACE(yaw);
    h->Object().SetRotation(AngleAxis(yaw, {0, 1, 0}));
    h->SetSkin(4);  // back to idle on the ground
    Frames(1);
    const Camera cam = GameCameraOver(h->Object().Position());
    ASSERT_TRUE(OnScreen(cam, Frame()->Position()));
    h->Fly();
    Seconds(0.5f);
    EXPECT_GT(Frame()->Position().y, 1.0f);  // lifting off
    EXPECT_TRUE(OnScreen(cam, Frame()->Position()));
    // With the half second above this adds up to exactly the flight time.
    Seconds(kHelicopterFlightTime - 0.5f);
    EXPECT_FALSE(OnScreen(cam, Frame()->Position()));
  }
}

TEST_F(HeliScene, SavesPositionAndYaw) {
  h->Object().SetRotation(AngleAxis(45, {0, 1, 0}));
  const JsonRecord saved = h->ToJson();
  const auto* j = std::get_if<HeliJson>(&saved);
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->pos.ToVec3(), Vec3(3, 0, -4));
  EXPECT_NEAR(j->eulY, 45.0f, 1e-3f);
  HeliJson in;
  in.pos = Vector3Ser(Vec3(1, 0, 1));
  in.eulY = 270;
  h->FromJson(in);
  EXPECT_NEAR(glm::distance(h->Object().Position(), Vec3(1, 0, 1)), 0.0f, 1e-5f);
  // Yaw 270 turns the +z forward to -x, since sin 270 is -1; the 45 set earlier must be gone.
  EXPECT_LT(h->Object().Forward().x, -0.999f);
}

}  // namespace
}  // namespace ri
