// Draws real frames through OpenGL when a display is available (under Xvfb
// in CI: DISPLAY=:77 after `Xvfb :77 -screen 0 1280x1024x24 &`); skipped
// otherwise. The checks compare pixels with where the camera maths says
// things should be, so a mirrored, upside-down or misprojected picture fails.
#include <cstdlib>
#include <memory>
#include <set>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/app/Window.h"
#include "platform/core/MathUtil.h"
#include "platform/data/Image.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Text.h"

namespace ri {
namespace {

glm::mat4 Trs(const glm::vec3& t, const glm::vec3& eulerDeg = {}, const glm::vec3& s = glm::vec3(1.0f)) {
  return glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(EulerToQuat(eulerDeg)) * glm::scale(glm::mat4(1.0f), s);
}

Rgba8 ToRgba(const glm::vec4& c) {
  return Rgba8{uint8_t(c.r * 255 + 0.5f), uint8_t(c.g * 255 + 0.5f), uint8_t(c.b * 255 + 0.5f), 255};
}

bool Near(Rgba8 a, Rgba8 b, int tol = 2) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

int Brightness(Rgba8 c) { return c.r + c.g + c.b; }

// The pixel under a projected point; fails the test (instead of reading out
// of bounds) when the point is off screen.
Rgba8 Px(const Image& img, const glm::vec3& screen) {
  const int x = int(screen.x), y = int(screen.y);
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) {
    ADD_FAILURE() << "point off screen: " << screen.x << ", " << screen.y;
    return {};
  }
  return img.At(x, y);
}

class GlSmokeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY")) return;
    window_ = new Window();
    WindowOptions o;
    o.title = "render smoke test";
    o.vsync = false;
    std::string err;
    if (!window_->Open(o, &err)) {
      ADD_FAILURE() << "cannot open a GL window: " << err;
      return;
    }
    renderer_ = GlRenderer::Create(window_->PixelWidth(), window_->PixelHeight(), 4, &err).release();
    if (!renderer_) ADD_FAILURE() << "cannot create the GL renderer: " << err;
  }
  static void TearDownTestSuite() {
    delete renderer_;  // needs the context: before the window
    renderer_ = nullptr;
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: GL tests need a display (e.g. Xvfb)";
    ASSERT_NE(renderer_, nullptr);
    cam_.SetScreenSize(renderer_->ScreenWidth(), renderer_->ScreenHeight());
    cam_.position = {0, 7, -9};
    cam_.rotation = EulerToQuat({35, 0, 0});
    cam_.fieldOfView = 50;
    cam_.backgroundColor = {0.62f, 0.80f, 0.92f, 1.0f};
    light_.sun.rotation = EulerToQuat({50, -30, 0});
    light_.ambientMode = AmbientMode::sky;
  }

  static Window* window_;
  static GlRenderer* renderer_;
  Camera cam_;
  Lighting light_;
};

Window* GlSmokeTest::window_ = nullptr;
GlRenderer* GlSmokeTest::renderer_ = nullptr;

