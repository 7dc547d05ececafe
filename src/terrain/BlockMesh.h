#pragma once
// Mesh data of one terrain block, its state, and what the block's renderer,
// colliders and navigation marker do in each state.
//
// Block-local coordinates: x along world x, z along world z, both 0..quadScale;
// the top surface is at y = 0 and walls reach down to WallDepth. Axes are
// left-handed with y up; a triangle is front-facing when its vertices run
// clockwise seen from the viewer, so its face normal is
// cross(p1 - p0, p2 - p0).
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"

namespace ri {

// State of a block after its last rebuild.
enum class QuadState : int {
  full = 0,   // every boundary point solid: the shared full mesh and a box collider
  mesh = 1,   // its own mesh and a mesh collider
  empty = 2,  // nothing shown, colliders off
};

struct BlockMesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // top (0, 1, 0); walls point out of the region, not normalised
  std::vector<Vec2> uvs;      // top (0, 0.75); walls (0, 0) along the bottom, (1, 0.5) along the top
  std::vector<uint32_t> triangles;  // three indices per triangle

  // Most vertices and indices one block can need: its regions hold at most
  // the 12 boundary slots in all, so at most 12 top vertices, fewer than 12
  // top triangles, and 12 walls of 4 vertices and 2 triangles.
  static constexpr size_t kMaxVertices = 12 + 12 * 4;
  static constexpr size_t kMaxIndices = 3 * (12 + 12 * 2);

  void Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    triangles.clear();
  }
  // Reserves room for any block, so rebuilding never allocates afterwards.
  void ReserveBlock() {
    positions.reserve(kMaxVertices);
    normals.reserve(kMaxVertices);
    uvs.reserve(kMaxVertices);
    triangles.reserve(kMaxIndices);
  }
  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return triangles.size() / 3; }
  bool Empty() const { return positions.empty(); }
};

// Wall bottom in block-local y: -0.8 on the top layer, -0.5 on the others.
inline float WallDepth(bool topLayer) { return topLayer ? -0.8f : -0.5f; }

// Texture coordinates and normal of the top surface.
inline constexpr Vec2 kTopUv{0.0f, 0.75f};
inline constexpr Vec2 kWallBottomUv{0.0f, 0.0f};
inline constexpr Vec2 kWallTopUv{1.0f, 0.5f};

// Box collider of a full top-layer block: fixed values matching the default
// block side of 0.8 (they do not follow quadScale).
inline constexpr Vec3 kFullBoxCentre{0.4f, -0.25f, 0.4f};
inline constexpr Vec3 kFullBoxSize{0.8f, 0.5f, 0.8f};

// Which mesh a block's renderer shows.
enum class QuadMeshSource : int {
  none = 0,        // renderer off
  ownMesh = 1,     // the block's own BlockMesh, material quadMat
  sharedFull = 2,  // the layer kind's shared "fullRectMesh", material quadMat_gpu
};

// What applying a state does to the block's scene object. Colliders and the
// navigation-mesh source marker exist on top-layer blocks only
// (hasColliders); on other layers those fields are to be ignored.
struct QuadPresentation {
  bool rendererEnabled = false;
  QuadMeshSource meshSource = QuadMeshSource::none;
  bool hasColliders = false;
  bool boxColliderEnabled = false;
  std::optional<Vec3> boxCentre;  // set only when the state sets it (full)
  Vec3 boxSize{0.0f};
  bool meshColliderEnabled = false;  // with the own mesh (bounds recalculated)
  bool navSourceEnabled = false;
};

// Presentation of a block in `state` on the top layer or another layer.
// (A block covered by a full block above is hidden instead and keeps its last
// presentation.)
QuadPresentation PresentationOf(QuadState state, bool topLayer);

// Physics layer of a block's scene object: "Floor" on the top layer (the
// walkable road), "NoFoamFloor" on the others.
inline std::string_view BlockPhysicsLayer(bool topLayer) { return topLayer ? "Floor" : "NoFoamFloor"; }

// Name of the shared mesh of full blocks.
inline constexpr std::string_view kFullRectMeshName = "fullRectMesh";

}  // namespace ri
