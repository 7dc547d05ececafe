// The terrain level scene drawn through OpenGL when a display is available
// (under Xvfb: DISPLAY=:78 after `Xvfb :78 -screen 0 1280x1024x24 &`);
// skipped otherwise. A road is painted with the mouse across an island with
// beaches; the pixels under the painted road, the unpainted ground, the beach
// and the water must show their own colours where the camera maths puts
// them, so a mirrored or upside-down picture, or a road that did not rise,
// fails. Set RI_TERRAIN_SHOT to a file name to keep the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TerrainSceneFixture.h"
#include "platform/app/Window.h"
#include "platform/data/Image.h"
#include "platform/render/GlRenderer.h"

namespace ri {
namespace {

// 60 x 108 picture: water round the edge, beach rings (heights 4, 5, 6),
// base ground inside, with a bay of water cut into the right side.
std::vector<std::string> IslandRows() {
  const int w = 60, h = 108;
  std::vector<std::string> rows(size_t(h), std::string(size_t(w), '~'));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
      // The bay: water at x >= 44, 40 <= y < 60; the shore rings follow it.
      const int bx = std::max(44 - x, 0);
      const int by = std::max(std::max(40 - y, y - 59), 0);
      edge = std::min(edge, std::max(bx, by) - 1);
      char c = '~';
      if (edge >= 12) c = '.';
      else if (edge >= 9) c = '6';
      else if (edge >= 6) c = '5';
      else if (edge >= 3) c = '4';
      rows[size_t(h - 1 - y)][size_t(x)] = c;
    }
  }
  return rows;
}

Rgba8 Px(const Image& img, Vec2 s) {
  const int x = int(s.x), y = int(s.y);
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) {
    ADD_FAILURE() << "point off screen: " << s.x << ", " << s.y;
    return {};
  }
  return img.At(x, y);
}

TEST(TerrainRender, PaintedRoadRisesOverTheIslandWhereTheCameraSays) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: GL tests need a display (e.g. Xvfb)";
  Window window;
  WindowOptions wo;
  wo.title = "terrain render test";
  wo.width = 540;
  wo.height = 960;
  wo.vsync = false;
  wo.hidden = true;
  std::string err;
  ASSERT_TRUE(window.Open(wo, &err)) << err;
  {
    auto gl = GlRenderer::Create(window.PixelWidth(), window.PixelHeight(), 4, &err);
    ASSERT_NE(gl, nullptr) << err;
    test::TerrainScene s(IslandRows(), 5);
    RenderSystem& rs = s.w.System<RenderSystem>();
    rs.SetRenderer(gl.get());
    rs.SetScreenSize(window.PixelWidth(), window.PixelHeight());
    s.In().SetScreenSize(window.PixelWidth(), window.PixelHeight());
    s.Frame();
    // A diagonal road from the lower left to the upper right of the island
    // (world x grows to the right of the screen, z up the screen).
    const Vec3 from(2.0f, 0, 3.0f), to(4.2f, 0, 11.5f);
    s.MouseStroke(from, to, 0.4f);
    s.Frames(2);
    Image shot;
    ASSERT_TRUE(gl->ReadPixels(shot));
    if (const char* keep = std::getenv("RI_TERRAIN_SHOT")) {
      EXPECT_TRUE(SavePng(keep, shot, &err)) << err;
    }
    ASSERT_EQ(shot.width, 540);

    const Rgba8 road = Px(shot, s.Screen(glm::mix(from, to, 0.5f)));
    EXPECT_GT(road.r, road.g + 10) << "road colour on the painted road";
    EXPECT_GT(road.g, road.b + 10);
    // Unpainted base ground is drawn at its own height (-0.5): project it
    // there, on the mirror side of the road.
    const Rgba8 grass = Px(shot, s.Screen({5.5f, -0.5f, 2.5f}));
    EXPECT_GT(grass.g, grass.r + 10) << "base ground beside the road";
    // The beach ring on the left edge, and the water of the bay on the right.
    const Rgba8 beach = Px(shot, s.Screen({0.6f, -1.5f, 7.2f}));
    EXPECT_GT(beach.r, beach.b + 20) << "beach";
    const Rgba8 bay = Px(shot, s.Screen({7.8f, -2.0f, 6.6f}));
    EXPECT_GT(bay.b, bay.r + 20) << "water in the bay";
    // Both ends of the road where the stroke put them: not mirrored.
    for (const Vec3& end : {from, to}) {
      const Rgba8 e = Px(shot, s.Screen(end + 0.2f * glm::normalize(glm::mix(from, to, 0.5f) - end)));
      EXPECT_GT(e.r, e.g + 10) << "road at its end " << end.x << ", " << end.z;
    }
  }
}

}  // namespace
}  // namespace ri
