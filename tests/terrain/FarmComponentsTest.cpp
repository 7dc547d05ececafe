// The terrain's scene components: block objects set up and reused, their
// state, colliders and navigation markers following the cells, the floor
// queries.
#include <gtest/gtest.h>

#include "TerrainSceneFixture.h"
#include "core/InGameData.h"
#include "level/Theme.h"
#include "platform/components/Collider.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/NavMeshSource.h"
#include "platform/components/ParticleSystem.h"
#include "platform/core/Log.h"
#include "terrain/EarthFX.h"
#include "terrain/FarmGroupGizmos.h"
#include "platform/components/RenderSystem.h"
#include "platform/render/NullRenderer.h"

namespace ri {
namespace {

using test::TerrainScene;

// 2 x 2 blocks (grid 13 x 13; row and column 12 are beyond the picture).
// Road over grid x 3..9, y 3..9, around the corner (6, 6) that all four
// blocks share, so each block holds a piece of it.
std::vector<std::string> Island12() {
  return {
      "............",  // y 11
      "............",  //
      "...#######..",  // y 9
      "...#######..",  //
      "...#######..",  //
      "...#######..",  // y 6
      "...#######..",  //
      "...#######..",  //
      "...#######..",  // y 3
      "............",  //
      "~~~~~~~~~~~~",  //
      "~~~~~~~~~~~~",  // y 0
  };
}

TEST(FarmComponents, LayersInUseAreShownAndTheirBlocksNamedAndPlaced) {
  TerrainScene s(Island12(), 2);
  FarmGroup* g = s.Group();
  EXPECT_EQ(g->quadNumX, 2);
  EXPECT_EQ(g->quadNumY, 2);
  EXPECT_EQ(g->GlobalGridNumX(), 13);
  ASSERT_EQ(g->layers.size(), 2u);
  for (int i = 0; i < FarmGroup::maxLayerCount; ++i) {
    GameObject& lo = g->originLayers[size_t(i)].Get()->Object();
    EXPECT_EQ(lo.Name(), "Layer" + std::to_string(i));
    EXPECT_EQ(lo.ActiveSelf(), i < 2) << i;
    EXPECT_FLOAT_EQ(lo.LocalPosition().y, -0.5f * float(i));
  }
  FarmLayer* top = s.Layer(0);
  EXPECT_EQ(top->Object().ChildCount(), 4);
  FarmQuad* q = s.Quad(0, 1, 1);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Object().Name(), "Quad3");
  EXPECT_EQ(q->Object().LocalPosition(), Vec3(0.8f, 0.0f, 0.8f));
  EXPECT_EQ(q->Object().Layer(), "Floor");
  EXPECT_EQ(s.Quad(1, 1, 1)->Object().Layer(), "NoFoamFloor");
  // Colliders and the navigation marker on the top layer only.
  EXPECT_NE(q->Object().GetComponent<BoxCollider>(), nullptr);
  EXPECT_NE(q->Object().GetComponent<NavMeshSource>(), nullptr);
  EXPECT_EQ(s.Quad(1, 1, 1)->Object().GetComponent<MeshCollider>(), nullptr);
  EXPECT_EQ(s.Quad(1, 1, 1)->Object().GetComponent<NavMeshSource>(), nullptr);
}

TEST(FarmComponents, GizmosDrawTheBlockGridOnlyWhileDebugLinesShow) {
  TerrainScene s(Island12(), 2);
  RenderSystem& rs = s.w.System<RenderSystem>();
  NullRenderer renderer;
  rs.SetRenderer(&renderer);
  auto greyLines = [&] {
    std::vector<std::pair<Vec3, Vec3>> out;
    for (const auto& l : rs.LastDrawList().Lines())
      if (l.color == glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)) out.emplace_back(l.a, l.b);
    return out;
  };
  s.Frame();
  EXPECT_TRUE(greyLines().empty());
  rs.showDebug = true;
  s.Frame();
  const auto lines = greyLines();
  ASSERT_EQ(lines.size(), 6u) << "3 block edges along each axis of a 2 x 2 grid";
  // The first runs along z at x = 0 over both blocks, just above the top layer.
  EXPECT_EQ(lines[0].first, Vec3(0, FarmGroupGizmos::kLift, 0));
  EXPECT_EQ(lines[0].second, Vec3(0, FarmGroupGizmos::kLift, 1.6f));
  EXPECT_EQ(lines[5].first, Vec3(0, FarmGroupGizmos::kLift, 1.6f));
  EXPECT_EQ(lines[5].second, Vec3(1.6f, FarmGroupGizmos::kLift, 1.6f));
}

