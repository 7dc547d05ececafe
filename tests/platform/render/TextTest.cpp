/*
 * Checks text measuring, the font cache, rasterizing to an image and the cache of text textures.
 * Font lookups return the same object for the same file and size, and a font that failed to load
 * still answers calls, with an empty size or a false result. A rasterized image has the size
 * Measure gives for the same text, and its rows count up from the bottom.
 */
#include "platform/render/Text.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace ri {
namespace {

TEST(TextTest, MeasuresHeadlessAndGrowsWithTextAndSize) {
  const TextSize a = MeasureText("Level", 40);
  const TextSize b = MeasureText("Level 12", 40);
  const TextSize big = MeasureText("Level", 80);
  EXPECT_GT(a.width, 40);
  EXPECT_GT(a.height, 30);
  EXPECT_GT(b.width, a.width);
  EXPECT_EQ(b.height, a.height);
  EXPECT_NEAR(double(big.width) / a.width, 2.0, 0.25);
  EXPECT_EQ(MeasureText("", 40), TextSize{});
  const TextSize two = MeasureText("Level\nLevel", 40);
  EXPECT_EQ(two.width, a.width);
  EXPECT_EQ(two.height, 2 * Font::Default(40).LineHeight());
}

TEST(TextTest, FontsAreCachedAndAMissingFileIsAnErrorNotACrash) {
  EXPECT_EQ(&Font::Get("DejaVuSans.ttf", 24), &Font::Default(24));
  EXPECT_NE(&Font::Default(24), &Font::Default(25));
  // The capture must be in place before Get, which logs the error when the file cannot be loaded.
  log::Capture cap;
  const Font& missing = Font::Get("NoSuchFont.ttf", 24);
  EXPECT_FALSE(missing.Valid());
  EXPECT_TRUE(cap.HasError("NoSuchFont.ttf"));
  EXPECT_EQ(missing.Measure("abc"), TextSize{});
  Image img;
  EXPECT_FALSE(missing.Rasterize("abc", Rgba8{255, 255, 255, 255}, img));
}

TEST(TextTest, RasterizedGlyphsAreUprightAndColoured) {
  // "T" has its bar at the top: the upper rows hold more ink than the lower.
  const Font& f = Font::Default(48);
  Image img;
  ASSERT_TRUE(f.Rasterize("T", Rgba8{200, 10, 20, 255}, img));
  const TextSize size = f.Measure("T");
  ASSERT_EQ(img.width, size.width);
  ASSERT_EQ(img.height, size.height);
  auto ink = [&](int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < img.width; ++x) n += img.At(x, y).a > 128;
    return n;
  };
  // Row 0 is the bottom of the image, so the first inked row found is bottom and the last is top.
  int top = -1, bottom = -1;  // inked row range
  for (int y = 0; y < img.height; ++y) {
    if (ink(y, y + 1) > 0) {
      if (bottom < 0) bottom = y;
      top = y;
    }
  }
  ASSERT_GT(top, bottom);
  // Stepping in from the glyph's edges avoids rows that may be only partly covered.
  const int barRow = top - 1, stemRow = bottom + 2;
  EXPECT_GT(ink(barRow, barRow + 1), 2 * ink(stemRow, stemRow + 1));
  bool sawColour = false;
  for (const Rgba8& p : img.pixels) {
    // Edge pixels may be partly transparent, so colour is compared where the alpha is full.
    if (p.a == 255) {
      EXPECT_EQ(p.r, 200);
      EXPECT_EQ(p.g, 10);
      sawColour = true;
    }
  }
  EXPECT_TRUE(sawColour);
}

TEST(TextTest, TextureCacheHitsAndEvictsLeastRecentlyUsed) {
  TextTextureCache cache(2);
  const Font& f = Font::Default(20);
  const Texture* a = cache.Get(f, "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(cache.Get(f, "a"), a);
  EXPECT_EQ(cache.Misses(), 1u);
  cache.Get(f, "b");
  cache.Get(f, "a");  // a is now the most recent
  cache.Get(f, "c");  // evicts b
  EXPECT_EQ(cache.Size(), 2u);
  const uint64_t misses = cache.Misses();
  // Ask for a first: a hit evicts nothing, while the miss on b then pushes out an entry.
  cache.Get(f, "a");
  EXPECT_EQ(cache.Misses(), misses);
  cache.Get(f, "b");
  EXPECT_EQ(cache.Misses(), misses + 1);
  EXPECT_EQ(cache.Get(f, ""), nullptr);
  // Alignment is part of the key (multi-line layouts differ).
  EXPECT_NE(cache.Get(f, "a\nbb", HAlign::left), cache.Get(f, "a\nbb", HAlign::right));
}

}  // namespace
}  // namespace ri