TEST_F(GlSmokeTest, LitSceneWithUiAndTextLandsWhereTheCameraSays) {
  const Mesh ground = MakePlane({14, 14}, 1);
  const Mesh box = MakeBox();
  const Mesh sphere = MakeSphere(0.7f, 10, 7);
  const Mesh cylinder = MakeCylinder(0.4f, 1.6f, 8);
  const Mesh cone = MakeCone(0.6f, 1.4f, 7);
  const Mesh capsule = MakeCapsule(0.35f, 1.4f, 8, 2);
  const Mesh quad = MakeQuad();
  const Material grass("grass", ShaderKind::lit, {0.56f, 0.78f, 0.45f, 1});
  const Material coral("coral", ShaderKind::lit, {0.95f, 0.55f, 0.45f, 1});
  const Material sea("sea", ShaderKind::lit, {0.45f, 0.65f, 0.95f, 1});
  const Material sand("sand", ShaderKind::lit, {0.96f, 0.86f, 0.6f, 1});
  const Material plum("plum", ShaderKind::lit, {0.7f, 0.5f, 0.85f, 1});
  const glm::vec4 markerColour(1.0f, 0.5f, 0.0f, 1.0f);
  const Material marker("marker", ShaderKind::unlit, markerColour);
  const glm::vec4 backColour(0.0f, 0.0f, 1.0f, 1.0f);
  const Material back("back", ShaderKind::unlit, backColour);
  Material glass("glass", ShaderKind::transparent, {1, 1, 1, 0.4f});
  Material smoke("smoke", ShaderKind::particles, {1, 1, 1, 1});

  ParticleSettings ps;
  ps.rate = 40;
  ps.lifetime = 1.2f;
  ps.speed = 1.5f;
  ps.size = 0.25f;
  ps.endSize = 0.1f;
  ps.color = {1, 1, 1, 0.9f};
  ps.endColor = {1, 1, 1, 0};
  ps.spreadAngle = 20;
  ParticleEmitter emitter(ps);
  emitter.SetPose({-2.5f, 1.2f, 2.5f}, EulerToQuat({-90, 0, 0}));
  emitter.Play();
  for (int i = 0; i < 40; ++i) emitter.Update(1.0f / 60.0f);

  // Display model rendered into a texture shown by a UI quad.
  RenderTarget rt(128, 128);
  Camera rtCam;
  rtCam.SetScreenSize(128, 128);
  rtCam.position = {0, 1.5f, -3};
  rtCam.rotation = EulerToQuat({25, 0, 0});
  rtCam.backgroundColor = {0.2f, 0.2f, 0.3f, 1};
  DrawList rtList;
  rtList.AddMesh(box, coral, Trs({0, 0, 0}, {0, 30, 0}));
  renderer_->RenderToTarget(rt, rtList, rtCam, light_);

  const glm::vec3 markerPos(2.2f, 0.5f, -1.0f);  // right of centre, near the camera
  const glm::vec3 backPos(-2.0f, 1.0f, -2.0f);
  DrawList list;
  list.AddMesh(ground, grass, Trs({0, 0, 0}));
  list.AddMesh(box, coral, Trs({-1.5f, 0.5f, 1}, {0, 25, 0}));
  list.AddMesh(sphere, sea, Trs({1.2f, 0.7f, 2.5f}));
  list.AddMesh(cylinder, sand, Trs({0, 0.8f, 4}));
  list.AddMesh(cone, plum, Trs({-3, 0.7f, 4}));
  list.AddMesh(capsule, sea, Trs({3, 0.7f, 4.5f}, {0, 0, 20}));
  list.AddMesh(box, marker, Trs(markerPos, {}, glm::vec3(0.8f)));
  // A quad facing the camera, mirrored by a negative scale: its winding
  // flips, yet it still faces the camera and must show.
  const glm::vec3 mirroredPos(-2.2f, 0.5f, -1.0f);
  const glm::vec4 mirroredColour(0.0f, 0.4f, 0.8f, 1.0f);
  const Material mirroredMat("mirrored", ShaderKind::unlit, mirroredColour);
  list.AddMesh(quad, mirroredMat, Trs(mirroredPos, {}, glm::vec3(-0.8f, 0.8f, 0.8f)));
  // A quad turned away from the camera: culled, the ground shows through.
  list.AddMesh(quad, back, Trs(backPos, {0, 180, 0}));
  list.AddMesh(sphere, glass, Trs({0, 1, 0.5f}, {}, glm::vec3(0.8f)));
  list.AddLine({-3, 0.05f, -1}, {3, 0.05f, -1}, {1, 1, 1, 1});
  emitter.AddToDrawList(list, smoke);

  const int w = renderer_->ScreenWidth(), h = renderer_->ScreenHeight();
  const glm::vec4 uiColour(1, 0, 1, 1);
  const Rect uiRect{20, 20, 120, 60};
  list.AddQuad(uiRect, uiColour);
  UiItem& bar = list.AddQuad({20, 100, 200, 24}, {0.2f, 0.8f, 0.3f, 1});
  bar.fillAmount = 0.5f;
  const glm::vec4 cyan(0, 1, 1, 1);
  UiItem& clipped = list.AddQuad({300, 20, 100, 60}, cyan);
  clipped.clip = true;
  clipped.clipRect = {300, 20, 50, 60};  // only the left half shows
  list.AddQuad({float(w) - 148, float(h) - 148, 128, 128}, {1, 1, 1, 1}, rt.ColorTexture().get());
  list.AddText(Font::Default(40), "Rescue Isle", {0, float(h) - 200, float(w), 60}, {0.15f, 0.2f, 0.35f, 1});

  renderer_->Render(list, cam_, light_);
  window_->Swap();  // reading must still work after the swap
  Image img;
  ASSERT_TRUE(renderer_->ReadPixels(img));
  ASSERT_EQ(img.width, w);
  ASSERT_EQ(img.height, h);
  std::string err;
  EXPECT_TRUE(SavePng(testing::TempDir() + "ri_gl_smoke.png", img, &err)) << err;

  const RenderStats& st = renderer_->Stats();
  EXPECT_EQ(st.meshItems, 10);
  EXPECT_EQ(st.skippedItems, 0);
  EXPECT_EQ(st.uiQuads, 4);
  EXPECT_EQ(st.texts, 1);
  EXPECT_GT(st.particles, 10);

  // Not blank: many distinct colours.
  std::set<uint32_t> colours;
  for (const Rgba8& p : img.pixels) colours.insert(uint32_t(p.r >> 4) << 8 | uint32_t(p.g >> 4) << 4 | (p.b >> 4));
  EXPECT_GT(colours.size(), 12u);

  // The UI quad: exact colour at its centre, screen origin bottom-left.
  EXPECT_EQ(img.At(80, 50), ToRgba(uiColour));
  EXPECT_NE(img.At(80, 100), ToRgba(uiColour));
  // Fill amount 0.5: the left half of the bar only.
  EXPECT_TRUE(Near(img.At(60, 112), ToRgba({0.2f, 0.8f, 0.3f, 1})));
  EXPECT_FALSE(Near(img.At(180, 112), ToRgba({0.2f, 0.8f, 0.3f, 1})));
  EXPECT_EQ(img.At(320, 50), ToRgba(cyan));
  EXPECT_NE(img.At(380, 50), ToRgba(cyan));
  // The render texture in the top-right corner shows its background.
  EXPECT_TRUE(Near(img.At(w - 140, h - 140), ToRgba({0.2f, 0.2f, 0.3f, 1}))) << int(img.At(w - 140, h - 140).r);

  // The unlit marker box shows exactly where WorldToScreen puts its centre
  // (front face towards the camera), to the right of the screen centre.
  const glm::vec3 ms = cam_.WorldToScreen(markerPos + glm::vec3(0, 0, -0.4f));
  ASSERT_GT(ms.x, w / 2.0f);
  EXPECT_EQ(Px(img, ms), ToRgba(markerColour));
  EXPECT_NE(Px(img, {float(w) - 1 - ms.x, ms.y, 0}), ToRgba(markerColour));  // not mirrored

  EXPECT_EQ(Px(img, cam_.WorldToScreen(mirroredPos)), ToRgba(mirroredColour));

  // The turned-away quad is culled.
  const glm::vec3 bs = cam_.WorldToScreen(backPos);
  EXPECT_NE(Px(img, bs), ToRgba(backColour));

  // Upright: sky (background) at the top, ground at the bottom.
  EXPECT_TRUE(Near(img.At(w / 2, h - 2), ToRgba(cam_.backgroundColor)));
  const Rgba8 g = Px(img, cam_.WorldToScreen({-1, 0, -3}));
  EXPECT_GT(g.g, g.r);
  EXPECT_GT(g.g, g.b);

  // Flat shading: the lit box's top and its sunlit side differ in brightness.
  const glm::vec3 top = cam_.WorldToScreen({-1.5f, 1.0f, 1});
  const glm::vec3 side = cam_.WorldToScreen(glm::vec3(-1.5f, 0.5f, 1) + EulerToQuat({0, 25, 0}) * glm::vec3(0, 0, -0.5f));
  EXPECT_GT(std::abs(Brightness(Px(img, top)) - Brightness(Px(img, side))), 20);

  // The same frame again re-uploads nothing.
  renderer_->Render(list, cam_, light_);
  EXPECT_EQ(renderer_->Stats().uploads, 0);
}

