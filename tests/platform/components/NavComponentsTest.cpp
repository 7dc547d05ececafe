#include <gtest/gtest.h>

#include "platform/components/MeshRenderer.h"
#include "platform/components/NavMeshSource.h"
#include "platform/components/NavMeshSurface.h"
#include "platform/render/Primitives.h"
#include "platform/scene/GameObject.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Two 4 x 2 road plates along z with a gap between them, each a source.
struct NavScene : ::testing::Test {
  World w;
  NavMeshSurface* surface = nullptr;
  GameObject* plates[3] = {};
  void SetUp() override {
    GameObject* lnmb = w.CreateObject("lnmb");
    surface = lnmb->AddComponent<NavMeshSurface>();
    surface->Configure(NavSettings{}, {-4, -2, -4}, {4, 2, 12});
    auto mesh = std::make_shared<Mesh>(MakePlane({2, 4}, 4));
    for (int i = 0; i < 3; ++i) {
      plates[i] = w.CreateObject("plate" + std::to_string(i));
      plates[i]->SetPosition({0, 0, 2 + 4.0f * float(i)});
      plates[i]->AddComponent<MeshRenderer>()->mesh = mesh;
      plates[i]->AddComponent<NavMeshSource>();
    }
  }
  NavPathStatus PathStatus() {
    NavPath p;
    return surface->Query().FindPath({0, 0, 0.5f}, {0, 0, 11.5f}, p);
  }
};

TEST_F(NavScene, SourcesBakeAndRemovingOneMakesThePathPartial) {
  w.RunFrame(kDt);
  EXPECT_EQ(PathStatus(), NavPathStatus::complete);
  plates[1]->GetComponent<NavMeshSource>()->SetEnabled(false);
  w.RunFrame(kDt);
  EXPECT_EQ(PathStatus(), NavPathStatus::partial);
  plates[1]->GetComponent<NavMeshSource>()->SetEnabled(true);
  w.RunFrame(kDt);
  EXPECT_EQ(PathStatus(), NavPathStatus::complete);
  // Moving a plate away by code also opens the gap.
  plates[1]->SetPosition({20, 0, 6});
  w.RunFrame(kDt);
  EXPECT_EQ(PathStatus(), NavPathStatus::partial);
}

TEST_F(NavScene, CallbacksFireEveryUpdateAlsoWhenNothingChanged) {
  std::vector<int> rebuilt;
  surface->AddAfterRebake([&](const NavBuildStats& s) { rebuilt.push_back(s.tilesRebuilt); });
  for (int i = 0; i < 4; ++i) w.RunFrame(kDt);
  ASSERT_EQ(rebuilt.size(), 4u);
  EXPECT_GT(rebuilt[0], 0);
  EXPECT_EQ(rebuilt[1], 0);
  EXPECT_EQ(rebuilt[3], 0);
  EXPECT_EQ(surface->UpdateCount(), 4u);
}

TEST_F(NavScene, DestroyedSourceLeavesTheMesh) {
  w.RunFrame(kDt);
  w.Destroy(plates[1]);
  w.RunFrame(kDt);  // destroyed at the end of this frame
  w.RunFrame(kDt);  // and gone from the mesh in the next update
  EXPECT_EQ(PathStatus(), NavPathStatus::partial);
}

}  // namespace
}  // namespace ri
