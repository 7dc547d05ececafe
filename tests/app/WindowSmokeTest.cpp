// The real window, end to end: the game opens its window, renders 60 frames
// and writes a screenshot that is not blank. Needs a display (CI starts a
// virtual one); skipped without.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "platform/data/Files.h"
#include "platform/data/Image.h"
#include "platform/data/Json.h"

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

// The developer tools as the README has them: a scripted backquote opens the
// overlay like the key does, the screenshot shows it, and the window run's
// report times the run.
TEST(WindowSmoke, AScriptedBackquoteOpensTheOverlayTheScreenshotShowsItAndTheReportIsTimed) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ri-window-tools-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string err;
  ASSERT_TRUE(WriteFileAtomic((dir / "key.json").string(), std::string_view(R"([{"t": 0.5, "type": "key", "key": "`"}])"), &err)) << err;
  // The overlay's panel is dark; the water under it is light.
  auto darkShare = [](const Image& img) {
    int dark = 0, all = 0;
    for (int y = img.height - 200; y < img.height - 20; ++y)
      for (int x = 20; x < 300; ++x, ++all) {
        const Rgba8 p = img.At(x, y);
        dark += p.r + p.g + p.b < 150;
      }
    return float(dark) / float(all);
  };
  float share[2] = {0, 0};
  for (const bool key : {false, true}) {
    const std::filesystem::path shot = dir / (key ? "key.png" : "plain.png");
    const std::filesystem::path report = dir / (key ? "key-report.json" : "plain-report.json");
    std::string cmd = std::string("'") + RI_GAME_BINARY + "' play --window 540x960 --screenshot '" + shot.string() +
                      "' --at-frame 60 --report '" + report.string() + "'";
    if (key) cmd += " --input '" + (dir / "key.json").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    Image img;
    ASSERT_TRUE(LoadPng(shot.string(), img, &err)) << err;
    share[key] = darkShare(img);
    std::string text;
    ASSERT_TRUE(ReadFileText(report.string(), text, &err)) << err;
    Json r;
    ASSERT_TRUE(ParseJson(text, r, &err)) << err;
    EXPECT_GT(r["timing"].value("wallSeconds", 0.0), 0.0) << r["timing"].dump();
    EXPECT_GT(r["timing"].value("framesPerWallSecond", 0.0), 0.0);
    EXPECT_GT(r["timing"].value("medianFrameMs", 0.0), 0.0);
  }
  EXPECT_LT(share[0], 0.2f) << "no overlay asked for";
  EXPECT_GT(share[1], 0.5f) << "the overlay is missing from the screenshot";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ri
