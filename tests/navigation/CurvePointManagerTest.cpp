#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "navigation/CurvePointManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace ri {
namespace {

using T = CurvePointType;

struct Curves : ::testing::Test {
  World w;
  CurvePointManager* m = w.CreateObject("curvePoints")->AddComponent<CurvePointManager>();
  std::vector<Vec3> out;
  bool isLoop = true;

  void Add(std::initializer_list<std::pair<Vec3, T>> pts) {
    m->Clear();
    for (const auto& [p, t] : pts) m->AddPoint(p, t);
    m->SetupPoints();
  }
};

// Five points on a circle of radius 2, in list order round it.
TEST_F(Curves, ARingIsClosedAndStartsAtThePointNearestTheQuery) {
  std::vector<Vec3> ring;
  for (int i = 0; i < 5; ++i) {
    const float a = float(i) * 2.0f * kPi / 5.0f;
    ring.push_back({2 * std::cos(a), 0, 2 * std::sin(a)});
  }
  Add({{ring[0], T::normal}, {ring[1], T::normal}, {ring[2], T::normal}, {ring[3], T::normal}, {ring[4], T::normal}});
  ASSERT_TRUE(m->GetCurve(ring[2] * 1.1f, out, isLoop));
  EXPECT_TRUE(isLoop);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0], ring[2]);
  // Each step goes to a ring neighbour, and every point comes once.
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(glm::distance(out[i], out[(i + 1) % 5]), glm::distance(ring[0], ring[1]), 1e-4f);
}

TEST_F(Curves, AnOpenChainRunsFromOneEndToTheOther) {
  // end, normal, normal, end along x, listed out of order.
  Add({{{1, 0, 0}, T::normal}, {{3, 0, 0}, T::end}, {{0, 0, 0}, T::end}, {{2, 0, 0}, T::normal}});
  ASSERT_TRUE(m->GetCurve({2.1f, 0, 0.3f}, out, isLoop));
  EXPECT_FALSE(isLoop);
  ASSERT_EQ(out.size(), 4u);
  const bool fromLeft = out[0] == Vec3(0, 0, 0);
  const std::vector<Vec3> left = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  const std::vector<Vec3> right(left.rbegin(), left.rend());
  EXPECT_EQ(out, fromLeft ? left : right);
}

// A figure eight through one cross point at the origin: right lobe
// (1,1) (2,1) (3,0) (2,-1) (1,-1), left lobe mirrored.
TEST_F(Curves, AWalkGoesStraightThroughACrossPointAndClosesTheFigureEight) {
  Add({{{0, 0, 0}, T::cross},
       {{1, 0, 1}, T::normal}, {{2, 0, 1}, T::normal}, {{3, 0, 0}, T::normal}, {{2, 0, -1}, T::normal}, {{1, 0, -1}, T::normal},
       {{-1, 0, -1}, T::normal}, {{-2, 0, -1}, T::normal}, {{-3, 0, 0}, T::normal}, {{-2, 0, 1}, T::normal}, {{-1, 0, 1}, T::normal}});
  ASSERT_TRUE(m->GetCurve({2, 0, 1.2f}, out, isLoop));
  EXPECT_TRUE(isLoop);
  const std::vector<Vec3> want = {{2, 0, 1},   {1, 0, 1},  {0, 0, 0},  {-1, 0, -1}, {-2, 0, -1}, {-3, 0, 0},
                                  {-2, 0, 1},  {-1, 0, 1}, {0, 0, 0},  {1, 0, -1},  {2, 0, -1},  {3, 0, 0}};
  EXPECT_EQ(out, want);
}

TEST_F(Curves, AWalkThatCannotGoOnReturnsWhatItCollected) {
  // Two normal points: the second has nowhere to go but back.
  Add({{{0, 0, 0}, T::normal}, {{1, 0, 0}, T::normal}});
  ASSERT_TRUE(m->GetCurve({0, 0, 0}, out, isLoop));
  EXPECT_FALSE(isLoop);
  EXPECT_EQ(out, (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}}));
}

TEST_F(Curves, NoCurvePointsGiveNoChain) {
  Add({});
  EXPECT_FALSE(m->GetCurve({0, 0, 0}, out, isLoop));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(isLoop);
  // Only end points: no normal point to start from.
  Add({{{0, 0, 0}, T::end}, {{1, 0, 0}, T::end}});
  EXPECT_FALSE(m->GetCurve({0, 0, 0}, out, isLoop));
}

TEST_F(Curves, APointWithoutANeighbourIsLoggedAndSkipped) {
  log::Capture cap;
  Add({{{5, 0, 5}, T::normal}});
  EXPECT_EQ(cap.CountErrors(CurvePointManager::kNoNeighbourError), 1);
  EXPECT_FALSE(m->GetCurve({5, 0, 5}, out, isLoop));
  EXPECT_TRUE(out.empty());
}

TEST_F(Curves, ACoincidentPointIsNeverItsOwnNeighbour) {
  Add({{{0, 0, 0}, T::normal}, {{0, 0, 0}, T::normal}, {{1, 0, 0}, T::normal}});
  for (size_t i = 0; i < m->points.size(); ++i)
    for (int n : m->points[i].point) EXPECT_NE(n, int(i));
}

}  // namespace
}  // namespace ri
