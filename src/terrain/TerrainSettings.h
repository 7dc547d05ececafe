#pragma once
// Editor-set values of the terrain, kept as data (data/Terrain.json):
//   "gridNumPerQuad": grid cells along one block side (>= 1; default 6)
//   "quadScale": world length of one block side (> 0; default 0.8)
//   "layerY": vertical offset of each layer object, top layer first, in world
//             units (default 0, -0.5, -1, -1.5, -2), so that each layer's
//             walls show as a bank below the layer above
//   "layerColor": flat colour [r, g, b] (0..1) of each layer, top layer (the
//             painted road) first; the look used until a theme sets its own
//   "seaBelowLowestLayer": depth of the sea under the lowest layer's top
// A missing key keeps its default; a wrong value is reported with
// "Wrong Format : " and keeps its default.
#include <array>
#include <string>

#include "platform/data/Json.h"
#include "terrain/FarmGrid.h"

namespace ri {

struct TerrainSettings {
  // How far below the top of the lowest layer in use the sea lies (units).
  float seaBelowLowestLayer = 0.1f;
  int gridNumPerQuad = FarmGrid::kDefaultGridNumPerQuad;
  float quadScale = FarmGrid::kDefaultQuadScale;
  std::array<float, FarmGrid::maxLayerCount> layerY{0.0f, -0.5f, -1.0f, -1.5f, -2.0f};
  std::array<Vec3, FarmGrid::maxLayerCount> layerColor{
      Vec3{0.93f, 0.72f, 0.42f},  // road
      Vec3{0.45f, 0.73f, 0.30f},  // base ground
      Vec3{0.56f, 0.80f, 0.37f},
      Vec3{0.88f, 0.83f, 0.60f},  // beach
      Vec3{0.78f, 0.70f, 0.50f},
  };

  // Overwrites the fields whose keys are present and valid.
  void Read(const Json& j);
  Json Write() const;
};

// Reads the settings file; a missing or unreadable file is reported and gives
// the defaults.
TerrainSettings LoadTerrainSettings(const std::string& path);

}  // namespace ri