TEST_F(GlSmokeTest, EditedMeshesAndTexturesReuploadOnlyWhenChanged) {
  Mesh box = MakeBox();
  auto tex = std::make_shared<Texture>(4, 4, Rgba8{255, 0, 0, 255}, FilterMode::point, WrapMode::repeat);
  Material mat("tex", ShaderKind::unlit);
  mat.SetMainTexture(tex);
  cam_.position = {0, 0, -3};
  cam_.rotation = glm::quat(1, 0, 0, 0);
  DrawList list;
  list.AddMesh(box, mat, glm::mat4(1.0f));
  renderer_->Render(list, cam_, light_);
  EXPECT_EQ(renderer_->Stats().uploads, 2);
  renderer_->Render(list, cam_, light_);
  EXPECT_EQ(renderer_->Stats().uploads, 0);

  tex->EditPixels().assign(16, Rgba8{0, 255, 0, 255});
  renderer_->Render(list, cam_, light_);
  EXPECT_EQ(renderer_->Stats().uploads, 1);
  Image img;
  ASSERT_TRUE(renderer_->ReadPixels(img));
  EXPECT_EQ(img.At(img.width / 2, img.height / 2), (Rgba8{0, 255, 0, 255}));

  box.EditPositions()[0] += glm::vec3(0.01f);
  renderer_->Render(list, cam_, light_);
  EXPECT_EQ(renderer_->Stats().uploads, 1);

  // A broken mesh is skipped, not drawn and not fatal.
  Mesh broken;
  const glm::vec3 p[] = {{0, 0, 0}};
  const uint32_t idx[] = {0, 1, 2};
  broken.SetPositions(p);
  broken.SetIndices(idx);
  list.AddMesh(broken, mat, glm::mat4(1.0f));
  renderer_->Render(list, cam_, light_);
  EXPECT_EQ(renderer_->Stats().skippedItems, 1);
  EXPECT_EQ(renderer_->Stats().meshItems, 1);
}

