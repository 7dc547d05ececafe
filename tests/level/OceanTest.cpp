#include "level/OceanGroup.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "level/Theme.h"
#include "navigation/CameraFollower.h"
#include "navigation/CameraSettings.h"
#include "platform/components/RenderSystem.h"
#include "platform/render/Camera.h"
#include "platform/components/MeshRenderer.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace ri {
namespace {

// Row n has type n, so SetThemeIdx(n) also picks type n. The row light (0.2, 0.3, 0.4) differs
// from the 0.9 default, which lets a test tell which of the two reached a material.
ThemeData TypesTable() {
  ThemeData d;
  d.defaultOceanLightColor = {0.9f, 0.9f, 0.9f, 1};
  d.infos.resize(10);
  for (int i = 0; i < 10; ++i) {
    d.infos[size_t(i)].type = ThemeType(i);
    d.infos[size_t(i)].oceanColor = {0.1f * float(i), 0.5f, 0.5f, 1};
    d.infos[size_t(i)].oceanLightColor = {0.2f, 0.3f, 0.4f, 1};
  }
  return d;
}

TEST(OceanWaterMesh, EquilateralLatticeWithColumnSpacing) {
  // Columns 0.8660254 apart, points 1 apart, odd columns shifted by half.
  EXPECT_FLOAT_EQ(WaterLatticePoint(1, 0).x - WaterLatticePoint(0, 0).x, 0.8660254f);
  EXPECT_FLOAT_EQ(WaterLatticePoint(1, 0).z, 0.5f);
  EXPECT_FLOAT_EQ(WaterLatticePoint(-1, 0).z, 0.5f);
  EXPECT_FLOAT_EQ(WaterLatticePoint(2, 3).z, 3.0f);

  Mesh m;
  BuildWaterMesh(3, 2, m);
  ASSERT_TRUE(m.IsValid());
  EXPECT_EQ(m.TriangleCount(), size_t(2 * 3) * size_t(4 * 2));
  const auto& p = m.Positions();
  for (size_t t = 0; t < m.TriangleCount(); ++t) {
    const glm::vec3 a = p[3 * t], b = p[3 * t + 1], c = p[3 * t + 2];
    // Every edge is one lattice step long (ignoring the small relief).
    for (auto [u, v] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
      EXPECT_NEAR(glm::length(glm::vec2(u.x - v.x, u.z - v.z)), 1.0f, 1e-5f);
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "front faces up";
    for (const glm::vec3& q : {a, b, c}) EXPECT_LE(std::abs(q.y), kWaterRelief * 0.5f + 1e-6f);
  }
  EXPECT_NEAR(m.GetBounds().min.x, -3 * 0.8660254f, 1e-5f);
  EXPECT_NEAR(m.GetBounds().max.x, 3 * 0.8660254f, 1e-5f);
  EXPECT_NEAR(m.GetBounds().min.z, -2.0f, 1e-5f);
  EXPECT_NEAR(m.GetBounds().max.z, 2.5f, 1e-5f);

  // Tiles: the submeshes follow one another over every triangle, and each
  // tile spans at most kWaterTileSteps columns and steps.
  Mesh big;
  BuildWaterMesh(kWaterTileSteps + 3, kWaterTileSteps * 2, big);
  ASSERT_EQ(big.SubmeshCount(), 3 * 4);
  uint32_t next = 0;
  for (int s = 0; s < big.SubmeshCount(); ++s) {
    const Submesh run = big.GetSubmesh(s);
    EXPECT_EQ(run.firstIndex, next);
    EXPECT_GT(run.indexCount, 0u);
    next += run.indexCount;
    const Bounds& b = big.SubmeshBounds(s);
    EXPECT_LE(b.max.x - b.min.x, kWaterTileSteps * 0.8660254f + 1e-4f);
    EXPECT_LE(b.max.z - b.min.z, kWaterTileSteps + 0.5f + 1e-4f);
  }
  EXPECT_EQ(next, big.Indices().size());

  // The same size gives the same mesh; a bad size is clamped and logged.
  Mesh again;
  BuildWaterMesh(3, 2, again);
  EXPECT_EQ(again.Positions(), m.Positions());
  log::Capture cap;
  BuildWaterMesh(0, -5, again);
  EXPECT_EQ(cap.CountErrors("Water grid size"), 2);
  EXPECT_EQ(again.TriangleCount(), 2u * 4u);
}

// A size asked for again gets the sheet already built; a bad size is
// clamped and logged on every ask, and shares the clamped size's sheet.
TEST(OceanWaterMesh, SheetsOfOneSizeAreBuiltOnceAndShared) {
  // The shared sheet is the built one with its skirt (four quads) after it,
  // as a run of its own beside the tiles.
  constexpr size_t kSkirtTriangles = 8;
  const auto a = SharedWaterMesh(5, 7);
  EXPECT_EQ(SharedWaterMesh(5, 7), a);
  EXPECT_EQ(a->TriangleCount(), size_t(2 * 5) * size_t(4 * 7) + kSkirtTriangles);
  const auto b = SharedWaterMesh(6, 7);
  EXPECT_NE(b, a);
  Mesh built;
  BuildWaterMesh(6, 7, built);
  ASSERT_EQ(b->Positions().size(), built.Positions().size() + 3 * kSkirtTriangles);
  EXPECT_TRUE(std::equal(built.Positions().begin(), built.Positions().end(), b->Positions().begin()));
  EXPECT_EQ(b->SubmeshCount(), built.SubmeshCount() + 1);
  for (int i = 0; i < 2; ++i) {
    log::Capture cap;
    EXPECT_EQ(SharedWaterMesh(0, 7)->TriangleCount(), size_t(2 * 1) * size_t(4 * 7) + kSkirtTriangles);
    EXPECT_EQ(cap.CountErrors("Water grid size"), 1);
  }
  EXPECT_EQ(SharedWaterMesh(0, 7), SharedWaterMesh(1, 7));
}

TEST(OceanGroup, WaterSizesAndTileCountsFollowTheTerrain) {
  struct Case { float w, h; int sx, sz, cols, rows; };
  // The columns are world width and height, the expected mesh sizes, then the expected tile
  // columns and rows. A terrain of size 0 still gets 2 by 3 tiles. At height 500 the rows stop at
  // 12, which at 16 units a tile span 192 units.
  const Case cases[] = {
      {12.8f, 19.2f, 32, 48, 3, 5},
      {100, 19.2f, 95, 48, 8, 5},
      {16, 16, 35, 46, 3, 4},
      {0, 0, 23, 35, 2, 3},
      {12.8f, 500, 32, 395, 3, 12},
  };
  World w;
  Theme theme{TypesTable()};
  for (const Case& c : cases) {
    EXPECT_EQ(WaterGridSizeX(c.w), c.sx) << c.w;
    EXPECT_EQ(WaterGridSizeZ(c.h), c.sz) << c.h;
    for (int row : {6, 7}) {  // cartoon sea, poison: both tiled planes
      // A new group for each pass starts the count without tiles made for an earlier size.
      OceanGroup* g = OceanGroup::Create(w);
      theme.SetThemeIdx(row);
      g->worldW = c.w;
      g->worldH = c.h;
      // The world size has to be set before this call, which derives the tile counts from it.
      g->Refresh(theme);
      Ocean* o = row == 6 ? g->ocean_cartoon.Get() : g->ocean_poison.Get();
      EXPECT_EQ(o->Columns(), c.cols) << c.w;
      EXPECT_EQ(o->Rows(), c.rows) << c.h;
      int shown = 0;
      // The whole grid is scanned, not just the expected part, so a tile shown outside the counted
      // columns and rows is found too. A slot may be null or hold a hidden tile, and neither
      // counts.
      for (int j = 0; j < Ocean::maxGridWidth; ++j)
        for (int i = 0; i < Ocean::maxGridHeight; ++i)
          if (GameObject* t = o->Tile(j, i); t && t->ActiveSelf()) ++shown;
      EXPECT_EQ(shown, c.cols * c.rows);
    }
  }
}

// World-space vertex positions of a tile with their texture coordinates.
std::vector<std::pair<Vec3, glm::vec2>> TileUvs(const GameObject& tile) {
  const Mesh& m = *tile.GetComponent<MeshRenderer>()->mesh;
  std::vector<std::pair<Vec3, glm::vec2>> out;
  // Only the local position is added. That is enough to compare tiles under one parent, as long as
  // they are neither rotated nor scaled.
  for (size_t k = 0; k < m.VertexCount(); ++k) out.emplace_back(tile.LocalPosition() + m.Positions()[k], m.Uvs()[k]);
  return out;
}

// Neighbouring tiles give a shared border point the same texture
// coordinate: the water's texture runs on without a seam.
TEST(OceanGroup, TextureCoordinatesRunOnAcrossTileBorders) {
  World w;
  OceanGroup* g = OceanGroup::Create(w);
  Ocean* o = g->ocean_poison.Get();
  o->SetSize(40, 40);
  // Each entry is a pair of neighbours, along a row or along a column, once at the corner of the
  // grid and once further in, where an error growing with the tile index would show.
  const std::pair<int, int> pairs[][2] = {{{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{2, 3}, {3, 3}}, {{2, 3}, {2, 4}}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(testing::Message() << p[0].first << "," << p[0].second << " / " << p[1].first << "," << p[1].second);
    const GameObject* a = o->Tile(p[0].first, p[0].second);
    const GameObject* b = o->Tile(p[1].first, p[1].second);
    ASSERT_TRUE(a && b);
    int shared = 0;
    for (const auto& [pa, uva] : TileUvs(*a)) {
      for (const auto& [pb, uvb] : TileUvs(*b)) {
        // Positions are sums of floats, so coinciding points are found by distance rather than by
        // equality.
        if (glm::distance(pa, pb) > 1e-4f) continue;
        ++shared;
        EXPECT_NEAR(uva.x, uvb.x, 1e-5f);
        EXPECT_NEAR(uva.y, uvb.y, 1e-5f);
      }
    }
    EXPECT_GE(shared, 2);  // the border's two corners at least
  }
}

TEST(OceanGroup, TilesAreCopiesSharingOneMaterialAndShrinkByHiding) {
  World w;
  OceanGroup* g = OceanGroup::Create(w);
  Ocean* o = g->ocean_cartoon.Get();
  o->SetSize(12.8f, 19.2f);
  GameObject* t00 = o->Tile(0, 0);
  GameObject* t21 = o->Tile(2, 1);
  ASSERT_TRUE(t00 && t21);
  EXPECT_EQ(t00->LocalPosition(), Vec3(-8, 0, -16));
  EXPECT_EQ(t21->LocalPosition(), Vec3(24, 0, 0));
  EXPECT_EQ(t21->Name(), "Quad[2,1]");
  EXPECT_EQ(t21->Parent(), &o->Object());
  auto* r00 = t00->GetComponent<MeshRenderer>();
  auto* r21 = t21->GetComponent<MeshRenderer>();
  // Tile (0, 0) also carries the skirt's four quads.
  EXPECT_EQ(r00->mesh->VertexCount(), r21->mesh->VertexCount() + 24);
  EXPECT_EQ(r21->materials[0], o->sharedMat);
  EXPECT_EQ(r00->materials[0], o->sharedMat);
  EXPECT_EQ(o->Tile(3, 0), nullptr);
  GameObject* t24 = o->Tile(2, 4);
  ASSERT_TRUE(t24 && t24->ActiveSelf());
  o->SetSize(1, 1);  // 3 columns, 4 rows
  EXPECT_FALSE(t24->ActiveSelf());  // kept, hidden
  EXPECT_EQ(o->Tile(2, 4), t24);
  EXPECT_TRUE(t21->ActiveSelf());
}

// Whether a front-facing triangle of a shown water mesh under `o` lies over
// the point (x, z) of the sea's plane.
bool WaterOver(const GameObject& o, float x, float z) {
  if (!o.ActiveInHierarchy()) return false;
  if (const auto* r = o.GetComponent<MeshRenderer>(); r && r->mesh) {
    const Mesh& m = *r->mesh;
    const auto& p = m.Positions();
    const auto& idx = m.Indices();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      const Vec3 a = o.TransformPoint(p[idx[t]]), b = o.TransformPoint(p[idx[t + 1]]), c = o.TransformPoint(p[idx[t + 2]]);
      auto side = [x, z](const Vec3& u, const Vec3& v) { return (v.x - u.x) * (z - u.z) - (v.z - u.z) * (x - u.x); };
      const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
      if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
  }
  for (const GameObject* c : o.Children())
    if (WaterOver(*c, x, z)) return true;
  return false;
}

// The game camera, placed by its follower's rules with the game's camera
// data, looking at any point of the island on any window from a tall phone
// to a wide desktop: the ground under each corner of the screen is water,
// so no edge of the sea shows.
TEST(OceanGroup, TheSeaReachesPastEveryScreenEdgeFromTallToWideWindows) {
  const CameraSettings settings = LoadCameraSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Camera.json");
  struct Island { float w, h; } const islands[] = {{12.8f, 19.2f}, {16, 48}, {32, 24}};
  struct Window { int w, h; } const windows[] = {{540, 960}, {720, 1600}, {480, 480}, {1280, 720}, {2560, 1080}};
  for (int row : {0, 6, 7}) {  // low-poly sheet, cartoon tiles, poison tiles
    World w;
    Theme theme{TypesTable()};
    theme.SetThemeIdx(row);
    OceanGroup* g = OceanGroup::Create(w);
    for (const Island& island : islands) {
      g->worldW = island.w;
      g->worldH = island.h;
      g->Refresh(theme);
      GameObject* camObj = w.CreateObject("Camera");
      auto* follower = camObj->AddComponent<CameraFollower>();
      follower->offset = settings.offset;
      follower->minScreenRatio = settings.minScreenRatio;
      follower->tallLookShift = settings.tallLookShift;
      follower->pattern = CameraFollower::Pattern::targetOnly;
      follower->offsetScale = CameraFollower::OffsetScaleFor(island.w, island.h, settings.minOffsetScale);
      for (const Window& win : windows) {
        w.System<RenderSystem>().SetScreenSize(win.w, win.h);
        for (const Vec3 look : {Vec3(0, 0, 0), Vec3(island.w, 0, 0), Vec3(0, 0, island.h), Vec3(island.w, 0, island.h)}) {
          SCOPED_TRACE(testing::Message() << "row " << row << ", island " << island.w << " x " << island.h << ", "
                                          << win.w << "x" << win.h << ", looking at " << look.x << "," << look.z);
          follower->targetPos = look;
          follower->RefreshCamPos(-1.0f);
          Camera cam;
          cam.position = camObj->Position();
          cam.rotation = EulerToQuat({60, 0, 0});
          cam.fieldOfView = 45;
          cam.SetScreenSize(win.w, win.h);
          for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(win.w, 0), glm::vec2(0, win.h), glm::vec2(win.w, win.h)}) {
            Vec3 hit;
            ASSERT_TRUE(RayPlaneY(cam.ScreenToRay(corner), 0.0f, &hit));
            EXPECT_TRUE(WaterOver(g->Object(), hit.x, hit.z)) << "no water at " << hit.x << "," << hit.z;
          }
        }
      }
      w.Destroy(camObj);
    }
  }
}

TEST(OceanGroup, KindAndMaterialPropertiesFollowTheTheme) {
  World w;
  Theme theme{TypesTable()};
  OceanGroup* g = OceanGroup::Create(w);
  g->worldW = 12.8f;
  g->worldH = 19.2f;
  struct Case { int row; OceanKind kind; };
  const Case cases[] = {{0, OceanKind::dynamic}, {1, OceanKind::dynamic}, {4, OceanKind::cartoon},
                        {5, OceanKind::cartoon}, {6, OceanKind::cartoon}, {7, OceanKind::poison},
                        {8, OceanKind::dynamic}, {9, OceanKind::dynamic}};
  for (const Case& c : cases) {
    theme.SetThemeIdx(c.row);
    g->Refresh(theme);
    EXPECT_EQ(g->Kind(), c.kind) << c.row;
    EXPECT_FALSE(g->ocean_normal->Object().ActiveSelf());
    EXPECT_EQ(g->ocean_cartoon->Object().ActiveSelf(), c.kind == OceanKind::cartoon) << c.row;
    EXPECT_EQ(g->ocean_poison->Object().ActiveSelf(), c.kind == OceanKind::poison) << c.row;
    EXPECT_EQ(g->ocean_dynamic->Object().ActiveSelf(), c.kind == OceanKind::dynamic) << c.row;
  }
  // Lava: lava texture, still, opacity 0.6 for lava_alpha and 1 for lava.
  Ocean* cartoon = g->ocean_cartoon.Get();
  Material& m = *cartoon->sharedMat;
  theme.SetThemeIdx(4);
  g->Refresh(theme);
  EXPECT_EQ(m.GetTexture("_TEX1"), cartoon->lavaTex);
  EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 0.6f);
  EXPECT_EQ(m.Kind(), ShaderKind::transparent);  // the background shows through
  EXPECT_FLOAT_EQ(m.GetFloat("_NM_speedX"), 0);
  EXPECT_EQ(m.GetColor("_ShoreColor"), OceanGroup::kLavaShoreColor);
  theme.SetThemeIdx(5);
  g->Refresh(theme);
  EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 1);
  EXPECT_EQ(m.Kind(), ShaderKind::lit);
  theme.SetThemeIdx(6);
  g->Refresh(theme);
  EXPECT_EQ(m.GetTexture("_TEX1"), cartoon->oceanTex);
  EXPECT_FLOAT_EQ(m.GetFloat("_NM_speedY"), 2);
  EXPECT_EQ(m.GetColor("_ShoreColor"), Vec4(1, 1, 1, 1));

  // Low-poly water: placed, sized and scaled; rain takes the row's specular colour.
  OceanDynamic* d = g->ocean_dynamic.Get();
  theme.SetThemeIdx(8);
  g->Refresh(theme);
  EXPECT_EQ(d->Object().LocalPosition(), Vec3(6.4f, -0.2f, 9.6f));
  EXPECT_EQ(d->Object().LocalScale(), Vec3(0.8f, 1, 0.8f));
  EXPECT_EQ(d->sizeX, 32);
  EXPECT_EQ(d->sizeZ, 48);
  EXPECT_EQ(d->Object().GetComponent<MeshRenderer>()->mesh, d->mesh);
  EXPECT_EQ(d->mesh->TriangleCount(), size_t(64) * size_t(192) + 8);  // the sheet and its skirt
  EXPECT_EQ(d->material->GetColor("_SpecColor"), Vec4(0.2f, 0.3f, 0.4f, 1));
  EXPECT_EQ(d->material->GetColor("_Color"), theme.info.oceanColor);
  theme.SetThemeIdx(0);
  g->Refresh(theme);
  EXPECT_EQ(d->material->GetColor("_SpecColor"), Vec4(0.9f, 0.9f, 0.9f, 1));
}

