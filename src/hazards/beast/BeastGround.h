#pragma once
// The ground a beast can walk from the start, marked on the island: the
// road cells joined (side by side) to the grid point under the beast, tinted
// a translucent red a little above the road and edged in a deeper red. A
// road painted into the mark lets the beast out, so the player sees where
// not to draw.
//
// One BeastGroundMarks component on the hazard container's object (at the
// world origin) carries every beast's mark in one mesh; each beast hands in
// its ground at every level start, and marks of beasts that are gone drop
// out at the next rebuild. Only a renderer and its mesh: nothing here moves,
// collides or takes part in the game.
#include <memory>
#include <span>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "terrain/FarmGrid.h"

namespace ri {

class Beast;
class MeshRenderer;

// The grid points of the road (top layer, height 8) joined to `start` through
// their four side neighbours, `start` included; none when `start` is off the
// grid or not road. Row by row, then along the row.
std::vector<GridPos> BeastGroundCells(const FarmGrid& grid, GridPos start);

class BeastGroundMarks : public Component {
 public:
  // How far above the road the marks lie (world units).
  static constexpr float kLift = 0.03f;
  // The edge's width (world units), drawn just outside the ground.
  static constexpr float kEdgeWidth = 0.08f;
  static constexpr Vec4 kFillColor{0.95f, 0.2f, 0.14f, 0.55f};
  static constexpr Vec4 kEdgeColor{0.75f, 0.06f, 0.04f, 1.0f};  // opaque: overlapping strips show no seam

  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();

  // The marks on `host`, made there the first time.
  static BeastGroundMarks& On(GameObject& host);

  // Sets `beast`'s ground to the grid points `cells` of `grid` and rebuilds
  // the mesh: one fill quad per run of neighbouring points along a row, each
  // point's square of side quadScale / gridNumPerQuad centred on it, and an
  // edge strip along every side of a square with no ground beyond it.
  void SetGround(const Beast& beast, const FarmGrid& grid, std::span<const GridPos> cells);
  // How many beasts' marks the mesh holds.
  size_t MarkCount() const { return grounds_.size(); }

  std::string_view TypeName() const override { return "BeastGroundMarks"; }

 private:
  struct Quad {
    Vec3 lo, hi;  // near-left and far-right corners, world units
    Vec4 color;
  };
  struct Ground {
    Ref<Beast> beast;
    std::vector<Quad> quads;
  };
  void Rebuild();
  std::vector<Ground> grounds_;
};

}  // namespace ri
