// The game camera's look patterns, its pull-back on tall screens and for big
// islands, and the finger point's limits and ease, on a bare camera object
// over an island of a given size.
#include <gtest/gtest.h>

#include "core/G.h"
#include "navigation/CameraFollower.h"
#include "navigation/CameraSettings.h"
#include "platform/core/Log.h"
#include "platform/data/JsonRead.h"
#include "platform/render/Camera.h"
#include "platform/components/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "terrain/FarmGroup.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

void ExpectVec(const Vec3& got, const Vec3& want, float eps = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

struct CameraScene {
  World w;
  FarmGroup* island = nullptr;
  CameraFollower* cam = nullptr;
  GameObject* rescuer0 = nullptr;
  GameObject* rescuer1 = nullptr;

  // An island of quadNumX x quadNumY blocks of `quadScale` units.
  CameraScene(int quadNumX, int quadNumY, float quadScale) {
    w.System<RenderSystem>().SetScreenSize(1080, 1920);
    w.BeginBatch();
    island = w.CreateObject("FarmGroup")->AddComponent<FarmGroup>();
    island->quadNumX = quadNumX;
    island->quadNumY = quadNumY;
    island->quadScale = quadScale;
    cam = w.CreateObject("Main Camera")->AddComponent<CameraFollower>();
    cam->farmGroup = island;
    rescuer0 = w.CreateObject("rescuer0");
    rescuer1 = w.CreateObject("rescuer1");
    w.EndBatch();
    w.RunFrame(kDt);
  }
  Vec3 Look() const { return cam->Object().Position() - cam->offset * cam->offsetScale; }
};

TEST(CameraFollower, ScreenRatioPullsBackOnTallScreensAndComesCloserOnWideOnesDownToItsFloor) {
  struct Case {
    int width, height;
    float floor, ratio;
  } cases[] = {
      {1080, 1920, 1.0f, 1.0f}, {1080, 2340, 1.0f, 0.5625f * 2340.0f / 1080.0f}, {1080, 1080, 1.0f, 1.0f},
      {1920, 1080, 1.0f, 1.0f}, {540, 960, 1.0f, 1.0f},   {0, 0, 1.0f, 1.0f},
      // With a floor of 0.7: 9:16 and taller screens are as before...
      {540, 960, 0.7f, 1.0f}, {720, 1600, 0.7f, 0.5625f * 1600.0f / 720.0f},
      // ...a 3:4 one comes as close as its width lets the framed width fit...
      {768, 1024, 0.7f, 0.75f},
      // ...and square and landscape ones stop at the floor.
      {480, 480, 0.7f, 0.7f}, {1280, 720, 0.7f, 0.7f}, {2560, 1440, 0.7f, 0.7f},
      // A floor outside (0, 1] counts as its nearest end.
      {1280, 720, 0.0f, 0.5625f * 720.0f / 1280.0f}, {1280, 720, 3.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " floor " << c.floor);
    EXPECT_NEAR(CameraFollower::ScreenRatio(c.width, c.height, c.floor), c.ratio, 1e-5f);
  }
  EXPECT_NEAR(CameraFollower::ScreenRatio(1080, 2340), 1.22f, 0.005f);

  // The camera stands at the look point plus the offset times the ratio.
  CameraScene s(20, 36, 0.8f);
  s.cam->pattern = CameraFollower::Pattern::targetOnly;
  s.cam->targetPos = {8.0f, 0.0f, 11.52f};
  s.w.System<RenderSystem>().SetScreenSize(1080, 2340);
  s.cam->RefreshCamPos(-1.0f);
  ExpectVec(s.cam->Object().Position(), s.cam->targetPos + s.cam->offset * (0.5625f * 2340.0f / 1080.0f));
  // A custom ratio of 2 doubles the offset whatever the screen.
  s.cam->RefreshCamPos(2.0f);
  ExpectVec(s.cam->Object().Position(), s.cam->targetPos + s.cam->offset * 2.0f);
  s.w.System<RenderSystem>().SetScreenSize(1080, 1920);
  s.cam->RefreshCamPos(2.0f);
  ExpectVec(s.cam->Object().Position(), s.cam->targetPos + s.cam->offset * 2.0f);

  // With a shift the pulled-back camera also looks towards the far side,
  // by the shift times the ratio above 1 times the offset scale; at ratio 1
  // and below nothing moves.
  s.cam->tallLookShift = 10.0f;
  s.cam->offsetScale = 1.5f;
  s.cam->RefreshCamPos(1.2f);
  ExpectVec(s.cam->Object().Position(), s.cam->targetPos + Vec3(0, 0, 10.0f * 1.5f * 0.2f) + s.cam->offset * 1.8f);
  s.cam->RefreshCamPos(0.8f);
  ExpectVec(s.cam->Object().Position(), s.cam->targetPos + s.cam->offset * 1.2f);
}

// The island's box on screen (fractions of the screen, 0 at the top) as the
// game frames an ordinary island with its own camera data: the look point
// 0.4 of the way up the island, the offset scale from its size.
struct ScreenBox {
  float left, right, top, bottom;
};
ScreenBox FramedIsland(float width, float depth, int screenW, int screenH) {
  const CameraSettings settings = LoadCameraSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Camera.json");
  World w;
  w.System<RenderSystem>().SetScreenSize(screenW, screenH);
  auto* f = w.CreateObject("Main Camera")->AddComponent<CameraFollower>();
  f->offset = settings.offset;
  f->minScreenRatio = settings.minScreenRatio;
  f->tallLookShift = settings.tallLookShift;
  f->pattern = CameraFollower::Pattern::targetOnly;
  f->targetPos = {width * 0.5f, 0.0f, depth * 0.4f};
  f->offsetScale = CameraFollower::OffsetScaleFor(width, depth, settings.minOffsetScale);
  f->RefreshCamPos(-1.0f);
  Camera cam;
  cam.position = f->Object().Position();
  cam.rotation = EulerToQuat({60, 0, 0});  // the level camera's pitch and field of view
  cam.fieldOfView = 45;
  cam.SetScreenSize(screenW, screenH);
  ScreenBox b{1e9f, -1e9f, 1e9f, -1e9f};
  for (const Vec3 c : {Vec3(0, 0, 0), Vec3(width, 0, 0), Vec3(0, 0, depth), Vec3(width, 0, depth)}) {
    const glm::vec3 p = cam.WorldToScreen(c);
    const float x = p.x / float(screenW), y = 1.0f - p.y / float(screenH);
    b = {std::min(b.left, x), std::max(b.right, x), std::min(b.top, y), std::max(b.bottom, y)};
  }
  return b;
}

// A wide window brings the camera closer, so the island fills most of the
// height it has (it filled about half); a very tall one moves the island
// down from under the top bar; 9:16 frames it as it always did.
TEST(CameraFollower, WideScreensFillTheirHeightWithTheIslandAndTallOnesKeepItClearOfTheTop) {
  struct Case {
    int w, h;
    float minHeight, minTop, maxBottom;
  } const cases[] = {
      {540, 960, 0.5f, 0.2f, 0.85f},    {1080, 1920, 0.5f, 0.2f, 0.85f},
      {1280, 720, 0.7f, 0.05f, 0.95f},  {960, 540, 0.7f, 0.05f, 0.95f}, {2560, 1080, 0.7f, 0.05f, 0.95f},
      {480, 480, 0.65f, 0.05f, 0.95f},  {720, 1600, 0.4f, 0.28f, 0.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const ScreenBox b = FramedIsland(12.8f, 19.2f, c.w, c.h);
    EXPECT_GE(b.left, 0.0f);
    EXPECT_LE(b.right, 1.0f);
    EXPECT_GE(b.bottom - b.top, c.minHeight);
    EXPECT_GE(b.top, c.minTop);
    EXPECT_LE(b.bottom, c.maxBottom);
  }
}

TEST(CameraFollower, OffsetScaleGrowsWithTheIslandSoTheWholeIslandFits) {
  struct Case {
    float width, depth, minScale, scale;
  } cases[] = {
      {16.0f, 28.8f, 1.0f, 1.0f},   // the framed island
      {24.0f, 40.0f, 1.0f, 1.5f},   // max(1, 1.5, 1.389): the width decides
      {16.0f, 57.6f, 1.0f, 2.0f},   // a deep island: the depth decides
      {12.8f, 19.2f, 1.0f, 1.0f},   // smaller islands stay at 1 by default
      {12.8f, 19.2f, 0.8f, 0.8f},   // or come as close as the floor lets them
      {8.0f, 10.0f, 0.8f, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.depth << " floor " << c.minScale);
    EXPECT_NEAR(CameraFollower::OffsetScaleFor(c.width, c.depth, c.minScale), c.scale, 1e-5f);
  }
}

TEST(CameraFollower, FingerLookPointStaysBetweenTheIslandsMarginsAndTheNearOneWinsOnShallowIslands) {
  struct Case {
    int quadNumY;
    float quadScale;
    float fingerZ, lookZ;
  } cases[] = {
      // depth 60: within [11.5, 41]
      {75, 0.8f, -5.0f, 11.5f}, {75, 0.8f, 11.5f, 11.5f}, {75, 0.8f, 30.0f, 30.0f},
      {75, 0.8f, 41.0f, 41.0f}, {75, 0.8f, 59.0f, 41.0f}, {75, 0.8f, 100.0f, 41.0f},
      // depth 25: always 11.5
      {25, 1.0f, 0.0f, 11.5f},  {25, 1.0f, 11.5f, 11.5f}, {25, 1.0f, 20.0f, 11.5f},
      {25, 1.0f, 40.0f, 11.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "depth " << c.quadNumY * c.quadScale << " finger z " << c.fingerZ);
    CameraScene s(20, c.quadNumY, c.quadScale);
    s.cam->pattern = CameraFollower::Pattern::finger;
    s.cam->fingerObj0 = s.cam->fingerObj1 = {CameraFollower::X_CENTER, 0.0f, c.fingerZ};
    s.cam->RefreshCamPos(-1.0f);
    ExpectVec(s.Look(), {CameraFollower::X_CENTER, 0.0f, c.lookZ});
  }
}

TEST(CameraFollower, FingerPointClosesAFixedFractionOfItsGapPerSecondOfFrames) {
  CameraScene s(20, 75, 0.8f);
  s.cam->pattern = CameraFollower::Pattern::finger;
  s.cam->fingerObj0 = {8.0f, 0.0f, 20.0f};
  s.cam->fingerObj1 = {8.0f, 0.0f, 30.0f};
  s.w.RunFrame(kDt);
  EXPECT_NEAR(s.cam->fingerObj0.z, 20.0f + 10.0f * 0.4f * kDt, 1e-4f);
  ExpectVec(s.Look(), s.cam->fingerObj0);
  // Half the gap is closed after ln(2) / 0.4 s of frames.
  for (int i = 1; i < int(std::log(2.0f) / 0.4f / kDt); ++i) s.w.RunFrame(kDt);
  EXPECT_NEAR(s.cam->fingerObj0.z, 25.0f, 0.05f);
  // Outside the finger pattern the finger point rests.
  s.cam->pattern = CameraFollower::Pattern::target_rescuer;
  const Vec3 rest = s.cam->fingerObj0;
  s.w.RunFrame(kDt);
  ExpectVec(s.cam->fingerObj0, rest);
}

TEST(CameraFollower, RescuerAndFlightPatternsBlendByTheClampedShift) {
  CameraScene s(20, 36, 0.8f);
  s.rescuer0->SetPosition({2.0f, 0.0f, 10.0f});
  s.rescuer1->SetPosition({4.0f, 0.0f, 14.0f});  // midpoint (3, 0, 12)
  s.cam->targetPos = {9.0f, 0.0f, 4.0f};
  s.cam->fromPos = {8.0f, 1.0f, 11.5f};
  s.cam->toPos = {8.0f, 3.0f, 29.0f};
  using P = CameraFollower::Pattern;
  struct Case {
    P pattern;
    float shift;
    bool withRescuers;
    Vec3 look;
  } cases[] = {
      {P::target_rescuer, 0.0f, true, {9.0f, 0.0f, 4.0f}},
      {P::target_rescuer, 0.5f, true, {6.0f, 0.0f, 8.0f}},
      {P::target_rescuer, 1.0f, true, {3.0f, 0.0f, 12.0f}},
      {P::target_rescuer, 3.0f, true, {3.0f, 0.0f, 12.0f}},   // above 1 counts as 1
      {P::target_rescuer, -1.0f, true, {9.0f, 0.0f, 4.0f}},
      {P::finger_target_rescuer, 1.0f, true, {3.0f, 0.0f, 12.0f}},
      {P::target_rescuer, 1.0f, false, {9.0f, 0.0f, 4.0f}},   // a rescuer missing: targetPos
      {P::finger_target_rescuer, 0.5f, false, {9.0f, 0.0f, 4.0f}},
      {P::from_to, 0.5f, true, {8.0f, 2.0f, 20.25f}},
      {P::from_to, 2.0f, true, {8.0f, 3.0f, 29.0f}},
      {P::targetOnly, 1.0f, true, {9.0f, 0.0f, 4.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pattern " << int(c.pattern) << " shift " << c.shift
                                    << (c.withRescuers ? "" : " without rescuer 1"));
    s.cam->pattern = c.pattern;
    s.cam->shiftValue = c.shift;
    s.cam->targetObj0 = s.rescuer0;
    s.cam->targetObj1 = c.withRescuers ? ObjRef(s.rescuer1) : ObjRef();
    s.cam->RefreshCamPos(-1.0f);
    ExpectVec(s.Look(), c.look);
  }
  // A destroyed rescuer reads as none.
  s.cam->pattern = P::target_rescuer;
  s.cam->shiftValue = 1.0f;
  s.cam->targetObj1 = s.rescuer1;
  s.w.Destroy(s.rescuer1);
  s.w.RunFrame(kDt);  // removed at the end of this frame
  s.w.RunFrame(kDt);
  ExpectVec(s.Look(), s.cam->targetPos);
}

TEST(CameraSettings, BadValuesAreReportedAndKeepTheirDefaults) {
  struct Case {
    const char* text;
    Vec3 offset;
    float minOffsetScale;
    bool error;
    float minScreenRatio = 1.0f;
    float tallLookShift = 0.0f;
  } cases[] = {
      {R"({"offset": [0, 30, -20], "minOffsetScale": 0.7, "minScreenRatio": 0.75, "tallLookShift": 12})",
       {0, 30, -20}, 0.7f, false, 0.75f, 12.0f},
      {R"({"offset": [0, 0, 0]})", {0, 38, -22}, 1.0f, true},     // no distance: nothing in view
      {R"({"offset": "far"})", {0, 38, -22}, 1.0f, true},
      {R"({"minOffsetScale": 0})", {0, 38, -22}, 1.0f, true},     // would put the camera on the ground
      {R"({"minOffsetScale": 1.5})", {0, 38, -22}, 1.0f, true},   // would leave 16 x 28.8 islands small
      {R"({"minScreenRatio": 0.05})", {0, 38, -22}, 1.0f, true},  // would put a landscape camera on the ground
      {R"({"minScreenRatio": 1.2})", {0, 38, -22}, 1.0f, true},   // would push a landscape camera back
      {R"({"tallLookShift": -3})", {0, 38, -22}, 1.0f, true},     // would show more water past the near shore
      {R"([1, 2])", {0, 38, -22}, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log::Capture cap;
    CameraSettings s;
    ReadJsonText(c.text, s, "Camera.json");
    ExpectVec(s.offset, c.offset);
    EXPECT_FLOAT_EQ(s.minOffsetScale, c.minOffsetScale);
    EXPECT_FLOAT_EQ(s.minScreenRatio, c.minScreenRatio);
    EXPECT_FLOAT_EQ(s.tallLookShift, c.tallLookShift);
    EXPECT_EQ(!cap.Errors().empty(), c.error);
    if (c.error) {
      EXPECT_TRUE(cap.HasError("Wrong ")) << cap.Errors().front();
    }
  }
  // The game's own data reads cleanly.
  log::Capture cap;
  const CameraSettings game = LoadCameraSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Camera.json");
  EXPECT_TRUE(cap.Errors().empty());
  EXPECT_LE(game.minOffsetScale, 1.0f);
}

}  // namespace
}  // namespace ri
