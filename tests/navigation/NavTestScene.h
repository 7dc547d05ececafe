#pragma once
// A world with a navigation mesh over hand-made road cells (the road
// fixture of the navigation-mesh tests), for path finders and agents that
// query it directly. Cells are 0.8 / 6 units; the road top is y = 0.
#include <gtest/gtest.h>

#include "navigation/PathFinder.h"
#include "navigation/PathFinderAgent.h"
#include "platform/nav/NavFixture.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavQuery.h"
#include "platform/scene/GameObject.h"

namespace ri::test {

struct NavTestScene {
  static constexpr float kDt = 1.0f / 60.0f;
  World w;
  navfixture::RoadGrid grid;
  NavMeshBuilder nav;

  NavTestScene(int cellsX, int cellsZ)
      : grid(cellsX, cellsZ), nav(NavSettings{}, navfixture::BoundsMin(), navfixture::BoundsMax(grid)) {}

  // Road cells [x0, x1) x [z0, z1), then a rebake of the touched blocks.
  void Road(int x0, int z0, int x1, int z1, bool on = true) {
    grid.Fill(x0, z0, x1, z1, on);
    navfixture::SourceMesh scratch;
    navfixture::ApplyCells(nav, grid, x0, z0, x1, z1, true, scratch);
    nav.Update();
  }
  static Vec3 Cell(float x, float z) { return navfixture::CellCenter(x, z); }

  PathFinder* Finder() {
    PathFinder* f = w.CreateObject("finder")->AddComponent<PathFinder>();
    f->query = &nav.Query();
    return f;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.RunFrame(kDt);
  }
};

}  // namespace ri::test
