/*
 * Pins down the rules of materials, textures and render targets that the rest of the rendering
 * code leans on. A material keeps named colours, floats and textures, with the main ones also
 * reachable through their own accessors. Textures and targets carry version counters that grow on
 * a real change, so a reader can tell stale data by comparing numbers.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"

namespace ri {
namespace {

TEST(MaterialTest, NamedPropertiesAndTheMainColourAreOneStore) {
  Material m("water", ShaderKind::transparent, {0.2f, 0.4f, 0.6f, 0.5f});
  EXPECT_EQ(m.GetColor("_Color"), glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
  m.SetColor("_Color", {1, 0, 0, 1});
  EXPECT_EQ(m.Color(), glm::vec4(1, 0, 0, 1));
  m.SetAlpha(0.25f);
  EXPECT_EQ(m.GetColor("_Color").a, 0.25f);

  m.SetColor("_ShoreColor", {0, 1, 0, 1});
  m.SetFloat("_NM_speedX", 0.3f);
  m.SetFloat("_NM_speedX", 0.4f);  // overwrite, not a second entry
  EXPECT_EQ(m.GetColor("_ShoreColor"), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(m.GetFloat("_NM_speedX"), 0.4f);
  // A missing float gives the caller's fallback, and reading it does not create an entry.
  EXPECT_EQ(m.GetFloat("_Missing", 7.0f), 7.0f);
  EXPECT_FALSE(m.HasFloat("_Missing"));

  // Without an "_Alpha" entry the factor is 1, so it leaves opacity unchanged.
  EXPECT_EQ(m.AlphaFactor(), 1.0f);
  m.SetFloat("_Alpha", 0.5f);
  EXPECT_EQ(m.AlphaFactor(), 0.5f);

  auto tex = std::make_shared<Texture>(2, 2);
  m.SetTexture("_MainTex", tex);
  EXPECT_EQ(m.MainTexture(), tex);
  m.SetTexture("_TEX1", tex);
  EXPECT_TRUE(m.HasTexture("_TEX1"));
  EXPECT_FALSE(m.HasTexture("_ShoreDepthTex"));
}

TEST(MaterialTest, CopiesAreIndependentButShareTextures) {
  Material shared("skin", ShaderKind::lit);
  shared.SetMainTexture(std::make_shared<Texture>(1, 1));
  Material own = shared;
  own.SetColor({0.2f, 0.2f, 0.2f, 1.0f});  // the burnt look on one renderer only
  own.SetFloat("_Glow", 1.0f);
  EXPECT_EQ(shared.Color(), glm::vec4(1.0f));
  EXPECT_FALSE(shared.HasFloat("_Glow"));
  // This compares pointers: the copy refers to the same texture object, so a pixel edit shows in
  // both materials.
  EXPECT_EQ(own.MainTexture(), shared.MainTexture());
}

TEST(TextureTest, PixelEditsBumpVersionAndOutOfRangeIsSafe) {
  Image img(3, 2, Rgba8{1, 2, 3, 4});
  img.At(2, 1) = Rgba8{9, 8, 7, 6};
  Texture t(img, FilterMode::point, WrapMode::mirror);
  EXPECT_EQ(t.GetPixel(2, 1), (Rgba8{9, 8, 7, 6}));
  const uint64_t v = t.Version();
  t.SetPixel(0, 0, Rgba8{255, 0, 0, 255});
  EXPECT_GT(t.Version(), v);
  // Taken after the valid edit, so the two ignored writes below must leave it exactly as it is.
  const uint64_t v2 = t.Version();
  t.SetPixel(3, 0, Rgba8{});  // ignored
  t.SetPixel(-1, 0, Rgba8{});
  EXPECT_EQ(t.Version(), v2);
  // Height is 2, so row 2 is one past the end and reads as transparent black.
  EXPECT_EQ(t.GetPixel(0, 2), (Rgba8{0, 0, 0, 0}));
  // Wrap changes move a counter of their own; the pixel version stays put, so they don't look like
  // new pixel data.
  const uint64_t sv = t.SamplerVersion();
  t.SetWrap(WrapMode::repeat);
  EXPECT_GT(t.SamplerVersion(), sv);
  EXPECT_EQ(t.Version(), v2);

  Image bad(4, 4);
  // A 4 x 4 image needs 16 pixels but holds 5, and SetImage leaves the texture empty rather than
  // keeping the old picture.
  bad.pixels.resize(5);  // inconsistent picture
  t.SetImage(bad);
  EXPECT_TRUE(t.Empty());
}

TEST(RenderTargetTest, ColourTextureStandsForTheTarget) {
  RenderTarget rt(256, 128);
  ASSERT_NE(rt.ColorTexture(), nullptr);
  EXPECT_EQ(rt.ColorTexture()->RenderTargetId(), rt.Id());
  EXPECT_EQ(rt.ColorTexture()->Width(), 256);
  const uint64_t v = rt.Version();
  rt.Resize(64, 64);
  EXPECT_GT(rt.Version(), v);
  EXPECT_EQ(rt.ColorTexture()->Height(), 64);
  // Each side is clamped separately: 0 rises to 1 and 100000 drops to kMaxImageSide.
  rt.Resize(0, 100000);  // clamped
  EXPECT_EQ(rt.Width(), 1);
  EXPECT_EQ(rt.Height(), kMaxImageSide);
}

}  // namespace
}  // namespace ri