TEST(FarmComponents, ASecondSetupReusesBlocksAndOnlyAddsOrDestroysTheDifference) {
  TerrainScene s(Island12(), 1);
  GameObject* quad0 = &s.Quad(0, 0, 0)->Object();
  // A stray child without a block is reported and left out.
  s.w.CreateObject("Stray", &s.Layer(0)->Object());
  s.Frame();
  FarmData wide = test::FarmOfRows(std::vector<std::string>(6, std::string(18, '.')), 1);
  {
    log::Capture capture;
    s.Group()->BuildTerrain(wide);
    EXPECT_EQ(capture.CountErrors("Can't find Quad in child"), 1);
  }
  EXPECT_EQ(s.Group()->quadNumX, 3);
  EXPECT_EQ(s.Group()->quadNumY, 1);
  EXPECT_EQ(&s.Quad(0, 0, 0)->Object(), quad0) << "block 0 reused";
  s.Frame();  // the surplus goes at the end of the frame
  int blocks = 0;
  for (GameObject* c : s.Layer(0)->Object().Children()) blocks += c->GetComponent<FarmQuad>() != nullptr;
  EXPECT_EQ(blocks, 3);
  EXPECT_EQ(s.Quad(0, 2, 0)->Object().Name(), "Quad2");
}

// The three states and what each turns on: the block (0, 0) of a one-block
// picture painted full, partly and not at all.
TEST(FarmComponents, BlockStateDecidesMeshCollidersAndNavigationMarker) {
  struct Case {
    const char* name;
    char fill;        // every picture cell
    char corner;      // picture cell (0, 0)
    QuadState state;  // of top-layer block (0, 0)
  } cases[] = {
      {"road everywhere", '#', '#', QuadState::full},
      {"road with a base corner", '#', '.', QuadState::mesh},
      {"base ground", '.', '.', QuadState::empty},
  };
  for (const Case& c : cases) {
    // 7 x 7 picture: block (0, 0) has all its boundary points in it.
    std::vector<std::string> rows(7, std::string(7, c.fill));
    rows[6][0] = c.corner;
    TerrainScene s(rows, 2);
    s.Frame();
    FarmQuad* q = s.Quad(0, 0, 0);
    EXPECT_EQ(q->quadState, c.state) << c.name;
    auto* r = q->Object().GetComponent<MeshRenderer>();
    auto* box = q->Object().GetComponent<BoxCollider>();
    auto* mc = q->Object().GetComponent<MeshCollider>();
    auto* nav = q->Object().GetComponent<NavMeshSource>();
    const bool shown = c.state != QuadState::empty;
    EXPECT_EQ(r->Enabled(), shown) << c.name;
    EXPECT_EQ(nav->Enabled(), shown) << c.name;
    EXPECT_EQ(box->Enabled(), c.state == QuadState::full) << c.name;
    EXPECT_EQ(mc->Enabled(), c.state == QuadState::mesh) << c.name;
    if (c.state == QuadState::full) {
      EXPECT_EQ(r->mesh, s.Group()->FullRectMesh(true)) << "the shared mesh";
      EXPECT_EQ(box->Center(), Vec3(0.4f, -0.25f, 0.4f));
      EXPECT_EQ(box->Size(), Vec3(0.8f, 0.5f, 0.8f));
      EXPECT_EQ(r->GetMaterial(), s.Layer(0)->quadMat_gpu.get());
    } else {
      EXPECT_EQ(box->Size(), Vec3(0.0f)) << c.name;
    }
    if (c.state == QuadState::mesh) {
      EXPECT_EQ(r->mesh, q->OwnMesh());
      EXPECT_EQ(mc->GetMesh(), q->OwnMesh().get());
      EXPECT_GT(q->OwnMesh()->VertexCount(), 0u);
      EXPECT_EQ(r->GetMaterial(), s.Layer(0)->quadMat.get());
    }
    // The lower layer's block is hidden exactly when the road above is full.
    EXPECT_EQ(s.Quad(1, 0, 0)->Object().ActiveSelf(), c.state != QuadState::full) << c.name;
  }
}

