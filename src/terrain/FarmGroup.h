#pragma once
// The terrain of a level on one scene object: the shared byte grid (in the
// terrain core, FarmTerrain), up to five nested layers (FarmLayer objects
// "Layer0".."Layer4", top first, each offset downward so its walls show as a
// bank below the layer above), the conversions between world positions and
// grid points, and the floor queries.
//
// Frame: in its late update (after every component's update, so the strokes
// of this frame are in) the group rebuilds the marked blocks of each flagged
// layer, top first, at most once per frame per layer; the navigation mesh
// then picks the changed blocks up in the same frame.
//
// The terrain sits at the world origin; world x runs along grid x and world z
// along grid y; a picture's pixel (x, y) is grid point (x, y).
#include <array>
#include <memory>
#include <vector>

#include "level/records/FarmData.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "terrain/FarmTerrain.h"
#include "terrain/PaintStats.h"
#include "terrain/TerrainSettings.h"

namespace ri {

class FarmLayer;
class TerrainTheme;

class FarmGroup : public Component {
 public:
  static constexpr int maxLayerCount = FarmGrid::maxLayerCount;

  int gridNumPerQuad = FarmGrid::kDefaultGridNumPerQuad;  // grid cells along one block side
  int quadNumX = 0;  // blocks along x (set by the builder)
  int quadNumY = 0;  // blocks along z
  float quadScale = FarmGrid::kDefaultQuadScale;  // world length of one block side
  int layerCount = 1;  // layers in use, 1..maxLayerCount
  // Developer toggle: when set, the next frame sets everything up again and
  // rebuilds every block.
  bool refreshInEditor = false;
  // The layer components in order, top first (at least maxLayerCount).
  std::vector<Ref<FarmLayer>> originLayers;
  // The first layerCount of originLayers.
  std::vector<Ref<FarmLayer>> layers;
  // Flat ground plane shown in long-stage mode and after the pick-up.
  ObjRef fakePlane;

  // The current look of each layer: material of blocks with their own mesh,
  // and of full blocks. Taken from the theme handed to SetTheme at each
  // layer set-up and theme change; flat colours from the terrain settings
  // while there is no theme.
  std::array<std::shared_ptr<Material>, maxLayerCount> mats{};
  std::array<std::shared_ptr<Material>, maxLayerCount> mats_gpu{};

  // Block metrics, layer offsets and default layer colours.
  void ApplySettings(const TerrainSettings& settings);

  // SetupGrid then SetupLayer.
  void Setup();
  // Sizes the grid for quadNumX by quadNumY blocks (cleared when the size is
  // unchanged, new otherwise); clamped values are written back.
  void SetupGrid();
  // Shows the first layerCount layers of originLayers (hiding the rest) and
  // sets up every shown, enabled one.
  void SetupLayer();
  // Refreshes every present, shown layer, top first.
  void Refresh(bool force);
  void ClearGrid();

  // The level builder's terrain step: sizes the blocks to the picture
  // (ceil(width / gridNumPerQuad) by ceil(height / gridNumPerQuad)), takes
  // its layer count, sets up, copies the cells over the common area and
  // rebuilds every block. Points beyond the picture stay 0 (no ground).
  void BuildTerrain(const FarmData& farm);

  GridPos WorldPosToGridPos(const Vec3& worldPos) const { return terrain_.Grid().WorldPosToGridPos(worldPos); }
  Vec3 GridPosToWorldPos(GridPos g) const { return terrain_.Grid().GridPosToWorldPos(g); }
  int GlobalGridNumX() const { return terrain_.Grid().GlobalGridNumX(); }
  int GlobalGridNumY() const { return terrain_.Grid().GlobalGridNumY(); }

  // Shows or hides fakePlane, if there is one.
  void ShowFakePlane(bool isShow);
  // Takes the current theme's layer materials (when there is a theme), and
  // every present layer re-takes its materials. The theme's change broadcast
  // calls it; a newly selected theme row also re-colours the fake plane.
  void OnThemeChange();
  // The theme the layers, the fake plane and their changes follow (null:
  // the settings' colours). Takes its layer materials at once.
  void SetTheme(TerrainTheme* theme);
  // Recomputes every cell's unpaintable flag from the scene: set where a ray
  // from (x, 20, z) straight down over 40 units hits anything on the physics
  // layer "Unpaintable", cleared elsewhere.
  void ScanUnpaintableArea();
  // At least one collider on the physics layer "Floor" (the top layer's
  // blocks) lies within 1 unit of (pos.x, -0.2, pos.z).
  bool IsOnFloor(const Vec3& pos);

  // Size of the picture the terrain was last built from (BuildTerrain), pixels.
  int PictureWidth() const { return pictureWidth_; }
  int PictureHeight() const { return pictureHeight_; }

  FarmTerrain& Terrain() { return terrain_; }
  const FarmTerrain& Terrain() const { return terrain_; }
  // Layer i when it is in use, else null.
  FarmLayer* LayerAt(int i) const;
  // The shared mesh of full blocks of the top layer or of the other layers.
  const std::shared_ptr<Mesh>& FullRectMesh(bool topLayer);

  // Painting figures (cells, rebakes, frame times); see PaintStats.
  PaintStats stats;

  std::string_view TypeName() const override { return "FarmGroup"; }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDestroyed() override;

 private:
  // The current theme's layer materials, and the fake plane's (at every
  // layer set-up, so a terrain built after a row was chosen shows it).
  void TakeThemeMaterials();

  FarmTerrain terrain_;
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  std::shared_ptr<Mesh> fullRectMeshTop_;
  std::shared_ptr<Mesh> fullRectMeshOther_;
  std::array<SceneHit, 4> tempHits_{};
  std::array<SceneHit, 4> floorColliders_{};
  TerrainTheme* theme_ = nullptr;
  int themeListener_ = 0;
};

}  // namespace ri
