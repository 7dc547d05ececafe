// The real window, end to end: the game opens its window, renders 60 frames
// and writes a screenshot that is not blank. Needs a display (CI starts a
// virtual one); skipped without.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "platform/data/Image.h"

namespace ri {
namespace {

TEST(WindowSmoke, OpensRendersSixtyFramesAndWritesANonBlankScreenshot) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  const std::filesystem::path shot =
      std::filesystem::temp_directory_path() / ("ri-window-smoke-" + std::to_string(::getpid()) + ".png");
  std::filesystem::remove(shot);
  const std::string cmd = std::string("'") + RI_GAME_BINARY + "' play --window 540x960 --screenshot '" +
                          shot.string() + "' --at-frame 60";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  Image img;
  std::string err;
  ASSERT_TRUE(LoadPng(shot.string(), img, &err)) << err;
  EXPECT_EQ(img.width, 540);
  EXPECT_EQ(img.height, 960);
  std::set<uint32_t> colours;
  for (const Rgba8& p : img.pixels) colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
  EXPECT_GT(colours.size(), 20u) << "the screenshot looks blank";
  // The island in the middle, water at the corner.
  EXPECT_FALSE(img.At(img.width / 2, img.height / 2) == img.At(2, 2));
  std::filesystem::remove(shot);
}

}  // namespace
}  // namespace ri