// Painting and erasing move a block through its states; its colliders, the
// navigation marker and the block under it follow at once.
TEST(FarmComponents, CollidersAndMarkerFollowTheBlockThroughPaintAndErase) {
  TerrainScene s(std::vector<std::string>(7, std::string(7, '.')), 2);
  s.Frame();
  FarmQuad* q = s.Quad(0, 0, 0);
  FarmPaint* p = s.Painter();
  auto* box = q->Object().GetComponent<BoxCollider>();
  auto* mc = q->Object().GetComponent<MeshCollider>();
  auto* nav = q->Object().GetComponent<NavMeshSource>();
  ASSERT_EQ(q->quadState, QuadState::empty);
  const Vec3 centre = s.WorldOf({3, 3});
  EXPECT_FALSE(s.Group()->IsOnFloor(centre));

  p->Paint(s.WorldOf({0, 0}), 0.4f, false, true);  // a bite at one corner
  s.Frame();
  EXPECT_EQ(q->quadState, QuadState::mesh);
  EXPECT_TRUE(mc->Enabled());
  EXPECT_TRUE(nav->Enabled());
  EXPECT_FALSE(box->Enabled());
  const uint64_t version = q->OwnMesh()->Version();

  p->Paint(centre, 2.0f, false, true);  // everything
  s.Frame();
  EXPECT_EQ(q->quadState, QuadState::full);
  EXPECT_TRUE(box->Enabled());
  EXPECT_FALSE(mc->Enabled());
  EXPECT_TRUE(nav->Enabled());
  // Painting marks only the painting layer: the block below keeps its state
  // until a rebuild finds it covered.
  EXPECT_TRUE(s.Quad(1, 0, 0)->Object().ActiveSelf());
  EXPECT_TRUE(s.Group()->IsOnFloor(centre));

  p->Paint(s.WorldOf({6, 6}), 0.4f, true, false);  // erase a corner again
  s.Frame();
  EXPECT_EQ(q->quadState, QuadState::mesh);
  EXPECT_TRUE(mc->Enabled());
  EXPECT_NE(q->OwnMesh()->Version(), version) << "the own mesh was rebuilt";
  EXPECT_TRUE(s.Quad(1, 0, 0)->Object().ActiveSelf()) << "the erase marked the layer below";

  p->Paint(centre, 2.0f, true, false);  // erase everything
  s.Frame();
  EXPECT_EQ(q->quadState, QuadState::empty);
  EXPECT_FALSE(mc->Enabled());
  EXPECT_FALSE(box->Enabled());
  EXPECT_FALSE(nav->Enabled());
  EXPECT_FALSE(s.Group()->IsOnFloor(centre));
}

