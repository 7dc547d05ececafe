// What the editor's map draws of a hazard's reach, read from its record's
// field names alone, in the record's order.
#include <gtest/gtest.h>

#include "app/EditorReach.h"

namespace ri {
namespace {

using K = ReachShape::Kind;

TEST(EditorReach, RadiiDistancesAnglesAndPointsOfARecordBecomeShapes) {
  // Two world units to a map block; points 0 and 1 of the layout.
  const std::vector<ReachPoint> points = {{1.5f, 2.5f}, {7.5f, 9.5f}};
  struct Case {
    const char* name;
    const char* record;
    // Listed in the order the record names the fields, since results are compared index by index.
    // Members left out keep their defaults, and those are compared too, so a circle must come back
    // with its angles and end point untouched.
    std::vector<ReachShape> shapes;
  };
  // Lengths are divided by the 2 world units of a block: radius 8 draws as 4. An angle is split
  // evenly about the rotation, so 60 about 90 runs from 60 to 120, while angleMin and angleMax are
  // used as given. Points are already in blocks, so index 1 ends its line at exactly (7.5, 9.5).
  const Case cases[] = {
      {"a hunter's sight is a fan about its heading",
       R"({"type": "hunter", "rotation": 90, "angle": 60, "radius": 8})",
       {{K::fan, "radius", 5, 5, 4, 60, 120}}},
      {"without an angle the radius is a circle; other numbers draw nothing",
       R"({"type": "shark", "radius": 6, "speed": 2, "swimRadius": 3})",
       {{K::circle, "radius", 5, 5, 3}, {K::circle, "swimRadius", 5, 5, 1.5f}}},
      {"a distance is a circle too", R"({"type": "mermaid", "heartFlyDis": 8, "heartCount": 4})",
       {{K::circle, "heartFlyDis", 5, 5, 4}}},
      {"a landing sector's near and far edges are fans",
       R"({"type": "vulcano", "radiusMin": 2, "radiusMax": 6, "angleMin": -45, "angleMax": 45})",
       {{K::fan, "radiusMin", 5, 5, 1, -45, 45}, {K::fan, "radiusMax", 5, 5, 3, -45, 45}}},
      {"numbered radii below zero mean the kind's own and draw nothing",
       R"({"type": "tako", "radius": 4, "radius0": -1, "radius1": 2})",
       {{K::circle, "radius", 5, 5, 2}, {K::circle, "radius1", 5, 5, 1}}},
      {"point indices are lines to their points; none or past the list draw nothing",
       R"({"type": "tornado", "posIdx0": 1, "posIdx1": -1, "posIdx2": 5})",
       {{K::line, "posIdx0", 5, 5, 0, 0, 0, 7.5f, 9.5f}}},
      {"a zero radius is the kind's own", R"({"type": "hunter", "radius": 0, "angle": 30})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ReachShape> got = HazardReach(Json::parse(c.record), 5, 5, 2.0, points);
    // A wrong count ends the test here, before the loop could index past the expected shapes.
    ASSERT_EQ(got.size(), c.shapes.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(got[i].field);
      EXPECT_EQ(got[i].kind, c.shapes[i].kind);
      EXPECT_EQ(got[i].field, c.shapes[i].field);
      EXPECT_FLOAT_EQ(got[i].radius, c.shapes[i].radius);
      EXPECT_FLOAT_EQ(got[i].from, c.shapes[i].from);
      EXPECT_FLOAT_EQ(got[i].to, c.shapes[i].to);
      EXPECT_FLOAT_EQ(got[i].toX, c.shapes[i].toX);
      EXPECT_FLOAT_EQ(got[i].toY, c.shapes[i].toY);
    }
  }
}

TEST(EditorReach, TheKindsTemplateAddsItsAreaAndWhatItTouchesUnlessTheRecordSetsIt) {
  // Only the two radii should draw: 2 becomes 1 block and the nested 0.5 becomes 0.25, reported
  // under its dotted path. The tag and speed give no shape.
  const Json kind = Json::parse(R"({"tag": "Monkey", "areaRadius": 2, "speed": 3, "collider": {"radius": 0.5}})");
  std::vector<ReachShape> got = HazardReach(Json::parse(R"({"type": "monkey"})"), 5, 5, 2.0, {}, &kind);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].field, "areaRadius");
  EXPECT_FLOAT_EQ(got[0].radius, 1);
  EXPECT_EQ(got[1].field, "collider.radius");
  EXPECT_FLOAT_EQ(got[1].radius, 0.25f);
  EXPECT_TRUE(got[0].ofKind && got[1].ofKind);
  // The record's 6 replaces the template's 2, giving 3 blocks. The count stays at two because the
  // collider still comes from the template; a third shape would mean the area was drawn twice.
  got = HazardReach(Json::parse(R"({"type": "monkey", "areaRadius": 6})"), 5, 5, 2.0, {}, &kind);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_FLOAT_EQ(got[0].radius, 3) << "the record's own value, drawn once";
  EXPECT_FALSE(got[0].ofKind);
}

}  // namespace
}  // namespace ri
