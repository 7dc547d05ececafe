#pragma once
// A tiled water plane: copies of one 16 x 16 tile sharing one material, laid
// out around the island. Tile (j, i) (column j along x, row i along z) is a
// child "Quad[j,i]" at local position ((j - 0.5) * 16, 0, (i - 1) * 16); the
// template is tile (0, 0). At most 8 columns and 12 rows. Each tile's
// texture coordinates continue its neighbours', so the water shows no seams.
// Tile (0, 0) also carries the skirt: flat water from the shown tiles' edge
// out past any view (AppendWaterSkirt), its texture running on from theirs.
#include <array>
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace ri {

// A copy of the tile mesh for tile (j, i): texture coordinates shifted by
// (j, i) whole tiles, so the texture runs on across tile borders.
std::shared_ptr<Mesh> ShiftedTileMesh(const Mesh& tile, int j, int i);

class Ocean : public Component {
 public:
  static constexpr int maxGridWidth = 8;
  static constexpr int maxGridHeight = 12;
  static constexpr float quadWidth = 16;
  static constexpr float quadHeight = 16;

  ObjRef tileTemplate;                  // the first tile; made by Setup when unset
  std::shared_ptr<Texture> oceanTex;    // cartoon sea look ("_TEX1")
  std::shared_ptr<Texture> lavaTex;     // lava look ("_TEX1")
  std::shared_ptr<Material> sharedMat;  // the tiles' shared material
  bool hasSetup = false;

  // Once: the template becomes tile (0, 0) at (-0.5 * 16, 0, -16) and its
  // material becomes `sharedMat`. Without a template a 16 x 16 plane tile
  // with a plain lit material is made.
  void Setup();
  // Shows columns ceil(worldW / 16) + 2 (at most 8) by rows
  // ceil(worldH / 16) + 3 (at most 12), creating missing tiles; hides the
  // others; fits the skirt around the shown ones. Sets up first when
  // needed. Negative or non-finite sizes count as 0.
  void SetSize(float worldW, float worldH);

  // Tile (j, i), or null when not created (or outside the grid).
  GameObject* Tile(int j, int i) const;
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

  std::string_view TypeName() const override { return "Ocean"; }

 private:
  std::array<ObjRef, size_t(maxGridWidth) * size_t(maxGridHeight)> grid_{};  // [j + i * maxGridWidth]
  std::shared_ptr<Mesh> tileMesh_;  // the template's own mesh, without the skirt: what the copies start from
  int skirtColumns_ = 0;            // the grid the skirt was last fitted to
  int skirtRows_ = 0;
  int columns_ = 0;
  int rows_ = 0;
};

}  // namespace ri
