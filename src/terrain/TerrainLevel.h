#pragma once
// A level's terrain as a scene, for the shell: `sim --file PICTURE` and the
// window show a level picture's island, rendered, walkable and paintable,
// before the rest of the level exists. Also the terrain parts of `inspect
// --blocks` and of the run report.
//
// The scene: "Main Camera" (rotation (60, 0, 0), vertical field of view 45,
// placed at the island's centre + (0, 38, -22), which frames 16 x 28.8 units
// on a 9:16 screen), "Directional Light" (rotation (50, -30, 0)), "FarmGroup"
// with "Layer0".."Layer4" (FarmLayer + FarmPaint each, at the layer offsets
// of the terrain settings), a hidden fake plane, "lnmb" (the navigation
// surface over the island, settings from NavSettings.json). The painting's
// listener (the level's painting module) is added by whoever composes the
// level. FitTerrainLevel re-frames the scene whenever the terrain is rebuilt
// for another island.
#include <memory>
#include <string>
#include <string_view>

#include "level/records/FarmData.h"
#include "platform/components/NavMeshSurface.h"
#include "platform/data/Image.h"
#include "platform/data/Json.h"
#include "platform/scene/GameObject.h"
#include "terrain/FarmGroup.h"
#include "terrain/TerrainTheme.h"

namespace ri {

struct TerrainLevelOptions {
  std::string dataDir = RI_DEFAULT_DATA_DIR;  // Terrain.json and NavSettings.json
  bool touchInput = false;  // paint from touches (a phone) instead of the mouse
  // The level's theme: layers and fake plane take its materials and follow
  // its changes (null: the settings' colours).
  TerrainTheme* theme = nullptr;
};

// Handles to what BuildTerrainLevel made.
struct TerrainLevel {
  Ref<FarmGroup> group;
  Ref<NavMeshSurface> surface;
  ObjRef camera;
  int pictureWidth = 0;
  int pictureHeight = 0;
};

// Builds the terrain scene of `farm` into `w` (call from a scene builder or
// between frames). Unreadable settings files log and use defaults.
TerrainLevel BuildTerrainLevel(World& w, const FarmData& farm, const TerrainLevelOptions& opts = {});

// After the terrain was rebuilt for another island: the camera, the flat
// plane and the navigation surface's box follow the island's extent.
void FitTerrainLevel(World& w, const FarmGroup& group);

// Registers scene `name` (with its build index) whose builder makes the
// terrain level of `farm`; load it like any scene.
void RegisterTerrainLevelScene(World& w, const std::string& name, int buildIndex, FarmData farm,
                               TerrainLevelOptions opts = {});

// The picture at `picturePath` scanned into terrain. False with *error set
// when the picture cannot be read.
bool LoadFarmData(const std::string& picturePath, FarmData& out, std::string* error);

// The run report's terrain fields: "paintedCells", "rebakes" and the rest of
// PaintStats, and with includeGrid "grid" (the same form as `inspect`:
// "width", "height", "layerCount", "grid" rows bottom first over the picture
// area, and "layers" as InspectBlocks). Null when the world has no terrain.
Json TerrainReport(World& w, bool includeGrid);

// `inspect PICTURE --blocks`: one entry per layer in use, top first,
// {"layerIdx", "blocks": [{"x", "y", "state", "vertices", "triangles"}...]}
// with blocks in number order (k = y * quadNumX + x); state is "full",
// "mesh", "empty" or "hidden" (covered by a full block above); vertices and
// triangles count the block's own mesh (0 for full and empty blocks).
Json InspectBlocks(const Image& picture);
// The same for a terrain already built.
Json BlockLayersJson(const FarmTerrain& terrain);
// {"width", "height", "layerCount", "grid"}: the cells over a width x height
// area, rows bottom first.
Json GridJson(const FarmGrid& grid, int width, int height);

}  // namespace ri
