/*
 * Flattens a Detour navigation mesh into a compact graph: one node per polygon, numbered tile by
 * tile, with the outgoing links of all nodes in one array. Build first numbers the nodes, then
 * collects links through NodeOf, which depends on that numbering, and last labels the connected
 * pieces.
 */
#include "platform/nav/internal/NavGraph.h"

#include <algorithm>

namespace ri::nav {

void NavGraph::Clear() {
  refs_.clear();
  // A single 0 keeps the rule that first_ has one entry more than there are nodes, even for an
  // empty graph.
  first_.assign(1, 0);
  links_.clear();
  tileBase_.clear();
  pieces_.clear();
}

void NavGraph::Build(const dtNavMesh& nav, int tilesX, int tilesZ) {
  Clear();
  tilesX_ = tilesX;
  tileBase_.assign(size_t(tilesX) * size_t(tilesZ), 0);
  for (int tz = 0; tz < tilesZ; ++tz) {
    for (int tx = 0; tx < tilesX; ++tx) {
      // Set before the check for a missing tile, so an empty tile gets the base of the next one
      // and adds no nodes.
      tileBase_[size_t(tz * tilesX + tx)] = int(refs_.size());
      const dtMeshTile* tile = nav.getTileAt(tx, tz, 0);
      if (!tile || !tile->header) continue;
      const dtPolyRef base = nav.getPolyRefBase(tile);
      for (int i = 0; i < tile->header->polyCount; ++i) refs_.push_back(base | dtPolyRef(i));
    }
  }
  first_.resize(refs_.size() + 1);
  for (size_t n = 0; n < refs_.size(); ++n) {
    // The links of node n run from first_[n] up to first_[n + 1]. Storing the start before the
    // type check gives a skipped polygon an empty range.
    first_[n] = uint32_t(links_.size());
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    nav.getTileAndPolyByRefUnsafe(refs_[n], &tile, &poly);
    if (poly->getType() != DT_POLYTYPE_GROUND) continue;
    for (unsigned k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
      const dtLink& l = tile->links[k];
      const int to = NodeOf(nav, l.ref);
      if (to < 0) continue;
      // The portal: the whole edge, or for a link across a tile border the
      // part of the edge the neighbour shares.
      const float* a = &tile->verts[poly->verts[l.edge] * 3];
      const float* b = &tile->verts[poly->verts[(l.edge + 1) % poly->vertCount] * 3];
      float t0 = 0.0f, t1 = 1.0f;
      // A side of 0xff marks a link inside the tile, which uses the whole edge. Otherwise bmin 51
      // and bmax 102 on an edge from 0 to 10 give the part from 2 to 4, with its middle at 3.
      if (l.side != 0xff && (l.bmin != 0 || l.bmax != 255)) {
        t0 = float(l.bmin) / 255.0f;
        t1 = float(l.bmax) / 255.0f;
      }
      Link out;
      out.to = uint32_t(to);
      for (int c = 0; c < 3; ++c) {
        const float p0 = a[c] + (b[c] - a[c]) * t0, p1 = a[c] + (b[c] - a[c]) * t1;
        out.mid[c] = (p0 + p1) * 0.5f;
      }
      links_.push_back(out);
    }
    // Sorts only this node's links, so their order depends on target and position rather than on
    // the mesh's link list.
    std::sort(links_.begin() + first_[n], links_.end(), [](const Link& x, const Link& y) {
      if (x.to != y.to) return x.to < y.to;
      if (x.mid[0] != y.mid[0]) return x.mid[0] < y.mid[0];
      if (x.mid[2] != y.mid[2]) return x.mid[2] < y.mid[2];
      return x.mid[1] < y.mid[1];
    });
  }
  first_[refs_.size()] = uint32_t(links_.size());

  // Pieces: union of the nodes along every link (either direction).
  pieces_.resize(refs_.size());
  for (size_t n = 0; n < refs_.size(); ++n) pieces_[n] = int(n);
  const auto root = [this](int n) {
    while (pieces_[size_t(n)] != n) n = pieces_[size_t(n)] = pieces_[size_t(pieces_[size_t(n)])];
    return n;
  };
  for (size_t n = 0; n < refs_.size(); ++n)
    for (uint32_t l = first_[n]; l != first_[n + 1]; ++l) {
      const int a = root(int(n)), b = root(int(links_[l].to));
      // The smaller root wins, so a piece is named by its lowest node: links 3 to 5 and 5 to 7 put
      // all three in piece 3.
      if (a != b) pieces_[size_t(std::max(a, b))] = std::min(a, b);
    }
  // Points every node straight at its root, so two nodes are connected exactly when their entries
  // are equal.
  for (size_t n = 0; n < refs_.size(); ++n) pieces_[n] = root(int(n));
}

int NavGraph::NodeOf(const dtNavMesh& nav, dtPolyRef ref) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  // The checked lookup turns a stale or invalid reference into -1, which Build uses to skip the
  // link.
  if (dtStatusFailed(nav.getTileAndPolyByRef(ref, &tile, &poly))) return -1;
  const int idx = tile->header->y * tilesX_ + tile->header->x;
  if (idx < 0 || size_t(idx) >= tileBase_.size()) return -1;
  return tileBase_[size_t(idx)] + int(poly - tile->polys);
}

}  // namespace ri::nav
