/*
 * Finds the road area a beast can reach and draws it as flat coloured quads. BeastGroundCells
 * flood fills the grid and returns sorted cells; SetGround turns them into fill runs and edge
 * strips for one beast, then Rebuild writes the quads of all beasts into the mesh that the
 * renderer shares. The sorted order is a contract between the two steps, because both the runs and
 * the edge test depend on it.
 */
#include "hazards/beast/BeastGround.h"

#include <algorithm>

#include "hazards/beast/Beast.h"
#include "platform/components/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace ri {

std::vector<GridPos> BeastGroundCells(const FarmGrid& grid, GridPos start) {
  std::vector<GridPos> out;
  const int top = FarmGrid::kTopByteLayerIdx;
  if (!grid.InGrid(start) || !grid.IsSolidAt(start.x, start.y, top)) return out;
  const int w = grid.GlobalGridNumX();
  // One flag per grid point, indexed y * w + x: with w 10, point (3,2) is flag 23.
  std::vector<uint8_t> seen(size_t(w) * size_t(grid.GlobalGridNumY()), 0);
  std::vector<GridPos> stack{start};
  seen[size_t(start.y) * size_t(w) + size_t(start.x)] = 1;
  while (!stack.empty()) {
    const GridPos p = stack.back();
    stack.pop_back();
    out.push_back(p);
    for (const GridPos d : {GridPos{1, 0}, GridPos{-1, 0}, GridPos{0, 1}, GridPos{0, -1}}) {
      const GridPos q{p.x + d.x, p.y + d.y};
      if (!grid.InGrid(q) || !grid.IsSolidAt(q.x, q.y, top)) continue;
      uint8_t& s = seen[size_t(q.y) * size_t(w) + size_t(q.x)];
      if (s) continue;
      // Marked when pushed, not when popped, so a point reached from two neighbours goes on the
      // stack once.
      s = 1;
      stack.push_back(q);
    }
  }
  std::sort(out.begin(), out.end(), [](GridPos a, GridPos b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return out;
}

BeastGroundMarks& BeastGroundMarks::On(GameObject& host) {
  if (auto* m = host.GetComponent<BeastGroundMarks>()) return *m;
  auto* m = host.AddComponent<BeastGroundMarks>();
  auto* r = host.GetComponent<MeshRenderer>();
  if (!r) r = host.AddComponent<MeshRenderer>();
  // The renderer shares the component's mesh, so a later Rebuild shows without touching the
  // renderer again.
  r->mesh = m->mesh;
  static const auto material = std::make_shared<Material>("beastGround", ShaderKind::transparent, Vec4(1));
  r->SetMaterial(material);
  return *m;
}

void BeastGroundMarks::SetGround(const Beast& beast, const FarmGrid& grid, std::span<const GridPos> cells) {
  // Drops this beast's old mark, so a repeated call replaces it, along with marks whose beast is
  // gone.
  std::erase_if(grounds_, [&beast](const Ground& g) { return !g.beast || g.beast.Get() == &beast; });
  Ground g;
  g.beast = const_cast<Beast*>(&beast);
  // Half the side of one point's square: a quad scale of 2 with 4 points per quad gives 0.25. The
  // max avoids a division by zero.
  const float half = grid.QuadScale() / float(std::max(1, grid.GridNumPerQuad())) * 0.5f;
  auto lifted = [](Vec3 p, float dx, float dz) { return Vec3(p.x + dx, kLift, p.z + dz); };
  for (size_t i = 0; i < cells.size();) {
    size_t j = i + 1;
    while (j < cells.size() && cells[j].y == cells[i].y && cells[j].x == cells[j - 1].x + 1) ++j;
    const Vec3 a = grid.GridPosToWorldPos(cells[i]), b = grid.GridPosToWorldPos(cells[j - 1]);
    // One quad covers the whole run: points 2, 3, 4 and 6 of a row give two quads, 2 to 4 and 6
    // alone.
    g.quads.push_back({lifted(a, -half, -half), lifted(b, half, half), kFillColor});
    i = j;
  }
  // Sides with no ground beyond: cells are sorted by row, then along it.
  auto has = [cells](GridPos p) {
    return std::binary_search(cells.begin(), cells.end(), p,
                              [](GridPos l, GridPos r) { return l.y != r.y ? l.y < r.y : l.x < r.x; });
  };
  const float e = kEdgeWidth;
  for (const GridPos c : cells) {
    const Vec3 p = grid.GridPosToWorldPos(c);
    if (!has({c.x - 1, c.y})) g.quads.push_back({lifted(p, -half - e, -half), lifted(p, -half, half), kEdgeColor});
    if (!has({c.x + 1, c.y})) g.quads.push_back({lifted(p, half, -half), lifted(p, half + e, half), kEdgeColor});
    // Strips along the row reach one edge width further at both ends to fill the corners that the
    // side strips leave open.
    if (!has({c.x, c.y - 1})) g.quads.push_back({lifted(p, -half - e, -half - e), lifted(p, half + e, -half), kEdgeColor});
    if (!has({c.x, c.y + 1})) g.quads.push_back({lifted(p, -half - e, half), lifted(p, half + e, half + e), kEdgeColor});
  }
  // No cells means no mark, yet the rebuild still runs so that the old one disappears.
  if (!g.quads.empty()) grounds_.push_back(std::move(g));
  Rebuild();
}

void BeastGroundMarks::Rebuild() {
  std::vector<glm::vec3> pos, nrm;
  std::vector<glm::vec4> col;
  std::vector<uint32_t> idx;
  for (const Ground& g : grounds_) {
    for (const Quad& q : g.quads) {
      // Index of the quad's first corner. The second quad starts at 4, giving the triangles 4, 5,
      // 6 and 4, 6, 7.
      const uint32_t k = uint32_t(pos.size());
      // Clockwise seen from above: the face points up.
      pos.insert(pos.end(), {{q.lo.x, q.lo.y, q.lo.z}, {q.lo.x, q.lo.y, q.hi.z}, {q.hi.x, q.lo.y, q.hi.z}, {q.hi.x, q.lo.y, q.lo.z}});
      nrm.insert(nrm.end(), 4, glm::vec3(0, 1, 0));
      col.insert(col.end(), 4, q.color);
      idx.insert(idx.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    }
  }
  mesh->SetPositions(pos);
  mesh->SetNormals(nrm);
  mesh->SetColors(col);
  mesh->SetUvs({});
  mesh->SetIndices(idx);
  mesh->RecalculateBounds();
}

}  // namespace ri
