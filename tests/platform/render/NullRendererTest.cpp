/*
 * Runs the renderer that draws nothing, checking that it still counts a frame's contents and hands
 * back plausible images. A draw list is filled, rendered and compared with the resulting
 * statistics. The last test covers the draw list alone: who stores the text, and what happens to
 * particles added without a batch.
 */
#include "platform/render/NullRenderer.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Text.h"

namespace ri {
namespace {

TEST(NullRendererTest, CountsWhatItIsGivenAndSkipsBrokenItems) {
  NullRenderer r(320, 480);
  const Mesh box = MakeBox();
  Mesh broken;
  const glm::vec3 p[] = {{0, 0, 0}};
  // Index 5 points past the single vertex, which makes the mesh invalid.
  const uint32_t i[] = {0, 0, 5};
  broken.SetPositions(p);
  broken.SetIndices(i);
  const Material mat("m");
  DrawList list;
  list.AddMesh(box, mat, glm::mat4(1.0f));
  list.AddMesh(box, mat, glm::mat4(1.0f), 0);
  list.AddMesh(broken, mat, glm::mat4(1.0f));
  list.AddLine({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1});
  list.AddWireSphere({0, 0, 0}, 1.0f, {0, 1, 0, 1}, 8);
  list.BeginParticles(mat);
  list.AddParticle({});
  list.AddParticle({});
  list.AddQuad({10, 10, 50, 20}, {1, 1, 1, 1});
  list.AddText(Font::Default(20), "Level 3", {0, 0, 100, 40}, {0, 0, 0, 1});
  list.AddText(Font::Default(20), "", {0, 0, 100, 40}, {0, 0, 0, 1});  // nothing to draw

  Camera cam;
  r.Render(list, cam, Lighting{});
  const RenderStats& s = r.Stats();
  EXPECT_EQ(s.meshItems, 2);
  EXPECT_EQ(s.skippedItems, 1);
  // Two box items of 36 indices each: 2 * 12 = 24. The skipped mesh adds nothing.
  EXPECT_EQ(s.triangles, 24);
  // One plain line plus a wire sphere of three circles with 8 segments each, 25 in total.
  EXPECT_EQ(s.lines, 1 + 3 * 8);
  EXPECT_EQ(s.particles, 2);
  // Quads and texts share the list's Ui() sequence but are counted apart.
  EXPECT_EQ(s.uiQuads, 1);
  EXPECT_EQ(s.texts, 1);
  EXPECT_EQ(r.FrameCount(), 1u);

  // Statistics describe the latest frame, so an empty list brings the counts back to 0 instead of
  // adding to them.
  list.Clear();
  r.Render(list, cam, Lighting{});
  EXPECT_EQ(r.Stats().meshItems, 0);
}

TEST(NullRendererTest, ReadPixelsGivesABlankImageOfTheScreenSize) {
  NullRenderer r(64, 32);
  Image img;
  ASSERT_TRUE(r.ReadPixels(img));
  EXPECT_EQ(img.width, 64);
  EXPECT_EQ(img.height, 32);
  EXPECT_EQ(img.At(5, 5), (Rgba8{0, 0, 0, 255}));
  r.SetScreenSize(10, 20);
  ASSERT_TRUE(r.ReadPixels(img));
  EXPECT_EQ(img.width, 10);
  RenderTarget rt(8, 4);
  // Succeeds for a target that was never drawn, whereas GlRenderer returns false in that case.
  ASSERT_TRUE(r.ReadPixels(rt, img));
  EXPECT_EQ(img.width, 8);
}

TEST(DrawListTest, TextIsStoredWithTheFrameAndClearKeepsNothing) {
  DrawList list;
  const Font& f = Font::Default(16);
  list.AddText(f, "first", {}, {1, 1, 1, 1});
  const UiItem& second = list.AddText(f, "second", {}, {1, 1, 1, 1}, HAlign::left, VAlign::top);
  EXPECT_EQ(list.TextOf(second), "second");
  EXPECT_EQ(list.TextOf(list.Ui()[0]), "first");
  // The returned reference is the stored item itself, so setting its fill afterwards changes what
  // the list holds at index 2.
  UiItem& q = list.AddQuad({0, 0, 10, 10}, {1, 0, 0, 1});
  q.fillAmount = 0.5f;
  EXPECT_EQ(list.Ui()[2].fillAmount, 0.5f);
  EXPECT_EQ(list.TextOf(list.Ui()[2]), "");  // quads have no text
  // Particles without a batch have no material: dropped, not drawn with a stale one.
  list.Clear();
  list.AddParticle({});
  EXPECT_TRUE(list.Particles().empty());
  EXPECT_TRUE(list.Ui().empty());
}

}  // namespace
}  // namespace ri
