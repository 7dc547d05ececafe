#pragma once
// Settings of the run-time navigation mesh: the voxel grid the walkable surface
// is baked on, the one agent it is baked for, the tiling, and the limits of the
// path queries. Defaults suit ground made of 0.8-unit blocks with a flat
// walkable top at y = 0; data/NavSettings.json carries the same values.
#include <string>

#include <glm/vec3.hpp>

#include "platform/data/Json.h"

namespace ri {

// How walkable cells are grouped into regions before polygons are made.
enum class NavPartition {
  watershed = 0,  // best-shaped polygons, slowest
  monotone = 1,   // fastest, long thin polygons
  layers = 2,     // fast, tidy polygons on tiles; the default
};

struct NavSettings {
  // Voxel grid.
  float cellSize = 0.1f;     // ground-plane voxel side, units; 0.01..1
  float cellHeight = 0.05f;  // vertical voxel side, units; 0.01..1

  // The agent the mesh is baked for.
  float agentRadius = 0.15f;    // walkable area keeps this far from its rim, units, rounded up to whole cells (0.2 at 0.1); 0..5
  float agentHeight = 1.0f;     // free height the agent needs, units; 0.05..10
  float agentMaxClimb = 0.2f;   // highest step walked up or down, units, rounded down to whole cells; 0..10
  float agentMaxSlope = 45.0f;  // steepest walkable slope, degrees; 0..89

  // Tiling: a change rebuilds only the tiles it touches.
  int tileSize = 32;  // tile side in cells; 8..1024

  // Polygon building.
  int minRegionArea = 8;        // walkable islands smaller than this are dropped, cells; 0..100000
  int mergeRegionArea = 20;     // regions smaller than this join a neighbour, cells; 0..100000
  float maxEdgeError = 0.13f;   // how far a simplified rim may leave the voxel rim, units; 0..5
  float maxEdgeLength = 0.0f;   // longest rim edge, units; 0 = no limit; 0..100
  int maxVertsPerPoly = 6;      // corners per polygon; 3..6
  float detailSampleDistance = 0.0f;  // detail-mesh sample spacing, units; 0 = flat polygons only; 0..10
  float detailMaxError = 0.05f;       // detail-mesh height error, units; 0..10
  NavPartition partition = NavPartition::layers;  // JSON: "watershed" | "monotone" | "layers"
  bool filterLedges = false;     // also drop rim cells above a drop deeper than the climb
  bool filterLowHanging = true;  // let the agent step onto low obstacles within the climb
  bool filterLowHeight = true;   // drop cells with less free height than the agent's

  // Queries.
  glm::vec3 queryExtents{0.5f, 1.0f, 0.5f};  // half box searched for the polygon nearest a start or target, units; each 0.01..1000
  float completionTolerance = 0.5f;  // ground-plane distance from a target to its nearest mesh point within which a path reaching that polygon is complete, units; 0..1000
  int maxPathPolys = 256;   // polygons on a path corridor (longer paths come out partial); 8..65535
};

// Reads the keys present in `j` into `s`; absent keys keep their values. A key
// of the wrong type or out of its range logs an error and keeps its value; a
// `j` that is not an object logs an error and changes nothing.
void ReadNavSettings(const Json& j, NavSettings& s);

// Reads the settings file at `path` into `s` (see ReadNavSettings). A missing
// or unparsable file logs an error, leaves `s` unchanged and returns false.
bool LoadNavSettingsFile(const std::string& path, NavSettings& s);

// The shipped settings file: <data dir>/NavSettings.json.
std::string DefaultNavSettingsPath();

}  // namespace ri
