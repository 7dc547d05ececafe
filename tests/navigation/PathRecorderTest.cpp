#include <gtest/gtest.h>

#include <vector>

#include "navigation/PathDrawer.h"
#include "navigation/PathRecorder.h"
#include "platform/components/RenderSystem.h"
#include "platform/render/DrawList.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/GameObject.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct RecorderScene : ::testing::Test {
  World w;
  GameObject* leader = w.CreateObject("rescuer0");
  PathRecorder* rec = w.CreateObject("pathRecorder")->AddComponent<PathRecorder>();
  void SetUp() override { rec->target = leader; }
};

// Points A, B one unit apart and the leader at C, 2 units past B.
TEST_F(RecorderScene, PointBehindTheLeaderAlongTheTrail) {
  const Vec3 a(0, 0, 0), b(1, 0, 0);
  leader->SetPosition({3, 0, 0});
  const std::vector<Vec3> seed = {a, b};
  rec->AddDefaultPos(seed);
  struct Case {
    float dis;
    Vec3 want;
  };
  const Case cases[] = {
      {2.5f, {0.5f, 0, 0}},  // 0.5 from B toward A
      {3.2f, a},             // longer than the trail's 3 units: A
      {2.0f, b},
      {0.5f, {2.5f, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(rec->GetPos(c.dis, true, true), c.want) << c.dis;
  // The leader's point was only borrowed for the query.
  EXPECT_EQ(rec->posList.size(), 2u);
  EXPECT_EQ(rec->lenList.size(), 1u);
  // Without the leader the trail's head is B.
  EXPECT_EQ(rec->GetPos(0.5f, true, false), Vec3(0.5f, 0, 0));
  // Forward from the oldest point.
  EXPECT_EQ(rec->GetPos(0.25f, false, false), Vec3(0.25f, 0, 0));
  EXPECT_EQ(rec->GetPos(5.0f, false, false), b);
}

TEST_F(RecorderScene, RecordsAPointOnlyAfterMoreThanTheGap) {
  leader->SetPosition({0, 0, 0});
  w.RunFrame(kDt);
  ASSERT_EQ(rec->posList.size(), 1u);
  // 0.03 units a frame: a new point every seventh frame (0.21 > 0.2), never 0.2 or less apart.
  for (int i = 1; i <= 70; ++i) {
    leader->SetPosition({0.03f * float(i), 0, 0});
    w.RunFrame(kDt);
  }
  ASSERT_EQ(rec->posList.size(), 11u);
  ASSERT_EQ(rec->lenList.size(), rec->posList.size() - 1);
  for (float len : rec->lenList) EXPECT_GT(len, PathRecorder::disGap);
  EXPECT_NEAR(rec->GetTotalLen(), 2.1f, 1e-4f);
}

TEST_F(RecorderScene, FewerThanTwoPointsGiveTheZeroVector) {
  leader->SetPosition({4, 0, 4});
  EXPECT_EQ(rec->GetPos(1.0f, true, true), Vec3(0));
  w.RunFrame(kDt);
  EXPECT_EQ(rec->GetPos(1.0f, true, true), Vec3(0));
  rec->Clear();
  EXPECT_TRUE(rec->posList.empty());
  EXPECT_TRUE(rec->lenList.empty());
}

TEST(PathDrawer, GrowsItsLengthAndWalksForward) {
  World w;
  PathDrawer* d = w.CreateObject("pathDrawer")->AddComponent<PathDrawer>();
  const std::vector<Vec3> seed = {{0, 0, -1}, {0, 0, 0}};
  d->AddDefaultPos(seed);
  d->AddPoint({3, 0, 0});
  d->AddPoint({3, 0, 4});
  EXPECT_FLOAT_EQ(d->totalLen, 8.0f);
  EXPECT_FLOAT_EQ(d->FirstSegmentLen(), 1.0f);
  EXPECT_EQ(d->GetPos(2.5f), Vec3(1.5f, 0, 0));
  EXPECT_EQ(d->GetPos(4.0f), Vec3(3, 0, 0));
  EXPECT_EQ(d->GetPos(20.0f), Vec3(3, 0, 4));
  d->Clear();
  EXPECT_FLOAT_EQ(d->totalLen, 0.0f);
  d->AddPoint({1, 0, 1});  // an empty drawer takes its first point
  EXPECT_FLOAT_EQ(d->totalLen, 0.0f);
  EXPECT_EQ(d->GetPos(1.0f), Vec3(1, 0, 1));
}

TEST(PathDrawer, ShowsItsPathAsLinesOverTheGround) {
  World w;
  NullRenderer renderer;
  RenderSystem& rs = w.System<RenderSystem>();
  rs.SetRenderer(&renderer);
  PathDrawer* d = w.CreateObject("pathDrawer")->AddComponent<PathDrawer>();
  const std::vector<Vec3> seed = {{0, 0, 0}, {1, 0, 0}, {1, 0, 2}};
  d->AddDefaultPos(seed);
  const auto lines = [&] {
    w.RunFrame(kDt);
    return rs.LastDrawList().Lines().size();
  };
  EXPECT_EQ(lines(), 2u);
  d->SetEnabled(false);
  EXPECT_EQ(lines(), 0u);
}

}  // namespace
}  // namespace ri
