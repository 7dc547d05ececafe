#pragma once
// Lets the query code reach the Detour mesh behind a NavMeshBuilder.
#include <cstdint>

#include "DetourNavMesh.h"
#include "platform/nav/internal/NavGraph.h"
#include "platform/nav/NavMesh.h"

namespace ri {

struct NavMeshAccess {
  // The current Detour mesh; replaced by Reset() and FullBake().
  static const dtNavMesh* Mesh(const NavMeshBuilder& b);
  // Changes whenever Mesh() points at a new object (never 0).
  static uint64_t MeshGeneration(const NavMeshBuilder& b);
  // The polygon graph of the current mesh, rebuilt with every change.
  static const nav::NavGraph& Graph(const NavMeshBuilder& b);
};

}  // namespace ri