TEST_F(GlSmokeTest, RepeatedMeshesShareADrawCallYetEachKeepsItsPlaceAndColour) {
  const Mesh box = MakeBox();
  const Mesh other = MakeBox();
  cam_.position = {0, 9, -6};
  cam_.rotation = EulerToQuat({55, 0, 0});
  DrawList list;
  std::vector<std::unique_ptr<Material>> mats;
  std::vector<std::pair<glm::vec3, glm::vec4>> shown;
  // A grid of one mesh, each box with its own unlit colour, added in an
  // order that interleaves a second mesh and a mirrored copy.
  for (int i = 0; i < 12; ++i) {
    const glm::vec3 pos(float(i % 4) * 1.6f - 2.4f, 0.3f, float(i / 4) * 1.6f - 1.0f);
    const glm::vec4 colour(float(i % 4) / 3.0f, float(i / 4) / 2.0f, i % 2 ? 1.0f : 0.25f, 1.0f);
    mats.push_back(std::make_unique<Material>("tint", ShaderKind::unlit, colour));
    const bool mirrored = i == 5;
    const Mesh& mesh = i == 7 ? other : box;
    list.AddMesh(mesh, *mats.back(), Trs(pos, {0, float(i) * 10.0f, 0}, glm::vec3(mirrored ? -0.6f : 0.6f, 0.6f, 0.6f)));
    shown.emplace_back(pos + glm::vec3(0, 0.3f, 0), colour);
  }
  renderer_->Render(list, cam_, light_);
  const RenderStats& st = renderer_->Stats();
  EXPECT_EQ(st.meshItems, 12);
  EXPECT_EQ(st.drawCalls, 3);  // the ten plain boxes, the mirrored one, the other mesh
  Image img;
  ASSERT_TRUE(renderer_->ReadPixels(img));
  for (const auto& [top, colour] : shown) EXPECT_EQ(Px(img, cam_.WorldToScreen(top)), ToRgba(colour)) << top.x << ", " << top.z;
}

