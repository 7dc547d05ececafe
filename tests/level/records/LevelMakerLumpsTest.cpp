/*
 * Checks how coloured pixels of a level picture become lumps: typed regions with inclusive pixel
 * bounds, a colour and a world position. Small pictures drawn from text, or filled images, go
 * through ScanLamps, which fills the list along with width and height; SetupLumpCenter then works
 * on that list, so it has to come after a scan or SetLumps. Tests that need only the list use
 * Scan, while those about size, positions or lookups keep the LevelMakerLumps object. Many
 * pictures use green 150 as plain ground, the highest green that yields no goal, so that only the
 * channel under test makes lumps.
 */
#include "level/records/LevelMakerLumps.h"

#include <vector>

#include <gtest/gtest.h>

#include "level/records/LevelLimits.h"
#include "level/TestPictures.h"
#include "platform/core/Log.h"

namespace ri {
namespace {

using test::DrawPicture;
using test::Rgb;

std::vector<Lump> Scan(const Image& img) {
  LevelMakerLumps lumps;
  lumps.ScanLamps(img);
  return lumps.list;
}

// Both ends are inclusive, as in Lump: a 2x2 block at the origin is {0, 1, 0, 1}.
struct Bounds { int minX, maxX, minY, maxY; };

void ExpectLump(const Lump& l, LumpType type, Bounds b) {
  EXPECT_EQ(l.type, type);
  EXPECT_EQ(l.minX, b.minX);
  EXPECT_EQ(l.maxX, b.maxX);
  EXPECT_EQ(l.minY, b.minY);
  EXPECT_EQ(l.maxY, b.maxY);
}

// Red and blue values match exactly, so red 240 is a rescuer while 241 is nothing. Green is a
// threshold instead: 150 gives no lump and 151 already gives a goal.
TEST(LevelMakerLumps, ColourTableByChannel) {
  struct Case { int channel; int value; LumpType type; };
  const Case cases[] = {
      {0, 240, LumpType::rescuer}, {0, 140, LumpType::helicopter}, {0, 190, LumpType::sufferer},
      {0, 255, LumpType::rock},    {0, 250, LumpType::diamond},    {0, 170, LumpType::coin},
      {0, 100, LumpType::key},     {0, 90, LumpType::unknow},      {0, 241, LumpType::unknow},
      {1, 150, LumpType::unknow},  {1, 151, LumpType::goal},       {1, 255, LumpType::goal},
      {2, 255, LumpType::trap},    {2, 127, LumpType::pos},        {2, 160, LumpType::curvePoint},
      {2, 220, LumpType::curvePointEnd}, {2, 200, LumpType::curvePointCross}, {2, 128, LumpType::unknow},
  };
  for (const Case& c : cases) {
    // The two channels left at zero yield no lump, so a list of one entry must come from the
    // channel being set.
    Rgba8 px{};
    (c.channel == 0 ? px.r : c.channel == 1 ? px.g : px.b) = uint8_t(c.value);
    const auto list = Scan(Image(1, 1, px));
    if (c.type == LumpType::unknow) {
      EXPECT_TRUE(list.empty()) << c.channel << " " << c.value;
    } else {
      ASSERT_EQ(list.size(), 1u) << c.channel << " " << c.value;
      EXPECT_EQ(list[0].type, c.type) << c.channel << " " << c.value;
    }
  }
}

TEST(LevelMakerLumps, SeparatedOrDiagonalBlocksAreTwoLumps) {
  const std::map<char, Rgba8> legend = {{'R', Rgb(240, 150, 0)}, {'x', Rgb(170, 150, 0)}};
  // One pixel of another red value (a coin) between two 2x2 rescuer blocks.
  const auto split = Scan(DrawPicture({"RRxRR",
                                       "RRxRR"}, legend));
  // The coin column at x 2 is a lump of its own in the same list, so the rescuers are picked out
  // before they are counted.
  std::vector<Lump> rescuers;
  for (const Lump& l : split) if (l.type == LumpType::rescuer) rescuers.push_back(l);
  ASSERT_EQ(rescuers.size(), 2u);
  ExpectLump(rescuers[0], LumpType::rescuer, {0, 1, 0, 1});
  ExpectLump(rescuers[1], LumpType::rescuer, {3, 4, 0, 1});

  // Touching at a corner only.
  const auto diagonal = Scan(DrawPicture({"..RR",
                                          "..RR",
                                          "RR..",
                                          "RR.."}, legend));
  // The last string is row 0, so the lower left block is found first. Pixels join only through a
  // shared side; counting corners would give one lump with bounds 0 to 3 both ways.
  ASSERT_EQ(diagonal.size(), 2u);
  ExpectLump(diagonal[0], LumpType::rescuer, {0, 1, 0, 1});
  ExpectLump(diagonal[1], LumpType::rescuer, {2, 3, 2, 3});
}

TEST(LevelMakerLumps, DifferentValuesOfOneTypeMergeAndTakeTheFirstPixelsColour) {
  // Green 200 on the bottom row (row 0, scanned first), green 160 above it.
  const Image img = DrawPicture({"aaa",
                                 "bb."}, {{'a', Rgb(0, 160, 0)}, {'b', Rgb(0, 200, 0)}});
  const auto list = Scan(img);
  ASSERT_EQ(list.size(), 1u);
  ExpectLump(list[0], LumpType::goal, {0, 2, 0, 1});
  EXPECT_EQ(list[0].color, Color32Ser(0, 200, 0, 255));
}

TEST(LevelMakerLumps, OnePixelCanJoinOneLumpPerChannel) {
  // Red 240, green 200 and blue 255 each name a type, and a pixel claimed in one channel stays
  // available to the next.
  const auto list = Scan(DrawPicture({"X"}, {{'X', Rgb(240, 200, 255)}}));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].type, LumpType::rescuer);
  EXPECT_EQ(list[1].type, LumpType::goal);
  EXPECT_EQ(list[2].type, LumpType::trap);
}

