// The atlas's picture and page, from hand-made solver reports.
#include <gtest/gtest.h>

#include <string>

#include "app/Atlas.h"

namespace ri {
namespace {

// A 4x2 grid: the left half water, the right half paintable ground; a grid
// pixel is one world unit.
SolveReport Island() {
  // Cells are listed row by row, four to a row, with 2 for water and 7 for paintable ground. The
  // team and the sufferer stand at the centres of the two cells in the last column.
  SolveReport r;
  r.name = "Level7";
  r.width = 4;
  r.height = 2;
  r.cells = {2, 2, 7, 7, 2, 2, 7, 7};
  r.pixelWorld = 1.0f;
  r.team = {3.5f, 0.5f};
  r.sufferer = {3.5f, 1.5f};
  return r;
}

// One finger stroke as a script: down at the first point, move to the second 0.05 s later, and up
// at that same point after another 0.05 s.
Json Stroke(float x0, float z0, float x1, float z1, double t) {
  return Json::array({Json{{"t", t}, {"type", "down"}, {"world", {x0, z0}}},
                      Json{{"t", t + 0.05}, {"type", "move"}, {"world", {x1, z1}}},
                      Json{{"t", t + 0.1}, {"type", "up"}, {"world", {x1, z1}}}});
}

// Picture pixels per grid pixel. With pixelWorld at 1, the world point (x, z) lands on picture
// pixel (10x, 10z), which is how the coordinates checked below are found.
constexpr int kScale = 10;
const Rgba8 kWhite{255, 255, 255, 255}, kOrange{240, 140, 30, 255};

TEST(AtlasPicture, GroundAndWaterKeepTheirPlacesAndTheSolutionLiesOverTheNaiveRoad) {
  SolveReport r = Island();
  r.team = r.sufferer = {-10, -10};  // off the picture: nothing hides the roads
  const Json naive = Stroke(0.5f, 0.5f, 3.5f, 0.5f, 1.0);     // along the bottom row
  const Json solution = Stroke(2.0f, 0.5f, 2.0f, 1.5f, 1.0);  // up across it at x = 2
  const Image img = AtlasPicture(r, solution, naive, kScale);
  ASSERT_EQ(img.width, 4 * kScale);
  ASSERT_EQ(img.height, 2 * kScale);
  // Row 0 of the picture is the grid's bottom row.
  EXPECT_EQ(img.At(5, 18).b, 196) << "water, top left";
  EXPECT_EQ(img.At(35, 18).g, 170) << "ground, top right";
  // Pixel (10, 5) is world (1, 0.5), on the naive stroke but a full unit away from the solution at
  // x = 2.
  EXPECT_EQ(img.At(10, 5), kOrange) << "the naive road along the bottom";
  EXPECT_EQ(img.At(20, 5), kWhite) << "where they cross, the solution is on top";
  EXPECT_EQ(img.At(20, 15), kWhite);
  EXPECT_NE(img.At(10, 15), kOrange);
}

TEST(AtlasPicture, TwoStrokesAreNotJoinedAcrossTheLiftedFinger) {
  SolveReport r = Island();
  r.team = r.sufferer = {-10, -10};
  Json two = Stroke(0.5f, 0.5f, 0.5f, 1.5f, 1.0);
  // The events are appended one by one, since pushing the whole array would nest it as a single
  // element.
  for (const Json& e : Stroke(3.5f, 1.5f, 3.5f, 0.5f, 2.0)) two.push_back(e);
  const Image img = AtlasPicture(r, two, Json::array(), kScale);
  // Each of these pixels is the midpoint of one stroke, which shows that both were drawn before
  // the gap between them is checked.
  EXPECT_EQ(img.At(5, 10), kWhite);
  EXPECT_EQ(img.At(35, 10), kWhite);
  // The lift goes from (0.5, 1.5) to (3.5, 1.5): nothing painted between.
  EXPECT_NE(img.At(20, 15), kWhite);
}

TEST(AtlasPicture, BadScriptEventsAndAMissingGridDrawNothingAndDoNotCrash) {
  SolveReport r = Island();
  // In turn: a world that is text, an event that is no object, a point with one coordinate, and a
  // well-formed move with no valid down before it. That last point would be pixel (10, 10), so the
  // check there shows that a move alone starts no road.
  const Json junk = Json::array({Json{{"type", "down"}, {"world", "x"}}, Json(3), Json{{"type", "move"}, {"world", {1}}},
                                 Json{{"type", "move"}, {"world", {1.0, 1.0}}}});
  const Image img = AtlasPicture(r, junk, Json::object(), kScale);
  EXPECT_NE(img.At(10, 10), kWhite);
  // Width and height still say 4 by 2, so the empty result has to come from the missing cells.
  r.cells.clear();
  EXPECT_TRUE(AtlasPicture(r, Json::array(), Json::array(), kScale).Empty());
}

TEST(AtlasPage, OneCardPerLevelWithItsSortKeysAndTheDataEscaped) {
  AtlasCard a;
  a.name = "Level2";
  a.number = 2;
  a.family = "beast+meat";
  a.hazards = {"beast", "meat"};
  a.theme = "<b>beach</b> & co";
  a.check = "pass";
  a.picture = "Level2.png";
  a.solve = Island();
  a.solve.difficulty = 3;
  a.solve.verdict = "puzzle";
  AtlasCard b;
  b.name = "Level10";
  b.number = 10;
  b.family = "none";
  b.check = "solution lost (leader killed by beast)";
  // This report holds an error and no verdict, so the card takes the sort difficulty 9 and shows
  // the error after "cannot solve: ".
  b.solve.error = "the level has no team";
  const std::string page = AtlasPage({a, b});
  EXPECT_NE(page.find("data-number=\"2\" data-difficulty=\"3\" data-family=\"beast+meat\""), std::string::npos);
  // A level nothing wins sorts after the hardest.
  EXPECT_NE(page.find("data-number=\"10\" data-difficulty=\"9\" data-family=\"none\""), std::string::npos);
  EXPECT_NE(page.find("&lt;b&gt;beach&lt;/b&gt; &amp; co"), std::string::npos);
  EXPECT_EQ(page.find("<b>beach"), std::string::npos);
  EXPECT_NE(page.find("<img src=\"Level2.png\""), std::string::npos);
  EXPECT_NE(page.find("class=\"fail\">solution lost"), std::string::npos);
  EXPECT_NE(page.find("cannot solve: the level has no team"), std::string::npos);
  size_t cards = 0;
  // Each search starts one character past the last hit, so every card is counted once and the loop
  // ends at npos.
  for (size_t at = page.find("class=\"card\""); at != std::string::npos; at = page.find("class=\"card\"", at + 1)) ++cards;
  EXPECT_EQ(cards, 2u);
}

}  // namespace
}  // namespace ri
