/*
 * Fills, measures and checks an indexed triangle mesh. Vertex streams run parallel to the
 * positions, and submeshes are ranges of the index list. Changes to the data move version_ on, and
 * the lazily built boxes compare their own stored version with it to decide whether to recompute.
 * Set the indices before the submeshes, because setting indices drops the ranges.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace ri {

void Mesh::SetPositions(std::span<const glm::vec3> v) { EditPositions().assign(v.begin(), v.end()); }
void Mesh::SetNormals(std::span<const glm::vec3> v) { EditNormals().assign(v.begin(), v.end()); }
void Mesh::SetUvs(std::span<const glm::vec2> v) { EditUvs().assign(v.begin(), v.end()); }
void Mesh::SetColors(std::span<const glm::vec4> v) { EditColors().assign(v.begin(), v.end()); }

void Mesh::SetIndices(std::span<const uint32_t> v) {
  EditIndices().assign(v.begin(), v.end());
  // The old ranges were cut for the previous index list; with none left, submesh 0 covers the
  // whole new list.
  submeshes_.clear();
}

void Mesh::SetSubmeshes(std::span<const Submesh> s) {
  ++version_;
  submeshes_.assign(s.begin(), s.end());
}

Submesh Mesh::GetSubmesh(int i) const {
  const uint32_t n = uint32_t(indices_.size());
  if (submeshes_.empty()) return i == 0 ? Submesh{0, n} : Submesh{};
  if (i < 0 || i >= int(submeshes_.size())) return {};
  Submesh s = submeshes_[size_t(i)];
  // Clamp the start first, or the unsigned subtraction below could wrap. With 12 indices, {9, 6}
  // becomes {9, 3} and {20, 6} becomes {12, 0}.
  s.firstIndex = std::min(s.firstIndex, n);
  s.indexCount = std::min(s.indexCount, n - s.firstIndex);
  return s;
}

void Mesh::Clear() {
  ++version_;
  positions_.clear();
  normals_.clear();
  uvs_.clear();
  colors_.clear();
  indices_.clear();
  submeshes_.clear();
  bounds_ = {};
}

namespace {
Bounds BoxAround(const std::vector<glm::vec3>& positions) {
  if (positions.empty()) return {};
  Bounds b{positions[0], positions[0]};
  for (const glm::vec3& p : positions) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}
}  // namespace

// Takes a snapshot into bounds_, separate from the versioned box that CurrentBounds keeps.
void Mesh::RecalculateBounds() { bounds_ = BoxAround(positions_); }

const Bounds& Mesh::CurrentBounds() const {
  if (currentBoundsVersion_ != version_) {
    currentBounds_ = BoxAround(positions_);
    currentBoundsVersion_ = version_;
  }
  return currentBounds_;
}

const Bounds& Mesh::SubmeshBounds(int i) const {
  // Without submeshes, or with an index out of range, the answer is the whole mesh's box, whereas
  // GetSubmesh gives an empty range for a bad index.
  if (submeshes_.empty() || i < 0 || i >= int(submeshes_.size())) return CurrentBounds();
  // One stale entry rebuilds the boxes of all submeshes, so later calls at the same version are
  // plain lookups.
  if (submeshBoundsVersion_ != version_ || submeshBounds_.size() != submeshes_.size()) {
    submeshBounds_.resize(submeshes_.size());
    for (size_t s = 0; s < submeshes_.size(); ++s) {
      const Submesh run = GetSubmesh(int(s));
      Bounds b;
      bool any = false;
      for (uint32_t k = run.firstIndex; k < run.firstIndex + run.indexCount; ++k) {
        const uint32_t v = indices_[k];
        if (v >= positions_.size()) continue;
        const glm::vec3& q = positions_[v];
        if (!any) {
          b.min = b.max = q;
          any = true;
        } else {
          b.min = glm::min(b.min, q);
          b.max = glm::max(b.max, q);
        }
      }
      submeshBounds_[s] = b;
    }
    submeshBoundsVersion_ = version_;
  }
  return submeshBounds_[size_t(i)];
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3>& n = EditNormals();
  n.assign(positions_.size(), glm::vec3(0.0f));
  const size_t count = positions_.size();
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    const uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    if (a >= count || b >= count || c >= count) continue;
    // Left unnormalised on purpose: its length is twice the triangle's area, so larger faces weigh
    // more in the shared vertex normals.
    const glm::vec3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  for (glm::vec3& v : n) {
    const float len = glm::length(v);
    // Unused vertices and zero-area faces leave a sum near zero; they get straight up instead of a
    // division by zero.
    v = len > 1e-12f ? v / len : glm::vec3(0, 1, 0);
  }
}

bool Mesh::IsValid() const {
  const size_t n = positions_.size();
  // Optional streams may be empty, but otherwise need one entry per position.
  if (!normals_.empty() && normals_.size() != n) return false;
  if (!uvs_.empty() && uvs_.size() != n) return false;
  if (!colors_.empty() && colors_.size() != n) return false;
  if (indices_.size() % 3 != 0) return false;
  return std::all_of(indices_.begin(), indices_.end(), [n](uint32_t i) { return i < n; });
}

}  // namespace ri
