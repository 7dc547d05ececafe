#pragma once
// The ground under a benchmark scene as the game's terrain gives it: one
// static mesh collider per block holding road (its road plates with their
// side walls), on the "Floor" layer, so actors walk over real colliders.
#include <memory>
#include <vector>

#include "../tests/platform/nav/NavFixture.h"
#include "platform/components/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri::bench {

// Returns the number of block colliders made.
inline int AddGroundColliders(World& w, const navfixture::RoadGrid& g) {
  navfixture::SourceMesh m;
  std::vector<glm::vec3> positions;
  std::vector<uint32_t> indices;
  int blocks = 0;
  for (int bz = 0; bz < g.BlocksZ(); ++bz) {
    for (int bx = 0; bx < g.BlocksX(); ++bx) {
      navfixture::BuildBlockMesh(g, bx, bz, true, m);
      if (m.tris.empty()) continue;
      positions.clear();
      for (size_t i = 0; i + 2 < m.verts.size(); i += 3) positions.emplace_back(m.verts[i], m.verts[i + 1], m.verts[i + 2]);
      indices.assign(m.tris.begin(), m.tris.end());
      auto mesh = std::make_shared<Mesh>();
      mesh->SetPositions(positions);
      mesh->SetIndices(indices);
      GameObject* o = w.CreateObject("ground");
      o->SetLayer("Floor");
      o->AddComponent<MeshCollider>()->SetMesh(mesh);
      ++blocks;
    }
  }
  return blocks;
}

}  // namespace ri::bench
