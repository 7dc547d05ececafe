#pragma once
// Tiny hand-drawn terrain grids for the terrain tests.
//
// Rows are drawn as seen from above: the first string is the highest grid y
// (world +z up the page), characters run along grid x. Each character is one
// grid point: '#' road (height 8), '.' base ground (height 7), '~' water
// (height 3), '-' nothing (0), 'u' road flagged unpaintable (8 | 16), digits
// '0'..'9' that height. Block sides are 6 cells, so a grid of one block is
// 7 x 7 points and of two blocks side by side 13 x 7.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terrain/FarmGrid.h"
#include "terrain/FarmTerrain.h"

namespace ri::test {

inline uint8_t CellOfChar(char c) {
  switch (c) {
    case '#': return 8;
    case '.': return 7;
    case '~': return 3;
    case '-': return 0;
    case 'u': return 8 | FarmGrid::kUnpaintable;
    default:
      if (c >= '0' && c <= '9') return uint8_t(c - '0');
      ADD_FAILURE() << "unknown grid character '" << c << "'";
      return 0;
  }
}

// Fills a grid already sized to the drawing.
inline void DrawCells(FarmGrid& grid, const std::vector<std::string>& rows) {
  ASSERT_EQ(int(rows.size()), grid.GlobalGridNumY());
  for (size_t r = 0; r < rows.size(); ++r) {
    ASSERT_EQ(int(rows[r].size()), grid.GlobalGridNumX()) << "row " << r;
    const int y = int(rows.size() - 1 - r);
    for (int x = 0; x < int(rows[r].size()); ++x) grid.SetCell(x, y, CellOfChar(rows[r][size_t(x)]));
  }
}

// A terrain sized to the drawing (6 cells per block) with layerCount layers.
inline void SetupDrawn(FarmTerrain& terrain, const std::vector<std::string>& rows, int layerCount) {
  const int n = terrain.Grid().GridNumPerQuad();
  const int qx = (int(rows.front().size()) - 1) / n;
  const int qy = (int(rows.size()) - 1) / n;
  terrain.Setup(qx, qy, layerCount);
  DrawCells(terrain.Grid(), rows);
}

inline FarmGrid DrawnGrid(const std::vector<std::string>& rows) {
  FarmGrid grid;
  const int n = grid.GridNumPerQuad();
  grid.Setup((int(rows.front().size()) - 1) / n, (int(rows.size()) - 1) / n, FarmGrid::maxLayerCount);
  DrawCells(grid, rows);
  return grid;
}

}  // namespace ri::test