TEST_F(GlSmokeTest, TexturesAreUprightOnUiQuadsAndMeshes) {
  // Row 0 is the bottom: blue bottom half, red top half; left column green.
  Image pic(8, 8, Rgba8{0, 0, 255, 255});
  for (int y = 4; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pic.At(x, y) = Rgba8{255, 0, 0, 255};
  for (int y = 0; y < 8; ++y) pic.At(0, y) = Rgba8{0, 255, 0, 255};
  auto tex = std::make_shared<Texture>(pic, FilterMode::point, WrapMode::clamp);
  const Mesh quad = MakeQuad({2, 2});
  Material mat("pic", ShaderKind::unlit);
  mat.SetMainTexture(tex);
  cam_.position = {0, 0, -4};
  cam_.rotation = glm::quat(1, 0, 0, 0);
  cam_.fieldOfView = 60;
  DrawList list;
  list.AddMesh(quad, mat, glm::mat4(1.0f));
  list.AddQuad({10, 10, 80, 80}, {1, 1, 1, 1}, tex.get());
  renderer_->Render(list, cam_, light_);
  Image img;
  ASSERT_TRUE(renderer_->ReadPixels(img));
  const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
  EXPECT_EQ(img.At(60, 80), red);  // UI quad: top half
  EXPECT_EQ(img.At(60, 20), blue);
  EXPECT_EQ(img.At(12, 50), green);  // left column on the left
  EXPECT_EQ(Px(img, cam_.WorldToScreen({0.3f, 0.5f, 0})), red);  // mesh quad: top half
  EXPECT_EQ(Px(img, cam_.WorldToScreen({0.3f, -0.5f, 0})), blue);
  EXPECT_EQ(Px(img, cam_.WorldToScreen({-0.95f, 0.0f, 0})), green);
}

TEST_F(GlSmokeTest, RenderTargetsReadBackAndAreBlackBeforeTheirFirstDraw) {
  RenderTarget rt(64, 32);
  const Mesh quad = MakeQuad({100, 100});
  Material unseen("shows rt", ShaderKind::unlit);
  unseen.SetMainTexture(rt.ColorTexture());
  cam_.position = {0, 0, -1};
  cam_.rotation = glm::quat(1, 0, 0, 0);
  DrawList list;
  list.AddMesh(quad, unseen, glm::mat4(1.0f));
  renderer_->Render(list, cam_, light_);  // rt not drawn yet: reads black
  Image img;
  ASSERT_TRUE(renderer_->ReadPixels(img));
  EXPECT_EQ(img.At(img.width / 2, img.height / 2), (Rgba8{0, 0, 0, 255}));
  EXPECT_FALSE(renderer_->ReadPixels(rt, img));

  Camera rtCam;
  rtCam.SetScreenSize(64, 32);
  rtCam.backgroundColor = {0, 1, 0, 1};
  DrawList empty;
  empty.AddQuad({0, 0, 16, 8}, {1, 0, 0, 1});  // bottom-left corner of the target
  renderer_->RenderToTarget(rt, empty, rtCam, light_);
  ASSERT_TRUE(renderer_->ReadPixels(rt, img));
  ASSERT_EQ(img.width, 64);
  ASSERT_EQ(img.height, 32);
  EXPECT_EQ(img.At(4, 4), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(img.At(60, 28), (Rgba8{0, 255, 0, 255}));

  renderer_->Render(list, cam_, light_);  // now the quad shows the target
  ASSERT_TRUE(renderer_->ReadPixels(img));
  EXPECT_EQ(img.At(img.width / 2, img.height / 2), (Rgba8{0, 255, 0, 255}));
}

// A picture drawn once and shown much later keeps its contents; an ordinary
// target nobody draws or samples is freed after a few seconds.
// Targets of one size share a depth buffer, yet each draw is depth-tested
// on its own: a near box hides a far one in every target, and a resized
// target moves to a buffer of its new size.
TEST_F(GlSmokeTest, RenderTargetsOfOneSizeShareADepthBufferAndEachIsDepthTested) {
  const Mesh box = MakeBox();
  const Material nearMat("near", ShaderKind::unlit, {1, 0, 0, 1});
  const Material farMat("far", ShaderKind::unlit, {0, 0, 1, 1});
  Camera cam;
  cam.position = {0, 0, -3};
  cam.rotation = glm::quat(1, 0, 0, 0);
  DrawList list;
  list.AddMesh(box, nearMat, Trs({0, 0, 0}));
  list.AddMesh(box, farMat, Trs({0, 0, 3}, {}, glm::vec3(3.0f)));  // drawn after, behind, larger
  const size_t before = renderer_->TargetDepthBuffers();
  RenderTarget a(48, 48), b(48, 48), c(40, 24);
  for (RenderTarget* t : {&a, &b, &c}) {
    cam.SetScreenSize(t->Width(), t->Height());
    renderer_->RenderToTarget(*t, list, cam, light_);
    Image img;
    ASSERT_TRUE(renderer_->ReadPixels(*t, img));
    EXPECT_EQ(img.At(t->Width() / 2, t->Height() / 2), (Rgba8{255, 0, 0, 255}));
  }
  EXPECT_EQ(renderer_->TargetDepthBuffers(), before + 2);
  b.Resize(40, 24);
  cam.SetScreenSize(40, 24);
  renderer_->RenderToTarget(b, list, cam, light_);
  Image img;
  ASSERT_TRUE(renderer_->ReadPixels(b, img));
  EXPECT_EQ(img.At(20, 12), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(renderer_->TargetDepthBuffers(), before + 2);  // b now shares c's; a still holds the 48 one
}

TEST_F(GlSmokeTest, AKeptRenderTargetOutlivesFramesWithoutUse) {
  RenderTarget kept(16, 16), loose(16, 16);
  kept.keepContents = true;
  Camera rtCam;
  rtCam.SetScreenSize(16, 16);
  rtCam.backgroundColor = {0, 0, 1, 1};
  DrawList empty;
  renderer_->RenderToTarget(kept, empty, rtCam, light_);
  renderer_->RenderToTarget(loose, empty, rtCam, light_);
  DrawList nothing;
  for (int i = 0; i < 400; ++i) renderer_->Render(nothing, cam_, light_);
  Image img;
  ASSERT_TRUE(renderer_->ReadPixels(kept, img));
  EXPECT_EQ(img.At(8, 8), (Rgba8{0, 0, 255, 255}));
  EXPECT_FALSE(renderer_->ReadPixels(loose, img)) << "an unused ordinary target is freed";
}

TEST_F(GlSmokeTest, WindowFeedsInputWithYFlippedAndReportsItsSize) {
  InputState input;
  input.BeginFrame();
  window_->PumpEvents(input);
  EXPECT_EQ(input.ScreenWidth(), window_->PixelWidth());
  EXPECT_EQ(input.ScreenHeight(), window_->PixelHeight());
  EXPECT_GE(window_->PixelWidth(), 540);
  EXPECT_FALSE(window_->CloseRequested());

  // A click near SDL's top-left arrives near our top-left: high y.
  SDL_Event ev{};
  ev.type = SDL_MOUSEBUTTONDOWN;
  ev.button.button = SDL_BUTTON_LEFT;
  ev.button.state = SDL_PRESSED;
  ev.button.x = 10;
  ev.button.y = 5;
  ASSERT_EQ(SDL_PushEvent(&ev), 1);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKQUOTE;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  input.BeginFrame();
  window_->PumpEvents(input);
  EXPECT_TRUE(input.MousePressed());
  const float scale = float(window_->PixelHeight()) / 960.0f;
  EXPECT_NEAR(input.MousePosition().x, 10 * scale, 1.0f);
  EXPECT_NEAR(input.MousePosition().y, float(window_->PixelHeight()) - 1 - 5 * scale, 1.0f);
  EXPECT_TRUE(input.KeyPressed(Key::backquote));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  window_->PumpEvents(input);
  EXPECT_TRUE(window_->CloseRequested());
  window_->ClearCloseRequest();
}

}  // namespace
}  // namespace ri