TEST(FarmComponents, OnlyMarkedBlocksRebuildOncePerFrame) {
  TerrainScene s(std::vector<std::string>(12, std::string(18, '.')), 2);
  s.Frame();
  const int64_t before = s.Group()->stats.blocksRebuilt;
  // Two dabs inside block (1, 0) in one frame: one rebuild.
  s.Painter()->Paint(s.WorldOf({9, 3}), 0.2f, false, true);
  s.Painter()->Paint(s.WorldOf({10, 3}), 0.2f, false, true);
  s.Frame();
  EXPECT_EQ(s.Group()->stats.blocksRebuilt - before, 1);
  s.Frame();
  EXPECT_EQ(s.Group()->stats.blocksRebuilt - before, 1) << "nothing marked, nothing rebuilt";
}

TEST(FarmComponents, IsOnFloorLooksOneUnitAroundUnderThePoint) {
  TerrainScene s(Island12(), 1);
  s.Frame();
  // The road's blocks reach from world 0.47 to 1.27 along x and z.
  struct Case {
    Vec3 pos;
    bool onFloor;
  } cases[] = {
      {{0.8f, 5.0f, 0.8f}, true},    // height does not matter
      {{0.8f, 0.0f, 2.1f}, true},    // within a unit of the road's edge
      {{0.8f, 0.0f, -1.5f}, false},  // far off
  };
  for (const Case& c : cases) EXPECT_EQ(s.Group()->IsOnFloor(c.pos), c.onFloor) << c.pos.z;
}

TEST(FarmComponents, ScanUnpaintableAreaFollowsCollidersOnTheUnpaintableLayer) {
  TerrainScene s(std::vector<std::string>(6, std::string(6, '.')), 1);
  s.Grid().SetCell(5, 5, 7 | FarmGrid::kUnpaintable);  // a stale flag, cleared by the scan
  GameObject* rock = s.w.CreateObject("Rock");
  rock->SetLayer("Unpaintable");
  rock->SetPosition(s.WorldOf({1, 1}));
  rock->AddComponent<BoxCollider>()->SetSize({0.2f, 1.0f, 0.2f});
  s.Frame();
  s.Group()->ScanUnpaintableArea();
  EXPECT_EQ(s.Cell(1, 1), 7 | FarmGrid::kUnpaintable);
  EXPECT_EQ(s.Cell(3, 3), 7);
  EXPECT_EQ(s.Cell(5, 5), 7);
}

TEST(FarmComponents, BuiltSceneHasCameraLightSurfaceAndAHiddenFakePlane) {
  TerrainScene s(Island12(), 1);
  GameObject* cam = s.w.FindObject("Main Camera");
  ASSERT_NE(cam, nullptr);
  // The island is 1.6 x 1.6 units: the camera sits at its centre + (0, 38, -22).
  EXPECT_NEAR(cam->Position().x, 0.8f, 1e-5f);
  EXPECT_NEAR(cam->Position().y, 38.0f, 1e-5f);
  EXPECT_NEAR(cam->Position().z, 0.8f - 22.0f, 1e-5f);
  EXPECT_NEAR(cam->GetComponent<SceneCamera>()->camera.fieldOfView, 45.0f, 1e-6f);
  // The centre of the screen looks at the island's centre (about).
  s.Frame();
  const Vec2 c = s.Screen({0.8f, 0.0f, 0.8f});
  EXPECT_NEAR(c.x, 270.0f, 1.0f);
  EXPECT_NEAR(c.y, 480.0f, 15.0f);
  EXPECT_NE(s.w.FindObject("Directional Light"), nullptr);
  EXPECT_NE(s.level.surface.Get(), nullptr);
  GameObject* plane = s.Group()->fakePlane.Get();
  ASSERT_NE(plane, nullptr);
  EXPECT_FALSE(plane->ActiveSelf());
  s.Group()->ShowFakePlane(true);
  EXPECT_TRUE(plane->ActiveSelf());
}

