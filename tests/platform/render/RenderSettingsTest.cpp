// Window drawing settings from data.
#include "platform/render/RenderSettings.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/data/Files.h"

namespace ri {
namespace {

TEST(RenderSettings, ShippedDataMultisamplesOnCardsOnly) {
  // Capturing starts before the load, so an error logged while reading the file is seen.
  log::Capture capture;
  const RenderSettings s = LoadRenderSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Render.json");
  EXPECT_TRUE(capture.Errors().empty());
  EXPECT_EQ(s.SamplesFor(false), 4);
  EXPECT_EQ(s.SamplesFor(true), 0);
}

TEST(RenderSettings, BadValuesAreRejectedAndKeepTheirValue) {
  struct Case {
    const char* json;
    bool ok;
    int card, software;
  };
  // A key left out keeps its default, 4 for card and 0 for software. Keys are judged one by one:
  // in the fifth row 16 is refused and card stays 4, yet the 2 beside it is taken.
  const Case cases[] = {
      {R"({"msaaSamples": 8, "softwareMsaaSamples": 2})", true, 8, 2},
      {R"({"msaaSamples": 0})", true, 0, 0},
      {R"({"unknown": 1})", true, 4, 0},
      {R"({"msaaSamples": 1})", false, 4, 0},
      {R"({"msaaSamples": 16, "softwareMsaaSamples": 2})", false, 4, 2},
      {R"({"softwareMsaaSamples": "off"})", false, 4, 0},
      {R"({"msaaSamples": 2.5})", false, 4, 0},
      {R"([4])", false, 4, 0},
  };
  for (const Case& c : cases) {
    Json j;
    ASSERT_TRUE(ParseJson(c.json, j)) << c.json;
    // Fresh settings and a fresh capture per row keep one row's values and errors out of the next.
    RenderSettings s;
    log::Capture capture;
    EXPECT_EQ(s.Read(j), c.ok) << c.json;
    EXPECT_EQ(capture.HasError("Wrong Format : render"), !c.ok) << c.json;
    EXPECT_EQ(s.msaaSamples, c.card) << c.json;
    EXPECT_EQ(s.softwareMsaaSamples, c.software) << c.json;
  }
}

// The failed read is logged, yet the caller still gets the 4 and 0 of untouched settings.
TEST(RenderSettings, AMissingFileGivesTheDefaults) {
  log::Capture capture;
  const RenderSettings s = LoadRenderSettings(testing::TempDir() + "/NoSuchRender.json");
  EXPECT_TRUE(capture.HasError("Can't read render settings"));
  EXPECT_EQ(s.msaaSamples, 4);
  EXPECT_EQ(s.softwareMsaaSamples, 0);
}

}  // namespace
}  // namespace ri
