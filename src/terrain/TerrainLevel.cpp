/*
 * Turns a scanned level picture into a terrain scene and reports terrain as JSON.
 * BuildTerrainLevel reads the settings, hands them and the farm record to a FarmGroup, then places
 * plane, camera, light and navigation surface by the island's extent. FitTerrainLevel repeats that
 * placement from the group's current picture size, so offsets and margins in the two must agree.
 * The JSON functions walk the finished grid and blocks; InspectBlocks does so on a terrain of its
 * own, without a world.
 */
#include "terrain/TerrainLevel.h"

#include "terrain/FarmGroupGizmos.h"

#include <fmt/format.h>

#include "level/records/LevelMakerUtility.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/Primitive.h"
#include "platform/components/SceneCamera.h"
#include "platform/components/SceneLight.h"
#include "platform/core/Log.h"
#include "platform/nav/NavSettings.h"
#include "platform/render/Primitives.h"
#include "terrain/FarmLayer.h"
#include "terrain/FarmPaint.h"

namespace ri {

namespace {

constexpr Vec3 kCameraEuler{60.0f, 0.0f, 0.0f};
constexpr float kCameraFov = 45.0f;
constexpr Vec3 kCameraOffset{0.0f, 38.0f, -22.0f};
constexpr Vec3 kLightEuler{50.0f, -30.0f, 0.0f};
constexpr Vec4 kWaterColor{0.26f, 0.58f, 0.80f, 1.0f};
// The flat plane lies level with layer 1's top; its surface is drawn this far
// below it, so where the ground covers it the ground shows, never a flicker
// of both (the plane may take a shade of its own).
constexpr float kFakePlaneSink = 0.05f;

// The unit plane with its surface kFakePlaneSink below its object.
std::shared_ptr<Mesh> SunkPlaneMesh() {
  // Built on the first call and then shared by every plane that asks, so its vertices must not be
  // edited afterwards. The bounds are recalculated because the vertices moved. An object at y -0.5
  // with a y scale of 1 shows its surface at -0.55.
  static const std::shared_ptr<Mesh> mesh = [] {
    auto m = std::make_shared<Mesh>(MakePlane(glm::vec2(1.0f), 1));
    for (glm::vec3& p : m->EditPositions()) p.y -= kFakePlaneSink;
    m->RecalculateBounds();
    return m;
  }();
  return mesh;
}

const char* StateName(const QuadBlock& b) {
  // Being covered outranks the block's own state: a block with quadState mesh that is not shown is
  // reported as hidden.
  if (!b.shown) return "hidden";
  switch (b.quadState) {
    case QuadState::full: return "full";
    case QuadState::mesh: return "mesh";
    case QuadState::empty: return "empty";
  }
  return "empty";
}

}  // namespace

TerrainLevel BuildTerrainLevel(World& w, const FarmData& farm, const TerrainLevelOptions& opts) {
  TerrainLevel level;
  level.pictureWidth = farm.width;
  level.pictureHeight = farm.height;
  const TerrainSettings settings = LoadTerrainSettings(opts.dataDir + "/Terrain.json");
  NavSettings nav;
  LoadNavSettingsFile(opts.dataDir + "/NavSettings.json", nav);

  // The batch stays open until EndBatch below, so an early return added in between would have to
  // close it first.
  w.BeginBatch();
  GameObject* root = w.CreateObject("FarmGroup");
  auto* group = root->AddComponent<FarmGroup>();
  root->AddComponent<FarmGroupGizmos>();
  group->ApplySettings(settings);
  group->SetTheme(opts.theme);
  // The loop index ties three things together: the object's name, its height in layerY and its
  // place in originLayers. Layers must therefore be appended in this order, top layer first, and
  // before BuildTerrain runs.
  for (int i = 0; i < FarmGroup::maxLayerCount; ++i) {
    GameObject* lo = w.CreateObject(fmt::format("Layer{}", i), root);
    lo->SetLocalPosition({0.0f, settings.layerY[size_t(i)], 0.0f});
    auto* layer = lo->AddComponent<FarmLayer>();
    auto* paint = lo->AddComponent<FarmPaint>();
    paint->layer = layer;
    paint->touchInput = opts.touchInput;
    group->originLayers.emplace_back(layer);
  }
  group->BuildTerrain(farm);

  // The island's extent in world units.
  const float s = group->quadScale;
  const float n = float(group->gridNumPerQuad);
  // A cell is s / n units wide. With a quadScale of 0.8 and 6 cells per block side, a picture 60
  // cells wide gives 60 * 0.8 / 6 = 8 units. The y part stays 0, so the centre lies at height 0.
  const Vec3 size(float(farm.width) * s / n, 0.0f, float(farm.height) * s / n);
  const Vec3 centre = size * 0.5f;

  GameObject* plane = CreatePrimitive(w, PrimitiveShape::plane, "FakePlane", root,
                                      Vec4(settings.layerColor[1], 1.0f), {centre.x, -0.5f, centre.z},
                                      {200.0f, 1.0f, 200.0f});
  plane->GetComponent<MeshRenderer>()->mesh = SunkPlaneMesh();
  // Without a theme the plane keeps the colour of layer 1 that it was created with.
  if (opts.theme) plane->GetComponent<MeshRenderer>()->SetMaterial(opts.theme->PlaneMaterial());
  plane->SetActive(false);
  group->fakePlane = plane;

  GameObject* cam = w.CreateObject("Main Camera");
  // The offset is added to the island's centre: for an island of 8 x 16 units the centre is (4, 0,
  // 8) and the camera stands at (4, 38, -14).
  cam->SetPosition(centre + kCameraOffset);
  cam->SetEuler(kCameraEuler);
  auto* sc = cam->AddComponent<SceneCamera>();
  sc->camera.fieldOfView = kCameraFov;
  sc->camera.backgroundColor = kWaterColor;
  level.camera = cam;

  GameObject* sun = w.CreateObject("Directional Light");
  sun->SetEuler(kLightEuler);
  sun->AddComponent<SceneLight>();

  GameObject* lnmb = w.CreateObject("lnmb");
  auto* surface = lnmb->AddComponent<NavMeshSurface>();
  // The box reaches one unit past the island on each side in x and z, and from -2 to 2 in height.
  surface->Configure(nav, {-1.0f, -2.0f, -1.0f}, {size.x + 1.0f, 2.0f, size.z + 1.0f});
  Ref<FarmGroup> groupRef = group;
  // The callback keeps a Ref instead of the raw pointer because the surface may rebake after the
  // group is destroyed; the stats are then skipped.
  surface->AddAfterRebake([groupRef](const NavBuildStats& st) {
    if (FarmGroup* g = groupRef.Get()) g->stats.EndFrame(st.tilesRebuilt, st.ms);
  });
  w.EndBatch();

  level.group = group;
  level.surface = surface;
  return level;
}

// Takes the extent from the group, which must already hold the new island. The camera is looked up
// by name, so renaming "Main Camera" in BuildTerrainLevel would leave it where it was. A camera,
// plane or surface that is not found is passed over.
void FitTerrainLevel(World& w, const FarmGroup& group) {
  const float s = group.quadScale;
  // At least 1, so that a group with no cells per block cannot cause a division by zero.
  const float n = float(std::max(1, group.gridNumPerQuad));
  const Vec3 size(float(group.PictureWidth()) * s / n, 0.0f, float(group.PictureHeight()) * s / n);
  const Vec3 centre = size * 0.5f;
  if (GameObject* cam = w.FindObject("Main Camera")) cam->SetPosition(centre + kCameraOffset);
  if (GameObject* plane = group.fakePlane.Get()) plane->SetPosition({centre.x, -0.5f, centre.z});
  // While the scene still loads (a level built with it) the surface is not
  // registered with the navigation system yet: find it in the world.
  NavMeshSurface* surface = w.System<NavigationSystem>().Surface();
  if (!surface) surface = w.FindComponent<NavMeshSurface>(true);
  if (surface) surface->SetBounds({-1.0f, -2.0f, -1.0f}, {size.x + 1.0f, 2.0f, size.z + 1.0f});
}

void RegisterTerrainLevelScene(World& w, const std::string& name, int buildIndex, FarmData farm,
                               TerrainLevelOptions opts) {
  // The builder owns its farm and options, so it can run long after this call returns. opts.theme
  // is still a plain pointer: the theme has to be alive whenever the scene is built.
  w.RegisterScene(name, buildIndex, [farm = std::move(farm), opts = std::move(opts)](World& world) {
    BuildTerrainLevel(world, farm, opts);
  });
}

bool LoadFarmData(const std::string& picturePath, FarmData& out, std::string* error) {
  Image picture;
  // On failure `out` keeps its previous content.
  if (!LoadPng(picturePath, picture, error)) return false;
  out = LevelMakerUtility::GetFarmData(picture);
  return true;
}

Json GridJson(const FarmGrid& grid, int width, int height) {
  Json rows = Json::array();
  for (int y = 0; y < height; ++y) {
    Json row = Json::array();
    for (int x = 0; x < width; ++x) row.push_back(grid.CellOrZero(x, y));
    rows.push_back(std::move(row));
  }
  Json out = Json::object();
  out["width"] = width;
  out["height"] = height;
  out["layerCount"] = grid.LayerCount();
  out["grid"] = std::move(rows);
  return out;
}

Json BlockLayersJson(const FarmTerrain& terrain) {
  Json layers = Json::array();
  for (int i = 0; i < terrain.LayerCount(); ++i) {
    const LayerBlocks& l = terrain.Layer(i);
    Json blocks = Json::array();
    for (int y = 0; y < l.QuadNumY(); ++y) {
      for (int x = 0; x < l.QuadNumX(); ++x) {
        const QuadBlock& b = l.Block(x, y);
        // Counts come from the block's mesh when it is both shown and in state mesh; a covered
        // block reports 0 even if its quadState is mesh.
        const bool own = b.shown && b.quadState == QuadState::mesh;
        Json j = Json::object();
        j["x"] = x;
        j["y"] = y;
        j["state"] = StateName(b);
        j["vertices"] = own ? b.mesh.VertexCount() : 0;
        j["triangles"] = own ? b.mesh.TriangleCount() : 0;
        blocks.push_back(std::move(j));
      }
    }
    Json layer = Json::object();
    layer["layerIdx"] = i;
    layer["blocks"] = std::move(blocks);
    layers.push_back(std::move(layer));
  }
  return layers;
}

Json InspectBlocks(const Image& picture) {
  const FarmData farm = LevelMakerUtility::GetFarmData(picture);
  FarmTerrain terrain;
  FarmGrid& g = terrain.Grid();
  // Setup sizes the terrain for the picture before the cells are copied in, and Refresh then works
  // out the blocks from those cells. No settings file is read here, so the block size is the
  // grid's own, whatever Terrain.json says.
  terrain.Setup(g.QuadNumFor(farm.width), g.QuadNumFor(farm.height), farm.layerCount);
  g.CopyCells(farm.grid, farm.width, farm.height);
  terrain.Refresh(true);
  return BlockLayersJson(terrain);
}

Json TerrainReport(World& w, bool includeGrid) {
  FarmGroup* group = w.FindComponent<FarmGroup>(true);
  if (!group) return Json();
  Json r = group->stats.ToJson();
  if (includeGrid) {
    const FarmGrid& g = group->Terrain().Grid();
    Json grid = GridJson(g, group->PictureWidth(), group->PictureHeight());
    grid["layers"] = BlockLayersJson(group->Terrain());
    r["grid"] = std::move(grid);
  }
  return r;
}

}  // namespace ri
