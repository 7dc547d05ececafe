/*
 * Checks target choice and path measurement at two levels: PathFinder searches over a baked
 * navigation mesh, then the plain polyline functions on hand-written corners. The mesh tests share
 * a fixture whose two roads are baked before each test, so a target's road decides whether its
 * path is complete or partial. FindPath returns the index of the chosen target and also leaves its
 * result in the finder, and the tests compare the two because they can differ. The polyline tests
 * need no world or mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NavTestScene.h"
#include "navigation/PathMath.h"

namespace ri {
namespace {

using test::NavTestScene;

// Two pieces of road, 1.6 units wide, with a gap of bare ground between
// them: cells x 0..24 and 36..60.
struct TwoRoads : ::testing::Test {
  NavTestScene s{60, 12};
  void SetUp() override {
    s.Road(0, 0, 24, 12);
    s.Road(36, 0, 60, 12);
  }
  const Vec3 start = NavTestScene::Cell(2, 6);
  const Vec3 across = NavTestScene::Cell(48, 6);  // on the other piece: partial only
  const Vec3 near = NavTestScene::Cell(20, 6);
  const Vec3 nearer = NavTestScene::Cell(10, 6);
};

TEST_F(TwoRoads, FirstCompleteTargetWinsOverAnEarlierPartialOne) {
  PathFinder* f = s.Finder();
  // List order decides, not distance: index 0 gives only a partial path, index 1 is 18 cells from
  // the start (2.4 units) and wins although index 2 is just 8 cells away.
  const std::vector<Vec3> targets = {across, near, nearer};
  EXPECT_EQ(f->FindPath(start, targets), 1);
  EXPECT_EQ(f->targetIdx, 1);
  ASSERT_TRUE(f->IsComplete());
  EXPECT_NEAR(f->totalLen, glm::distance(start, near), 0.05f);
  EXPECT_NEAR(glm::distance(f->path.corners.back(), near), 0.0f, 0.05f);
}

TEST_F(TwoRoads, NoCompletePathKeepsTheLastLengthAndGivesNoPoint) {
  PathFinder* f = s.Finder();
  const std::vector<Vec3> reachable = {near};
  ASSERT_EQ(f->FindPath(start, reachable), 0);
  const float len = f->totalLen;
  const std::vector<Vec3> unreachable = {across};
  EXPECT_EQ(f->FindPath(start, unreachable), -1);
  EXPECT_EQ(f->targetIdx, -1);
  EXPECT_EQ(f->path.status, NavPathStatus::partial);
  EXPECT_FLOAT_EQ(f->totalLen, len);
  // Starts true so that the check below proves GetPos writes false. The zero vector is itself a
  // possible position, so callers must tell this case by targetIdx being -1.
  bool isEnd = true;
  EXPECT_EQ(f->GetPos(0.5f, isEnd), Vec3(0));
  EXPECT_FALSE(isEnd);
}

TEST_F(TwoRoads, AnEmptyListChangesNothing) {
  PathFinder* f = s.Finder();
  const std::vector<Vec3> reachable = {near};
  ASSERT_EQ(f->FindPath(start, reachable), 0);
  // A copy, since comparing the finder's own list with itself would prove nothing.
  const std::vector<Vec3> corners = f->path.corners;
  // Unlike a failed search, which resets targetIdx, this returns -1 while the finder keeps its
  // earlier target and corners.
  EXPECT_EQ(f->FindPath(nearer, std::vector<Vec3>{}), -1);
  EXPECT_EQ(f->targetIdx, 0);
  EXPECT_EQ(f->path.corners, corners);
  f->Clear();
  EXPECT_EQ(f->targetIdx, -1);
  EXPECT_TRUE(f->path.corners.empty());
}

TEST(PathFinder, WithoutANavigationMeshNothingIsReachable) {
  World w;
  // Made without the fixture's Finder(), so query is never assigned.
  PathFinder* f = w.CreateObject("finder")->AddComponent<PathFinder>();
  const std::vector<Vec3> targets = {{1, 0, 1}};
  EXPECT_EQ(f->FindPath({0, 0, 0}, targets), -1);
  EXPECT_FALSE(f->IsComplete());
}

// Along a path of corners (0,0,0) -> (3,0,0) -> (3,0,4).
TEST(PathMath, PointAlongAPath) {
  const std::vector<Vec3> c = {{0, 0, 0}, {3, 0, 0}, {3, 0, 4}};
  struct Case {
    float dis;
    Vec3 want;
    bool isEnd;
  };
  const Case cases[] = {
      {0.0f, {0, 0, 0}, false},
      {1.5f, {1.5f, 0, 0}, false},
      {3.0f, {3, 0, 0}, false},   // exactly the first segment's end: corner 1, not the end
      {5.0f, {3, 0, 2}, false},
      {7.0f, {3, 0, 4}, false},   // exactly the whole length
      {7.5f, {3, 0, 4}, true},    // past the end: the last corner
      {-1.0f, {-1, 0, 0}, false}, // behind the first corner on the first segment's line
  };
  for (const Case& k : cases) {
    // Preset to the opposite of the expected value, so a call that leaves the flag unwritten
    // fails.
    bool isEnd = !k.isEnd;
    const Vec3 p = PointAlong(c, k.dis, &isEnd);
    EXPECT_EQ(p, k.want) << "dis " << k.dis;
    EXPECT_EQ(isEnd, k.isEnd) << "dis " << k.dis;
  }
  EXPECT_FLOAT_EQ(PolylineLength(c), 7.0f);
}

TEST(PathMath, RepeatedCornersGiveNoNaN) {
  const std::vector<Vec3> c = {{1, 0, 1}, {1, 0, 1}, {1, 0, 3}};
  bool isEnd = false;
  const Vec3 p = PointAlong(c, 0.0f, &isEnd);
  EXPECT_EQ(p, Vec3(1, 0, 1));
  // The first segment has no length, so the whole unit is spent on the second, half of its 2
  // units.
  EXPECT_EQ(PointAlong(c, 1.0f), Vec3(1, 0, 2));
  const std::vector<Vec3> one = {{2, 0, 2}};
  EXPECT_EQ(PointAlong(one, 1.0f, &isEnd), Vec3(2, 0, 2));
  EXPECT_TRUE(isEnd);
}

}  // namespace
}  // namespace ri
