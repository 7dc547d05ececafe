#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hazards/swirl/Swirl.h"
#include "terrain/TerrainSceneFixture.h"

namespace ri {
namespace {

// Over painted road, a swallowing whirlpool of radius 2 (its trap scale)
// erases the walkable top layer within 0.7 x radius of its centre, once.
TEST(SwirlErase, TheSwallowClearsTheTopLayerWithinSevenTenthsOfTheRadius) {
  test::TerrainScene s(std::vector<std::string>(41, std::string(41, '#')), 2);
  s.Flow();
  s.Frame();
  const Vec3 centre = s.WorldOf({20, 20});
  const float cell = glm::distance(s.WorldOf({21, 20}), centre);
  ASSERT_GT(cell * 20, 2.5f) << "the picture reaches past the erase circle " << cell;
  auto* swirl = s.w.CreateObject("swirl")->AddComponent<Swirl>();
  TrapJata j;
  j.pos = Vector3Ser(centre);
  j.scale = 2;
  swirl->SetJata(j);
  s.Frame();
  ASSERT_EQ(s.Grid().Cell(20, 20), 8);
  swirl->Active({});
  s.Frame();
  // Road (8) is lowered to base ground (7) inside the circle of 1.4, in
  // every direction; outside it stays road.
  const struct {
    float at;
    uint8_t cell;
  } kCases[] = {{0, 7}, {0.9f, 7}, {1.3f, 7}, {1.55f, 8}, {2.4f, 8}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.at);
    const int k = int(std::lround(c.at / cell));
    EXPECT_EQ(s.Grid().Cell(20 + k, 20), c.cell);
    EXPECT_EQ(s.Grid().Cell(20, 20 - k), c.cell);
    EXPECT_EQ(s.Grid().Cell(20 - k, 20), c.cell);
  }
}

}  // namespace
}  // namespace ri
