#pragma once
// A triangle mesh built on the CPU and drawn by a Renderer.
// Vertex attributes are parallel arrays: positions are required; normals,
// texture coordinates and colours are optional (empty, or one per position).
// Indices are 32-bit, three per triangle. Front faces are clockwise as seen
// by the viewer (left-handed world), so cross(b - a, c - a) points out of the
// front face. Normals need not be unit length: shaders normalise them.
//
// Every edit goes through a setter or an Edit* accessor, which bumps
// Version(); a renderer re-uploads its GPU copy only when the version changed.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ResourceId.h"

namespace ri {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
  bool Contains(const glm::vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
};

// A run of indices drawn with one material (a mesh with several materials
// has one submesh per material).
struct Submesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class Mesh {
 public:
  Mesh() = default;

  const std::vector<glm::vec3>& Positions() const { return positions_; }
  const std::vector<glm::vec3>& Normals() const { return normals_; }
  const std::vector<glm::vec2>& Uvs() const { return uvs_; }
  const std::vector<glm::vec4>& Colors() const { return colors_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }

  void SetPositions(std::span<const glm::vec3> v);
  void SetNormals(std::span<const glm::vec3> v);
  void SetUvs(std::span<const glm::vec2> v);
  void SetColors(std::span<const glm::vec4> v);
  // Replaces the index list and resets the submeshes to one covering it all.
  void SetIndices(std::span<const uint32_t> v);

  // Mutable access for building in place; each call bumps the version.
  // (Bounds are not updated: call RecalculateBounds when done.)
  std::vector<glm::vec3>& EditPositions() { return Touch(positions_); }
  std::vector<glm::vec3>& EditNormals() { return Touch(normals_); }
  std::vector<glm::vec2>& EditUvs() { return Touch(uvs_); }
  std::vector<glm::vec4>& EditColors() { return Touch(colors_); }
  // Editing indices directly keeps the submesh list as it is.
  std::vector<uint32_t>& EditIndices() { return Touch(indices_); }

  // Submeshes; empty means one run over all indices.
  const std::vector<Submesh>& Submeshes() const { return submeshes_; }
  void SetSubmeshes(std::span<const Submesh> s);
  int SubmeshCount() const { return submeshes_.empty() ? 1 : int(submeshes_.size()); }
  // The index run of submesh i (clamped to the index list; empty when out of range).
  Submesh GetSubmesh(int i) const;

  // Removes all vertices and indices (keeps the allocations for reuse).
  void Clear();

  // Axis-aligned box around all positions; zero box when empty.
  void RecalculateBounds();
  const Bounds& GetBounds() const { return bounds_; }
  // The box around the positions as they are now, recomputed when the mesh
  // changed since it was last asked (whatever RecalculateBounds was told).
  const Bounds& CurrentBounds() const;
  // The box around the vertices submesh i uses, as they are now (the whole
  // box when there are no submeshes or i is out of range; a zero box for an
  // empty run). Recomputed for every submesh when the mesh changed.
  const Bounds& SubmeshBounds(int i) const;

  // Per-vertex normals from the triangles touching each vertex (area
  // weighted). Flat shading comes from not sharing vertices between faces.
  void RecalculateNormals();

  size_t VertexCount() const { return positions_.size(); }
  size_t TriangleCount() const { return indices_.size() / 3; }

  // True when the optional arrays are empty or sized to the positions and
  // every index points at a vertex. Renderers skip meshes that fail this.
  bool IsValid() const;

  uint64_t Id() const { return id_.Get(); }
  uint64_t Version() const { return version_; }

 private:
  template <class V>
  V& Touch(V& v) {
    ++version_;
    return v;
  }

  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uvs_;
  std::vector<glm::vec4> colors_;
  std::vector<uint32_t> indices_;
  std::vector<Submesh> submeshes_;
  Bounds bounds_;
  mutable Bounds currentBounds_;
  mutable uint64_t currentBoundsVersion_ = 0;
  mutable std::vector<Bounds> submeshBounds_;
  mutable uint64_t submeshBoundsVersion_ = 0;
  uint64_t version_ = 1;
  ResourceId id_;
};

}  // namespace ri
