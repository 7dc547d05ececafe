#pragma once
// The mesh's polygons as a flat graph for path searches: nodes in tile grid
// order then polygon order, each node's links sorted by neighbour, so the
// graph (and every search on it) depends only on the tiles' contents, not on
// the order in which tiles were added. Rebuilt after each mesh change.
#include <cstdint>
#include <vector>

#include "DetourNavMesh.h"

namespace ri::nav {

class NavGraph {
 public:
  // Rebuilds from `nav`'s tiles on a tilesX x tilesZ grid. Keeps its buffers.
  void Build(const dtNavMesh& nav, int tilesX, int tilesZ);
  void Clear();

  int NodeCount() const { return int(refs_.size()); }
  int LinkCount() const { return int(links_.size()); }
  dtPolyRef Ref(int node) const { return refs_[size_t(node)]; }
  // The node of a polygon reference, or -1.
  int NodeOf(const dtNavMesh& nav, dtPolyRef ref) const;
  // Links of `node`: [LinkBegin, LinkEnd).
  uint32_t LinkBegin(int node) const { return first_[size_t(node)]; }
  uint32_t LinkEnd(int node) const { return first_[size_t(node) + 1]; }
  int LinkTo(uint32_t link) const { return int(links_[link].to); }
  // Midpoint of the shared edge a link crosses (x, y, z).
  const float* LinkMid(uint32_t link) const { return links_[link].mid; }
  // Connected piece of a node: two nodes are joined by some chain of links
  // exactly when their pieces are equal.
  int Piece(int node) const { return pieces_[size_t(node)]; }

 private:
  struct Link {
    uint32_t to;
    float mid[3];
  };
  int tilesX_ = 0;
  std::vector<dtPolyRef> refs_;
  std::vector<uint32_t> first_;  // NodeCount() + 1 entries
  std::vector<Link> links_;
  std::vector<int> tileBase_;    // per grid tile: its first node
  std::vector<int> pieces_;      // per node: its piece (a root node of the union)
};

}  // namespace ri::nav
