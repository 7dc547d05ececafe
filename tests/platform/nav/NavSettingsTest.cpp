/*
 * Checks how navigation settings are read from JSON, both from an already parsed value and from a
 * file on disk. The tests fill a NavSettings, run the reader over it and compare the result with a
 * default-built NavSettings or with the values in the JSON text. Errors are observed through a
 * log::Capture, which is created before the call whose messages it should see. Together they pin
 * one rule: a key that is absent or bad leaves its field as it was.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/nav/NavSettings.h"

namespace ri {
namespace {

// The shipped file and the built-in defaults must agree, key for key.
TEST(NavSettings, ShippedFileHoldsTheDefaults) {
  std::ifstream in(DefaultNavSettingsPath());
  ASSERT_TRUE(in) << DefaultNavSettingsPath();
  // With exceptions turned off, a syntax error gives a discarded value, which is not an object, so
  // the next assertion reports it instead of a throw.
  const Json j = Json::parse(in, nullptr, false);
  ASSERT_TRUE(j.is_object());
  log::Capture cap;
  NavSettings s;
  s.cellSize = 0.5f;  // every key must be present: each of these must be overwritten
  s.tileSize = 99;
  s.partition = NavPartition::watershed;
  s.queryExtents = {9, 9, 9};
  s.filterLowHanging = false;
  ReadNavSettings(j, s);
  EXPECT_TRUE(cap.Errors().empty());
  const NavSettings d;
  // One key for each of the 21 comparisons below. A new setting needs its key in the file, this
  // count raised and a comparison added.
  EXPECT_EQ(j.size(), 21u);
  EXPECT_FLOAT_EQ(s.cellSize, d.cellSize);
  EXPECT_FLOAT_EQ(s.cellHeight, d.cellHeight);
  EXPECT_FLOAT_EQ(s.agentRadius, d.agentRadius);
  EXPECT_FLOAT_EQ(s.agentHeight, d.agentHeight);
  EXPECT_FLOAT_EQ(s.agentMaxClimb, d.agentMaxClimb);
  EXPECT_FLOAT_EQ(s.agentMaxSlope, d.agentMaxSlope);
  EXPECT_EQ(s.tileSize, d.tileSize);
  EXPECT_EQ(s.minRegionArea, d.minRegionArea);
  EXPECT_EQ(s.mergeRegionArea, d.mergeRegionArea);
  EXPECT_FLOAT_EQ(s.maxEdgeError, d.maxEdgeError);
  EXPECT_FLOAT_EQ(s.maxEdgeLength, d.maxEdgeLength);
  EXPECT_EQ(s.maxVertsPerPoly, d.maxVertsPerPoly);
  EXPECT_FLOAT_EQ(s.detailSampleDistance, d.detailSampleDistance);
  EXPECT_FLOAT_EQ(s.detailMaxError, d.detailMaxError);
  EXPECT_EQ(s.partition, d.partition);
  EXPECT_EQ(s.filterLedges, d.filterLedges);
  EXPECT_EQ(s.filterLowHanging, d.filterLowHanging);
  EXPECT_EQ(s.filterLowHeight, d.filterLowHeight);
  EXPECT_EQ(s.queryExtents, d.queryExtents);
  EXPECT_FLOAT_EQ(s.completionTolerance, d.completionTolerance);
  EXPECT_EQ(s.maxPathPolys, d.maxPathPolys);
}

TEST(NavSettings, ReadsPresentKeysAndKeepsTheRest) {
  NavSettings s;
  ReadNavSettings(Json::parse(R"({"agentRadius": 0.3, "tileSize": 48, "partition": "monotone",
                                  "queryExtents": [1, 2, 3], "filterLedges": true})"),
                  s);
  EXPECT_FLOAT_EQ(s.agentRadius, 0.3f);
  EXPECT_EQ(s.tileSize, 48);
  EXPECT_EQ(s.partition, NavPartition::monotone);
  EXPECT_EQ(s.queryExtents, glm::vec3(1, 2, 3));
  EXPECT_TRUE(s.filterLedges);
  // Neither cellSize nor maxPathPolys is in the JSON, so both must still hold their defaults.
  EXPECT_FLOAT_EQ(s.cellSize, NavSettings{}.cellSize);
  EXPECT_EQ(s.maxPathPolys, NavSettings{}.maxPathPolys);
}

TEST(NavSettings, BadValuesLogAndKeepTheirDefaults) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Wrong type, wrong range and wrong shape are separate failures: 32.5 is a number but not whole,
  // 4 is whole but out of range, and a negative extent gets the same message as a missing one.
  const Case cases[] = {
      {R"({"cellSize": "fine"})", "\"cellSize\" must be a number"},
      {R"({"cellSize": 0})", "\"cellSize\" = 0 is outside"},
      {R"({"tileSize": 32.5})", "\"tileSize\" must be a whole number"},
      {R"({"tileSize": 4})", "\"tileSize\" = 4 is outside"},
      {R"({"maxVertsPerPoly": 7})", "\"maxVertsPerPoly\" = 7 is outside"},
      {R"({"partition": "voronoi"})", "\"partition\" must be"},
      {R"({"filterLedges": 1})", "\"filterLedges\" must be true or false"},
      {R"({"queryExtents": [1, 2]})", "\"queryExtents\" must be three numbers"},
      {R"({"queryExtents": [1, -2, 3]})", "\"queryExtents\" must be three numbers"},
      {R"([1, 2, 3])", "must be a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A fresh capture per case, so an error from an earlier case cannot satisfy this one.
    log::Capture cap;
    NavSettings s;
    ReadNavSettings(Json::parse(c.json), s);
    EXPECT_TRUE(cap.HasError(c.error));
    const NavSettings d;
    EXPECT_EQ(s.cellSize, d.cellSize);
    EXPECT_EQ(s.tileSize, d.tileSize);
    EXPECT_EQ(s.maxVertsPerPoly, d.maxVertsPerPoly);
    EXPECT_EQ(s.partition, d.partition);
    EXPECT_EQ(s.filterLedges, d.filterLedges);
    EXPECT_EQ(s.queryExtents, d.queryExtents);
  }
}

TEST(NavSettings, MissingOrBrokenFileKeepsTheSettings) {
  log::Capture cap;
  NavSettings s;
  s.agentRadius = 0.4f;
  EXPECT_FALSE(LoadNavSettingsFile("/nonexistent/NavSettings.json", s));
  EXPECT_TRUE(cap.HasError("NavSettings: cannot open /nonexistent/NavSettings.json"));

  const std::string path = testing::TempDir() + "NavSettingsBroken.json";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded. The text stops after a complete agentRadius of 0.2, so the 0.4
  // expected below also shows that nothing was taken from the broken file.
  std::ofstream(path) << "{\"agentRadius\": 0.2,";
  EXPECT_FALSE(LoadNavSettingsFile(path, s));
  EXPECT_TRUE(cap.HasError("is not valid JSON"));
  EXPECT_FLOAT_EQ(s.agentRadius, 0.4f);
}

}  // namespace
}  // namespace ri
