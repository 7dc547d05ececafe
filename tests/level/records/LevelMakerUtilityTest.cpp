/*
 * Checks how a level picture and its text record are turned into a farm grid, a layer count and a
 * LevelJata, and how InspectLevel gathers these into one JSON dump. Each pixel gives one cell byte
 * from its red and green, while the lumps come from the picture and the other record fields from
 * the text. The two inputs fail separately: malformed text is logged and leaves default fields,
 * yet the picture is still read. Where the log matters, a log::Capture is set up before the call,
 * so that expected errors can be matched and unexpected ones noticed.
 */
#include "level/records/LevelMakerUtility.h"

#include <gtest/gtest.h>

#include "level/LevelPictureDump.h"
#include "level/TestPictures.h"
#include "platform/core/Log.h"

namespace ri {
namespace {

using test::DrawPicture;
using test::Rgb;

// The low bits hold the height, 3 plus one for each full 30 of green, capped at 8: green 59 gives
// 4 and green 60 gives 5. Red of exactly 255 or 90 adds 16, the unpaintable bit, so (90, 120) is 7
// + 16 = 23. The top three bits stay clear.
TEST(LevelPicture, CellByteHeightAndUnpaintableBit) {
  struct Case { int r, g; int cell; };
  const Case cases[] = {
      {0, 0, 3},     {0, 29, 3},    {0, 30, 4},    {0, 59, 4},   {0, 60, 5},    {0, 90, 6},
      {0, 120, 7},   {0, 149, 7},   {0, 150, 8},   {0, 151, 8},  {0, 255, 8},   {255, 180, 24},
      {90, 120, 23}, {255, 0, 19},  {254, 150, 8}, {240, 150, 8}, {91, 150, 8},
  };
  for (const Case& c : cases) {
    const uint8_t cell = CellByteOfPixel(Rgb(c.r, c.g, 77));
    EXPECT_EQ(int(cell), c.cell) << "r " << c.r << " g " << c.g;
    EXPECT_EQ(cell & 0xE0, 0);
  }
  EXPECT_EQ(CellHeight(24), 8);
  EXPECT_TRUE(IsCellUnpaintable(24));
  EXPECT_FALSE(IsCellUnpaintable(8));
}

// Only greens from 1 to 150 count as ground. The raw count is 6 minus the lowest ground green
// divided by 30, rounded down: 90 gives 6 - 3 = 3, and 29 gives 6. Without ground it is 0, as for
// {0, 151, 255}.
TEST(LevelPicture, LayerCountFollowsTheLowestGround) {
  struct Case { std::vector<int> greens; int raw; int clamped; bool error; };
  const Case cases[] = {
      {{150, 200}, 1, 1, false},   {{149, 150}, 2, 2, false},  {{120}, 2, 2, false},
      {{90, 150}, 3, 3, false},    {{60}, 4, 4, false},        {{30, 255}, 5, 5, false},
      {{1}, 6, 5, true},           {{29, 150}, 6, 5, true},    {{0, 151, 255}, 0, 1, true},
      {{0}, 0, 1, true},
  };
  for (const Case& c : cases) {
    Image img(int(c.greens.size()), 1);
    for (size_t i = 0; i < c.greens.size(); ++i) img.At(int(i), 0) = Rgb(0, c.greens[i], 0);
    EXPECT_EQ(LevelMakerUtility::GetLayerCount(img), c.raw) << c.greens[0];
    log::Capture cap;
    // GetFarmData holds the count within 1 to 5 and logs when it had to change it, whereas
    // GetLayerCount returns the raw number.
    EXPECT_EQ(LevelMakerUtility::GetFarmData(img).layerCount, c.clamped) << c.greens[0];
    EXPECT_EQ(cap.HasError("terrain layers"), c.error) << c.greens[0];
  }
}

TEST(LevelPicture, FarmGridKeepsPictureRowsBottomUp) {
  // Row 0 is the bottom row of the picture as viewed.
  const Image img = DrawPicture({"abc",
                                 "de."}, {{'a', Rgb(0, 30, 0)}, {'b', Rgb(0, 60, 0)}, {'c', Rgb(0, 90, 0)},
                                          {'d', Rgb(255, 120, 0)}, {'e', Rgb(0, 200, 0)}});
  const FarmData farm = LevelMakerUtility::GetFarmData(img);
  ASSERT_EQ(farm.width, 3);
  ASSERT_EQ(farm.height, 2);
  EXPECT_EQ(farm.At(0, 0), 7 + 16);
  EXPECT_EQ(farm.At(1, 0), 8);
  EXPECT_EQ(farm.At(2, 0), 3);
  EXPECT_EQ(farm.At(0, 1), 4);
  EXPECT_EQ(farm.At(1, 1), 5);
  EXPECT_EQ(farm.At(2, 1), 6);
  // The lowest ground is green 30, so the count is 6 - 1 = 5. The black cell at (2, 0) has green 0
  // and is not ground.
  EXPECT_EQ(farm.layerCount, 5);
}

TEST(LevelPicture, TextAndPictureMakeTheRecord) {
  const Image img = DrawPicture({"R.R",
                                 "..S"}, {{'R', Rgb(240, 150, 0)}, {'S', Rgb(190, 150, 255)}});
  log::Capture cap;
  // The text lists five lumps and the picture holds four, so the size alone tells which source was
  // used. The S pixel yields two of them, a sufferer from its red and a trap from its blue.
  const LevelJata j = LevelMakerUtility::TextureAndJsonToJata(
      R"({"tutorID":4,"lumps":[{"type":3},{"type":3},{"type":3},{"type":3},{"type":3}]})", img, "Level2");
  EXPECT_TRUE(cap.Errors().empty());
  EXPECT_EQ(j.tutorID, 4);
  // The scanned lumps, not the text's.
  ASSERT_EQ(j.lumps.size(), 4u);
  EXPECT_EQ(j.lumps[0].type, LumpType::sufferer);
  EXPECT_EQ(j.lumps[1].type, LumpType::rescuer);
  EXPECT_EQ(j.lumps[2].type, LumpType::rescuer);
  EXPECT_EQ(j.lumps[3].type, LumpType::trap);

  // A malformed text: reported, defaults kept, the picture still scanned.
  const LevelJata bad = LevelMakerUtility::TextureAndJsonToJata("{tutorID: 4}", img, "Level2");
  // The unquoted key makes this invalid JSON. Comparing the whole error list also shows that the
  // picture scan logged nothing.
  EXPECT_EQ(cap.Errors(), std::vector<std::string>{"Wrong Format : Level2"});
  EXPECT_EQ(bad.tutorID, -1);
  EXPECT_EQ(bad.lumps.size(), 4u);

  // No text: the default record, no error.
  cap.Clear();
  EXPECT_EQ(LevelMakerUtility::TextureAndJsonToJata("", img, "Level2").tutorID, -1);
  EXPECT_TRUE(cap.Errors().empty());
}

TEST(InspectLevel, PrintsSizeLayersGridAndRecord) {
  // Row 0 (bottom): a rescuer pixel at x 1; row 1: a goal.
  const Image img = DrawPicture({"..g",
                                 "rR."}, {{'r', Rgb(0, 120, 0)}, {'R', Rgb(240, 150, 0)}, {'g', Rgb(0, 200, 0)}});
  log::Capture cap;
  const Json out = InspectLevel(img, R"({"tutorID":7,"weather":"snow","theme":1})", "Level5");
  EXPECT_TRUE(cap.Errors().empty());
  EXPECT_EQ(out["width"], 3);
  EXPECT_EQ(out["height"], 2);
  EXPECT_EQ(out["layerCount"], 2);
  // Grid rows run bottom up like the picture's: the first is green 120, 150 and black, giving 7, 8
  // and 3.
  EXPECT_EQ(out["grid"], Json::parse("[[7,8,3],[3,3,8]]"));
  const Json& jata = out["jata"];
  // Keys keep the order in which the record writes them; sorted keys would put cameraFollow first.
  EXPECT_EQ(jata.begin().key(), "lumps");
  EXPECT_EQ(jata["tutorID"], 7);
  EXPECT_EQ(jata["weather"], "snow");
  ASSERT_EQ(jata["lumps"].size(), 2u);
  // The positions are already filled in, at about 0.1333 units per pixel, so x 1 gives 0.13333334.
  // The type is written as its number.
  EXPECT_EQ(WriteJson(jata["lumps"][0]),
            R"({"color":{"r":240,"g":150,"b":0,"a":255},"minX":1,"maxX":1,"minY":0,"maxY":0,)"
            R"("pos":{"x":0.13333334,"y":0.0,"z":0.0},"type":1})");
  EXPECT_EQ(jata["lumps"][1]["type"], 6);
  EXPECT_EQ(WriteJson(jata["lumps"][1]["pos"]), R"({"x":0.26666668,"y":0.0,"z":0.13333334})");
}

TEST(InspectLevel, MalformedTextIsReportedAndDefaultsUsed) {
  log::Capture cap;
  const Json out = InspectLevel(Image(2, 2, Rgb(0, 150, 0)), "{\"tutorID\":", "Level8");
  EXPECT_EQ(cap.Errors(), std::vector<std::string>{"Wrong Format : Level8"});
  EXPECT_EQ(out["jata"]["tutorID"], -1);
  EXPECT_EQ(out["jata"]["helpMePos"], Json::parse(R"({"x":86.0,"y":-217.0})"));
  EXPECT_EQ(out["layerCount"], 1);
}

TEST(InspectLevel, EmptyPictureGivesAnEmptyGrid) {
  log::Capture cap;
  const Json out = InspectLevel(Image(), "", "Level0");
  EXPECT_EQ(out["width"], 0);
  // The grid must be an empty array and not null, so that a reader can loop over it without a
  // special case.
  EXPECT_EQ(out["grid"], Json::array());
  EXPECT_EQ(out["layerCount"], 1);  // no ground: clamped, reported
  EXPECT_TRUE(cap.HasError("terrain layers"));
}

}  // namespace
}  // namespace ri