TEST(LevelMakerLumps, ListIsRedThenGreenThenBlueEachInFirstPixelOrder) {
  const std::map<char, Rgba8> legend = {
      {'t', Rgb(0, 150, 255)}, {'p', Rgb(0, 150, 127)}, {'g', Rgb(0, 180, 0)},
      {'h', Rgb(140, 150, 0)}, {'s', Rgb(190, 150, 0)}};
  // Blue lumps sit on row 0 and red ones high up: the channel decides first.
  // Within red, the sufferer's first pixel (row 2) comes before the
  // helicopter's (row 3), though the helicopter is further left.
  const auto list = Scan(DrawPicture({"h....",
                                      "...s.",
                                      "g....",
                                      "..p.t"}, legend));
  // Each channel is scanned in full before the next one. Within blue, both lumps lie on row 0, so
  // x decides: pos at 2 comes before the trap at 4.
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0].type, LumpType::sufferer);
  EXPECT_EQ(list[1].type, LumpType::helicopter);
  EXPECT_EQ(list[2].type, LumpType::goal);
  EXPECT_EQ(list[3].type, LumpType::pos);
  EXPECT_EQ(list[4].type, LumpType::trap);
}

TEST(LevelMakerLumps, GrowthReachesLeftAndDownFromTheFirstPixel) {
  // The first pixel found is (2, 0); the region turns back left above it and
  // then down again on the far side, so the fill must go in all directions.
  const auto list = Scan(DrawPicture({"RRR.",
                                      "R.R.",
                                      "R.R.",
                                      "..R."}, {{'R', Rgb(255, 150, 0)}}));
  ASSERT_EQ(list.size(), 1u);
  ExpectLump(list[0], LumpType::rock, {0, 2, 0, 3});
  EXPECT_EQ(list[0].color, Color32Ser(255, 150, 0, 255));
}

TEST(LevelMakerLumps, LargeRegionIsOneLumpWithoutDeepRecursion) {
  // This is the largest side that is not cropped. A fill that nested one call per pixel could
  // exhaust the stack on a region of side * side pixels.
  const int side = kMaxLevelPictureSide;
  Image img(side, side, Rgb(0, 200, 0));
  const auto list = Scan(img);
  ASSERT_EQ(list.size(), 1u);
  ExpectLump(list[0], LumpType::goal, {0, side - 1, 0, side - 1});
}

TEST(LevelMakerLumps, LumpCentreInWorldUnits) {
  Image img(40, 40, Rgb(0, 150, 0));
  img.At(12, 30) = Rgb(0, 150, 255);
  LevelMakerLumps lumps;
  lumps.ScanLamps(img);
  lumps.SetupLumpCenter();
  ASSERT_EQ(lumps.list.size(), 1u);
  // The default scale is 1.6 / 12, about 0.1333 units per pixel, and the same factor takes row 30
  // to z 4.0. Picture rows map to z, while y stays 0.
  EXPECT_FLOAT_EQ(lumps.list[0].pos.x, 1.6f);
  EXPECT_EQ(lumps.list[0].pos.y, 0.0f);
  EXPECT_FLOAT_EQ(lumps.list[0].pos.z, 4.0f);

  // A 2x3 block from (3, 4): centre (4, 5) in pixels, other terrain scale.
  Lump block;
  block.minX = 3; block.maxX = 5; block.minY = 4; block.maxY = 6;
  // SetLumps replaces the scanned list, so index 0 is now the block. Its centre is (3 + 5) / 2 = 4
  // and (4 + 6) / 2 = 5; at 1.0 / 4 units per pixel that gives 1.0 and 1.25.
  lumps.SetLumps({block});
  lumps.SetupLumpCenter(1.0f, 4);
  EXPECT_FLOAT_EQ(lumps.list[0].pos.x, 1.0f);
  EXPECT_FLOAT_EQ(lumps.list[0].pos.z, 1.25f);
}

