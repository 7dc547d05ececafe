// A beast's ground marked on the island: which road it can walk from the
// start, and the mark a beast level carries through a retry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/CoreTestSupport.h"
#include "hazards/LevelRun.h"

#include "app/Game.h"
#include "core/G.h"
#include "core/Level.h"
#include "hazards/beast/Beast.h"
#include "hazards/beast/BeastGround.h"
#include "level/GimmickModule.h"
#include "platform/scene/GameObject.h"

namespace ri {
namespace {

// 13 x 13 points: ground (7) everywhere, an L of road (8) with one
// unpaintable road point in it, a road point touching the L only at a corner,
// and a road point apart.
FarmGrid Fixture() {
  FarmGrid g;
  g.Setup(2, 2, 2);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 13; ++x) g.SetCell(x, y, 7);
  for (int x = 2; x <= 6; ++x) g.SetCell(x, 3, 8);  // the L's foot, along row 3
  for (int y = 4; y <= 6; ++y) g.SetCell(2, y, 8);  // its leg, up column 2
  g.SetCell(4, 3, 8 | FarmGrid::kUnpaintable);
  g.SetCell(7, 4, 8);    // corner to corner with (6, 3)
  g.SetCell(10, 10, 8);  // alone
  return g;
}

TEST(BeastGround, TheRoadJoinedSideBySideToTheBeastsPointIsItsGround) {
  const FarmGrid grid = Fixture();
  const std::vector<GridPos> theL = {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {2, 4}, {2, 5}, {2, 6}};
  struct Case {
    GridPos start;
    std::vector<GridPos> cells;
  } const cases[] = {
      {{2, 6}, theL},          // from the leg's end: the whole L, row by row
      {{4, 3}, theL},          // from the unpaintable point: still road
      {{7, 4}, {{7, 4}}},      // a corner is no way through
      {{10, 10}, {{10, 10}}},  // alone
      {{8, 8}, {}},            // on plain ground: nothing to walk
      {{-1, 3}, {}},           // off the island
      {{13, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y);
    EXPECT_EQ(BeastGroundCells(grid, c.start), c.cells);
  }
}

using BeastGroundLevel = test::HeadlessGameTest;

// Level 14's wolf stands on its den at the bridge: the mark lies over it,
// a little above the road, and a retry (the naive road is bitten) leaves one
// mark, not one per attempt.
TEST_F(BeastGroundLevel, ABeastLevelMarksTheDenUnderTheBeastAndARetryKeepsOneMark) {
  AppOptions o = HeadlessOptions();
  o.level = test::TablePosition(14);
  std::string script;
  ASSERT_TRUE(ReadFileText(std::string(RI_DEFAULT_DATA_DIR) + "/LevelData/src/Level14.naive.json", script));
  auto g = Boot(o, script.c_str());
  for (int i = 0; i < 120 && !g->LevelBuilt(); ++i) g->Frame(test::kDt);
  ASSERT_TRUE(g->LevelBuilt());
  Frames(*g, 2);

  auto marks = [] { return G::gimmick ? G::gimmick->Object().GetComponent<BeastGroundMarks>() : nullptr; };
  auto beastAt = [] {
    for (GameObject* c : G::gimmick->Object().Children())
      if (c->GetComponent<Beast>()) return c->Position();
    for (GameObject* c : G::gimmick->Object().Children())
      for (GameObject* d : c->Children())
        if (d->GetComponent<Beast>()) return d->Position();
    ADD_FAILURE() << "no beast";
    return Vec3(0);
  };
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    const BeastGroundMarks* m = marks();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->MarkCount(), 1u);
    const Bounds b = m->mesh->CurrentBounds();
    const Vec3 at = beastAt();
    EXPECT_TRUE(at.x > b.min.x && at.x < b.max.x && at.z > b.min.z && at.z < b.max.z)
        << "beast at " << at.x << "," << at.z << ", mark " << b.min.x << ".." << b.max.x << " x " << b.min.z << ".."
        << b.max.z;
    EXPECT_FLOAT_EQ(b.max.y, BeastGroundMarks::kLift);
    EXPECT_LT(b.Size().x, 4.0f) << "the den, not the island";
    if (attempt == 0) {
      // Bitten on the straight road, the level starts again.
      const int before = G::level->retryCount;
      for (int i = 0; i < 60 * 10 && G::level->retryCount == before; ++i) g->Frame(test::kDt);
      ASSERT_GT(G::level->retryCount, before);
      Frames(*g, 2);
    }
  }
}

}  // namespace
}  // namespace ri
