#pragma once
// Editor-set values of the terrain, kept as data (data/Terrain.json):
//   "gridNumPerQuad": grid cells along one block side (>= 1; default 6)
//   "quadScale": world length of one block side (> 0; default 0.8)
//   "layerY": vertical offset of each layer object, top layer first, in world
//             units (default 0, -0.5, -1, -1.5, -2), so that each layer's
//             walls show as a bank below the layer above
// A missing key keeps its default; a wrong value is reported with
// "Wrong Format : " and keeps its default.
#include <array>
#include <string>

#include "platform/data/Json.h"
#include "terrain/FarmGrid.h"

namespace ri {

struct TerrainSettings {
  int gridNumPerQuad = FarmGrid::kDefaultGridNumPerQuad;
  float quadScale = FarmGrid::kDefaultQuadScale;
  std::array<float, FarmGrid::maxLayerCount> layerY{0.0f, -0.5f, -1.0f, -1.5f, -2.0f};

  // Overwrites the fields whose keys are present and valid.
  void Read(const Json& j);
  Json Write() const;
};

// Reads the settings file; a missing or unreadable file is reported and gives
// the defaults.
TerrainSettings LoadTerrainSettings(const std::string& path);

}  // namespace ri