// The cartoon sea's texture moves with game time; lava stands still.
TEST(OceanGroup, CartoonSeaMovesWithGameTimeAndLavaStandsStill) {
  EXPECT_EQ(CartoonScroll(2, 2, 0), Vec2(0, 0));
  const Vec2 a = CartoonScroll(2, 1, 5.0);
  EXPECT_NEAR(a.x, 2 * kCartoonScrollPerSpeed * 5.0, 1e-6);
  EXPECT_NEAR(a.y, 1 * kCartoonScrollPerSpeed * 5.0, 1e-6);
  // Hours later the offset is still inside one tile.
  const Vec2 late = CartoonScroll(2, 2, 36000.0 + 1.0 / 3.0);
  EXPECT_GE(late.x, 0.0f);
  EXPECT_LT(late.x, 1.0f);
  EXPECT_EQ(CartoonScroll(0, 0, 100.0), Vec2(0, 0));

  struct Case {
    int row;
    bool moves;
  } const cases[] = {{6, true}, {5, false}, {4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    World w;
    Theme theme{TypesTable()};
    OceanGroup* g = OceanGroup::Create(w);
    g->worldW = 12.8f;
    g->worldH = 19.2f;
    theme.SetThemeIdx(c.row);
    g->Refresh(theme);
    // The first frames let the material receive its starting offset; the 60 after them are one
    // second of game time.
    for (int i = 0; i < 3; ++i) w.RunFrame(1.0f / 60.0f);
    const Material& m = *g->ocean_cartoon->sharedMat;
    const Vec4 first = m.GetColor("_MainTex_ST");
    for (int i = 0; i < 60; ++i) w.RunFrame(1.0f / 60.0f);
    const Vec4 later = m.GetColor("_MainTex_ST");
    // The x component is the texture's tiling, which scrolling must leave at 1.
    EXPECT_EQ(later.x, 1.0f);
    EXPECT_EQ(later != first, c.moves);
  }
}

TEST(OceanNoise, TilesWithoutASeamIsDeterministicAndFollowsScale) {
  Texture a, b;
  FillOceanNoise(a, 0, 0, 20);
  FillOceanNoise(b, 0, 0, 20);
  EXPECT_EQ(a.Width(), 512);
  EXPECT_EQ(a.Height(), 512);
  EXPECT_EQ(a.Wrap(), WrapMode::repeat);
  // Repeated, the last column runs on into the first and the last row into
  // the first no more steeply than neighbours inside the texture do.
  auto at = [&a](int x, int y) { return int(a.GetPixel(x, y).r); };
  int inside = 0, across = 0;
  for (int k = 0; k < 512; ++k) {
    for (int i = 1; i < 511; ++i) inside = std::max({inside, std::abs(at(i, k) - at(i - 1, k)), std::abs(at(k, i) - at(k, i - 1))});
    across = std::max({across, std::abs(at(0, k) - at(511, k)), std::abs(at(k, 0) - at(k, 511))});
  }
  EXPECT_GT(inside, 0);
  EXPECT_LE(across, inside + 1);
  EXPECT_EQ(a.Pixels(), b.Pixels());
  // Whole-number noise coordinates are exactly 0.5: pixel (0, 0) and every
  // 512 / 20 th pixel do not land there, but (0, 0) does.
  EXPECT_EQ(a.GetPixel(0, 0).r, 128);
  std::set<uint8_t> values;
  for (const Rgba8& p : a.Pixels()) {
    EXPECT_EQ(p.r, p.g);
    EXPECT_EQ(p.g, p.b);
    EXPECT_EQ(p.a, 255);
    values.insert(p.r);
  }
  EXPECT_GT(values.size(), 40u) << "varied, not flat";
  FillOceanNoise(b, 0, 0, 10);
  EXPECT_NE(a.Pixels(), b.Pixels());

  // The poison group recomputes when its scale changes and puts the texture on the poison plane.
  World w;
  OceanGroup* g = OceanGroup::Create(w);
  Theme theme{TypesTable()};
  theme.SetThemeIdx(7);
  g->Refresh(theme);
  ASSERT_EQ(g->Kind(), OceanKind::poison);
  w.RunFrame(1.0f / 60);
  w.RunFrame(1.0f / 60);
  ASSERT_NE(g->noiseTex, nullptr);
  EXPECT_EQ(g->noiseTex->Pixels(), a.Pixels());
  EXPECT_EQ(g->ocean_poison->sharedMat->GetTexture("_MainTex"), g->noiseTex);
  const uint64_t v = g->noiseTex->Version();
  w.RunFrame(1.0f / 60);
  EXPECT_EQ(g->noiseTex->Version(), v) << "no recompute while the scale stays";
  g->scale = 10;
  w.RunFrame(1.0f / 60);
  EXPECT_EQ(g->noiseTex->Pixels(), b.Pixels());
  EXPECT_EQ(g->lastScale, 10);
  EXPECT_EQ(g->ocean_poison->sharedMat->GetTexture("_MainTex"), g->noiseTex);
}

// Only the poison water shows the noise: other kinds never compute it, and a
// later poison level takes the texture the first one filled.
TEST(OceanNoise, ComputedOnlyForThePoisonWaterAndOncePerRun) {
  Theme theme{TypesTable()};
  World w;
  OceanGroup* plain = OceanGroup::Create(w);
  theme.SetThemeIdx(0);
  plain->Refresh(theme);
  for (int i = 0; i < 3; ++i) w.RunFrame(1.0f / 60);
  EXPECT_EQ(plain->noiseTex, nullptr);

  theme.SetThemeIdx(7);
  World first, second;
  OceanGroup* a = OceanGroup::Create(first);
  a->Refresh(theme);
  first.RunFrame(1.0f / 60);
  OceanGroup* b = OceanGroup::Create(second);
  b->Refresh(theme);
  second.RunFrame(1.0f / 60);
  ASSERT_NE(a->noiseTex, nullptr);
  EXPECT_EQ(a->noiseTex, b->noiseTex);
  EXPECT_EQ(b->ocean_poison->sharedMat->GetTexture("_MainTex"), b->noiseTex);
}

TEST(OceanGroup, ShoreDepthTextureReachesTheThreeWaterMaterials) {
  World w;
  OceanGroup* g = OceanGroup::Create(w);
  g->depth = std::make_shared<Texture>(4, 4);
  // No Refresh is called: running frames alone must carry the depth texture to the materials.
  w.RunFrame(1.0f / 60);
  w.RunFrame(1.0f / 60);
  EXPECT_EQ(g->ocean_cartoon->sharedMat->GetTexture("_ShoreDepthTex"), g->depth);
  EXPECT_EQ(g->ocean_poison->sharedMat->GetTexture("_ShoreDepthTex"), g->depth);
  EXPECT_EQ(g->ocean_dynamic->material->GetTexture("_ShoreDepthTex"), g->depth);
  auto other = std::make_shared<Texture>(2, 2);
  // Replacing the texture later must work too, so handing it over once at the start would not be
  // enough.
  g->depth = other;
  w.RunFrame(1.0f / 60);
  EXPECT_EQ(g->ocean_dynamic->material->GetTexture("_ShoreDepthTex"), other);
}

}  // namespace
}  // namespace ri