TEST(LevelMakerLumps, NonPositiveGridNumPerQuadIsReported) {
  log::Capture cap;
  LevelMakerLumps lumps;
  Lump l;
  l.minX = l.maxX = 12;
  l.minY = l.maxY = 30;
  lumps.SetLumps({l});
  // A zero here would be a division by zero. The call reports it and carries on with a usable
  // value: 1.6 is 12 * 0.8 / 6, the same result as with the default arguments.
  lumps.SetupLumpCenter(0.8f, 0);
  EXPECT_TRUE(cap.HasError("gridNumPerQuad 0"));
  EXPECT_FLOAT_EQ(lumps.list[0].pos.x, 1.6f);
}

TEST(LevelMakerLumps, GetLumpAndGetLumpsFollowListOrder) {
  const std::map<char, Rgba8> legend = {{'t', Rgb(0, 150, 255)}, {'p', Rgb(0, 150, 127)}};
  LevelMakerLumps lumps;
  lumps.ScanLamps(DrawPicture({"t.t",
                               "...",
                               "p.t"}, legend));
  ASSERT_NE(lumps.GetLump(LumpType::trap), nullptr);
  EXPECT_EQ(lumps.GetLump(LumpType::trap)->minX, 2);  // (2, 0) is found first
  EXPECT_EQ(lumps.GetLump(LumpType::trap)->minY, 0);
  EXPECT_EQ(lumps.GetLump(LumpType::rescuer), nullptr);
  // The entry put in beforehand must vanish, since GetLumps clears its output first. The picture
  // has three traps, so appending would give four entries.
  std::vector<Lump> traps = {Lump{}};
  lumps.GetLumps(LumpType::trap, traps);
  ASSERT_EQ(traps.size(), 3u);
  EXPECT_EQ(traps[1].minX, 0);
  EXPECT_EQ(traps[1].minY, 2);
  EXPECT_EQ(traps[2].minX, 2);
  EXPECT_EQ(traps[2].minY, 2);
}

TEST(LevelMakerLumps, RescanStartsAfresh) {
  LevelMakerLumps lumps;
  lumps.ScanLamps(Image(3, 3, Rgb(240, 0, 0)));
  // The second picture is smaller and has no red, so a rescuer left in the list or a width of 3
  // could only come from the first scan.
  lumps.ScanLamps(Image(2, 1, Rgb(0, 0, 127)));
  ASSERT_EQ(lumps.list.size(), 1u);
  EXPECT_EQ(lumps.list[0].type, LumpType::pos);
  EXPECT_EQ(lumps.width, 2);
}

TEST(LevelMakerLumps, TooManyLumpsAreCappedWithAnError) {
  // A checkerboard of coins: every coin pixel is its own lump.
  Image img(100, 100, Rgb(0, 150, 0));
  // Starting at y % 2 puts 50 coins on each row, touching only at corners, which makes 100 * 50 =
  // 5000 separate lumps. The error gives this full count, not the number kept.
  for (int y = 0; y < 100; ++y)
    for (int x = (y % 2); x < 100; x += 2) img.At(x, y) = Rgb(170, 150, 0);
  log::Capture cap;
  const auto list = Scan(img);
  EXPECT_EQ(int(list.size()), kMaxLumps);
  EXPECT_TRUE(cap.HasError("Level picture has 5000 lumps; keeping the first " + std::to_string(kMaxLumps)));
}

TEST(LevelMakerLumps, OversizedPictureIsCroppedWithAnError) {
  Image img(kMaxLevelPictureSide + 76, 3, Rgb(0, 150, 0));
  img.At(kMaxLevelPictureSide - 1, 2) = Rgb(240, 150, 0);  // kept
  img.At(kMaxLevelPictureSide, 0) = Rgb(240, 150, 0);      // beyond the cut
  log::Capture cap;
  LevelMakerLumps lumps;
  lumps.ScanLamps(img);
  // Width and height hold the cropped size, not the image's own. Only the side that is too long is
  // cut, so the height remains 3.
  EXPECT_EQ(lumps.width, kMaxLevelPictureSide);
  EXPECT_EQ(lumps.height, 3);
  ASSERT_EQ(lumps.list.size(), 1u);
  EXPECT_EQ(lumps.list[0].minX, kMaxLevelPictureSide - 1);
  EXPECT_TRUE(cap.HasError("is larger than"));
}

TEST(LevelMakerLumps, PixelArrayShorterThanThePictureReadsEmpty) {
  Image img(4, 4, Rgb(240, 0, 0));
  // A 4x4 picture needs 16 pixels. With only 10 the whole picture is refused, rather than scanning
  // the red pixels that are there, and the width reads 0.
  img.pixels.resize(10);
  log::Capture cap;
  LevelMakerLumps lumps;
  lumps.ScanLamps(img);
  EXPECT_TRUE(lumps.list.empty());
  EXPECT_EQ(lumps.width, 0);
  EXPECT_TRUE(cap.HasError("holds 10 pixels"));
}

}  // namespace
}  // namespace ri