// inspect --blocks: the corner-triangle block of the meshing rules, its
// neighbours empty, and a covered block reported as hidden.
TEST(FarmComponents, InspectBlocksCountsEachBlocksOwnMesh) {
  // Picture 12 x 6 of base ground: block (0, 0) has only its corner (0, 0)
  // solid in the top layer (road ends between points 2 and 3 along both
  // edges); block (1, 0) has no road.
  std::vector<std::string> rows = {
      "............",  // y 5
      "............",  //
      "............",  //
      "#...........",  //
      "#...........",  //
      "###.........",  // y 0
  };
  const FarmData farm = test::FarmOfRows(rows, 2);
  Image picture(12, 6, Rgba8{0, 0, 0, 255});
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 12; ++x) picture.At(x, y) = farm.At(x, y) == 8 ? Rgba8{0, 200, 0, 255} : Rgba8{0, 120, 0, 255};
  const Json layers = InspectBlocks(picture);
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0]["layerIdx"], 0);
  const Json& b0 = layers[0]["blocks"][0];
  EXPECT_EQ(b0["state"], "mesh");
  EXPECT_EQ(b0["vertices"], 3 + 12);
  EXPECT_EQ(b0["triangles"], 1 + 6);
  EXPECT_EQ(layers[0]["blocks"][1]["state"], "empty");
  EXPECT_EQ(layers[0]["blocks"][1]["vertices"], 0);
  // Base ground everywhere in the picture: layer 1 blocks are meshes (the
  // top edge, row 6, is beyond the picture), none covered.
  EXPECT_EQ(layers[1]["blocks"][0]["state"], "mesh");
  EXPECT_EQ(layers[1]["layerIdx"], 1);
}

TEST(FarmComponents, InspectBlocksReportsCoveredBlocksAsHidden) {
  // 7 x 7 road: top block full, the block under it hidden.
  Image picture(7, 7, Rgba8{0, 200, 0, 255});
  log::Capture capture;  // a road-only picture has no layer count: clamped to 1
  const Json layers = InspectBlocks(picture);
  ASSERT_EQ(layers.size(), 1u);
  // Two layers from a picture that also has base ground somewhere.
  picture.At(3, 3) = Rgba8{0, 120, 0, 255};
  const Json two = InspectBlocks(picture);
  ASSERT_EQ(two.size(), 2u);
  ASSERT_EQ(two[0]["blocks"].size(), 4u);  // 7 px -> 2 x 2 blocks
  EXPECT_EQ(two[0]["blocks"][0]["state"], "full");
  EXPECT_EQ(two[0]["blocks"][0]["vertices"], 0);
  EXPECT_EQ(two[1]["blocks"][0]["state"], "hidden");
  EXPECT_EQ(two[0]["blocks"][3]["state"], "mesh") << "its far corner is beyond the picture";
}


TEST(TerrainReport, CountsPaintedCellsAndRebakesAndDumpsThePictureArea) {
  TerrainScene s(std::vector<std::string>(12, std::string(18, '.')), 2);
  s.Frames(2);
  s.MouseStroke({0.5f, 0, 0.8f}, {1.9f, 0, 0.8f});
  s.Frames(2);
  const Json r = TerrainReport(s.w, true);
  EXPECT_EQ(r["paintedCells"], s.CountCells(8));
  EXPECT_GT(r["paintedCells"].get<int>(), 0);
  EXPECT_GT(r["rebakes"].get<int>(), 0);
  EXPECT_GT(r["paintFrames"].get<int>(), 0);
  EXPECT_GE(r["paintFramePeakMs"].get<double>(), r["paintFrameMedianMs"].get<double>());
  const Json& g = r["grid"];
  EXPECT_EQ(g["width"], 18);
  EXPECT_EQ(g["height"], 12);
  ASSERT_EQ(g["grid"].size(), 12u);
  EXPECT_EQ(g["grid"][0].size(), 18u);
  const GridPos p = s.Grid().WorldPosToGridPos({1.2f, 0, 0.8f});
  EXPECT_EQ(g["grid"][size_t(p.y)][size_t(p.x)], 8);
  EXPECT_EQ(g["layers"].size(), 2u);
  EXPECT_FALSE(TerrainReport(s.w, false).contains("grid"));
  World empty;
  EXPECT_TRUE(TerrainReport(empty, false).is_null());
}


TEST(TerrainLevel, RegisteredSceneBuildsTheLevelPictureWhenLoaded) {
  FarmData farm;
  std::string err;
  ASSERT_TRUE(LoadFarmData(std::string(RI_DEFAULT_DATA_DIR) + "/LevelData/Level1.png", farm, &err)) << err;
  World w;
  RegisterTerrainLevelScene(w, "Level", 3, farm);
  w.LoadScene("Level");
  w.FlushSceneLoads();
  FarmGroup* g = w.FindComponent<FarmGroup>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->PictureWidth(), farm.width);
  EXPECT_EQ(g->layerCount, farm.layerCount);
  w.RunFrame(1.0f / 60.0f);
  // The picture's road is walkable at once.
  int road = 0;
  for (int y = 0; y < g->quadNumY; ++y)
    for (int x = 0; x < g->quadNumX; ++x) road += g->Terrain().Layer(0).Block(x, y).quadState != QuadState::empty;
  EXPECT_GT(road, 0);
  EXPECT_GT(w.System<NavigationSystem>().Surface()->Builder().PolyCount(), 0);
  EXPECT_FALSE(LoadFarmData("/nonexistent.png", farm, &err));
}

}  // namespace
}  // namespace ri


namespace ri {
namespace {

// With a theme handed to the terrain the layers, the fake plane and the dust take
// the theme's materials, and follow its row changes.
TEST(FarmComponents, LayersPlaneAndDustFollowTheTheme) {
  auto bundle = InGameDataLoad::LoadNow(RI_DEFAULT_DATA_DIR);
  ASSERT_NE(bundle, nullptr);
  ASSERT_GE(bundle->themeData.infos.size(), 2u);
  Theme theme(bundle->themeData);
  TerrainScene s(std::vector<std::string>(7, std::string(7, '#')), 2, false, &theme);
  s.Frame();
  EXPECT_EQ(s.Layer(0)->quadMat, theme.LayerMaterial(0, false));
  EXPECT_EQ(s.Layer(1)->quadMat_gpu, theme.LayerMaterial(1, true));
  EXPECT_EQ(s.Quad(0, 0, 0)->Renderer()->GetMaterial(), theme.LayerMaterial(0, true).get());
  EarthFX* fx = s.Paint()->paintFX.Get();
  EXPECT_EQ(fx->beachFX()->material, theme.DustMaterial());

  theme.SetThemeIdx(1);  // a row is selected: plane and dust
  EXPECT_EQ(fx->beachFX()->material, theme.DustMaterial());
  EXPECT_EQ(s.Group()->fakePlane.Get()->GetComponent<MeshRenderer>()->GetMaterial(), theme.PlaneMaterial().get());
  theme.ApplyThemeChange();  // the change broadcast: the layers
  EXPECT_EQ(s.Layer(0)->quadMat, theme.LayerMaterial(0, false));
  EXPECT_EQ(s.Quad(0, 0, 0)->Renderer()->GetMaterial(), theme.LayerMaterial(0, true).get());
}

// A theme destroyed before the terrain: the layers and the dust let go of it
// and keep the materials they last took.
TEST(FarmComponents, ATerrainOutlivingItsThemeLetsGoOfIt) {
  auto bundle = InGameDataLoad::LoadNow(RI_DEFAULT_DATA_DIR);
  ASSERT_NE(bundle, nullptr);
  auto theme = std::make_unique<Theme>(bundle->themeData);
  const std::shared_ptr<Material> layer0 = theme->LayerMaterial(0, false);
  TerrainScene s(std::vector<std::string>(7, std::string(7, '#')), 2, false, theme.get());
  s.Frame();
  theme.reset();
  s.Group()->OnThemeChange();  // would read the destroyed theme
  s.Frame();
  EXPECT_EQ(s.Layer(0)->quadMat, layer0);
}

}  // namespace
}  // namespace ri
