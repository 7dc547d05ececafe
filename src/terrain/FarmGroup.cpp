/*
 * Ties the terrain core to the scene: it sizes the grid, hands materials and shared meshes to the
 * layers, and rebuilds their blocks. A level build runs SetupGrid, SetupLayer, the cell copy and
 * then a forced refresh; afterwards the late update refreshes just the layers that are flagged.
 * Materials come from the settings until a theme is set, and a listener then follows that theme's
 * changes.
 */
#include "terrain/FarmGroup.h"

#include <algorithm>
#include <chrono>

#include "terrain/TerrainTheme.h"
#include "platform/components/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "terrain/FarmLayer.h"

namespace ri {

namespace {

double MsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

std::shared_ptr<Mesh> ToMesh(const BlockMesh& m) {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetPositions(m.positions);
  mesh->SetNormals(m.normals);
  mesh->SetUvs(m.uvs);
  mesh->SetIndices(m.triangles);
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

void FarmGroup::ApplySettings(const TerrainSettings& settings) {
  terrain_.ApplySettings(settings);
  gridNumPerQuad = terrain_.Grid().GridNumPerQuad();
  quadScale = terrain_.Grid().QuadScale();
  for (size_t i = 0; i < size_t(maxLayerCount); ++i) {
    const Vec4 c(settings.layerColor[i], 1.0f);
    mats[i] = std::make_shared<Material>("Layer" + std::to_string(i), ShaderKind::lit, c);
    mats_gpu[i] = std::make_shared<Material>("Layer" + std::to_string(i) + "_full", ShaderKind::lit, c);
  }
  // The full-block meshes depend on the block metrics; once dropped, they are built again by the
  // next FullRectMesh call.
  fullRectMeshTop_.reset();
  fullRectMeshOther_.reset();
}

void FarmGroup::OnCreate() {
  // Empty materials mean no settings were applied yet; settings given earlier are kept.
  if (!mats[0]) ApplySettings(TerrainSettings{});
  // The floor queries name these layers; make sure they exist.
  PhysicsSystem& ps = GetWorld().System<PhysicsSystem>();
  ps.Layer("Floor");
  ps.Layer("NoFoamFloor");
  ps.Layer("Unpaintable");
}

void FarmGroup::Setup() {
  SetupGrid();
  SetupLayer();
}

void FarmGroup::SetupGrid() {
  TerrainSettings metrics;
  metrics.gridNumPerQuad = gridNumPerQuad;
  metrics.quadScale = quadScale;
  // A fresh TerrainSettings holds default layer offsets, so the current ones are carried over;
  // otherwise a change of metrics would reset them.
  for (int i = 0; i < maxLayerCount; ++i) metrics.layerY[size_t(i)] = terrain_.LayerY(i);
  if (gridNumPerQuad != terrain_.Grid().GridNumPerQuad() || quadScale != terrain_.Grid().QuadScale()) {
    // Goes to the terrain core directly, because this class's own ApplySettings would replace the
    // layer materials as well.
    terrain_.ApplySettings(metrics);
    fullRectMeshTop_.reset();
    fullRectMeshOther_.reset();
  }
  terrain_.Setup(quadNumX, quadNumY, layerCount);
  const FarmGrid& g = terrain_.Grid();
  // Reads back what the grid accepted, so that SetupLayer and later callers work with the clamped
  // counts.
  gridNumPerQuad = g.GridNumPerQuad();
  quadScale = g.QuadScale();
  quadNumX = g.QuadNumX();
  quadNumY = g.QuadNumY();
  layerCount = g.LayerCount();
}

void FarmGroup::OnDestroyed() { SetTheme(nullptr); }

void FarmGroup::SetTheme(TerrainTheme* theme) {
  // The old listener must be removed while its theme and id are still stored; both are overwritten
  // next.
  if (theme_) theme_->RemoveListener(themeListener_);
  theme_ = theme;
  themeListener_ = 0;
  if (!theme) return;
  // The callback holds a Ref instead of a raw pointer, so it can tell when the group no longer
  // exists and return early.
  Ref<FarmGroup> self = this;
  themeListener_ = theme->AddTerrainListener([self](ThemeEvent e) {
    FarmGroup* g = self.Get();
    if (!g || !g->theme_) return;
    // Forgetting the theme here keeps a later SetTheme or OnDestroyed from calling RemoveListener
    // on it. The layers keep the materials they have.
    if (e == ThemeEvent::gone) g->theme_ = nullptr;
    if (e == ThemeEvent::changed) g->OnThemeChange();
    if (e == ThemeEvent::rowSelected) {
      if (GameObject* plane = g->fakePlane.Get()) {
        if (auto* r = plane->GetComponent<MeshRenderer>()) r->SetMaterial(g->theme_->PlaneMaterial());
      }
    }
  });
  TakeThemeMaterials();
}

void FarmGroup::TakeThemeMaterials() {
  if (!theme_) return;
  for (int i = 0; i < maxLayerCount; ++i) {
    mats[size_t(i)] = theme_->LayerMaterial(i, false);
    mats_gpu[size_t(i)] = theme_->LayerMaterial(i, true);
  }
  // The flat plane is the base ground: it goes with the layers.
  if (GameObject* plane = fakePlane.Get()) {
    if (auto* r = plane->GetComponent<MeshRenderer>()) r->SetMaterial(theme_->PlaneMaterial());
  }
}

void FarmGroup::SetupLayer() {
  TakeThemeMaterials();
  if (int(layers.size()) != layerCount) layers.assign(size_t(layerCount), Ref<FarmLayer>());
  for (size_t i = 0; i < originLayers.size(); ++i) {
    FarmLayer* l = originLayers[i].Get();
    if (!l) continue;
    const bool inUse = int(i) < layerCount;
    // Activation precedes the loop below, which skips inactive layers; a layer hidden by an
    // earlier level would otherwise miss its Setup.
    l->Object().SetActive(inUse);
    // originLayers may be longer than layers, so the inUse test also keeps this index in range.
    if (inUse) layers[i] = l;
  }
  // A separate pass, so that every slot is filled before the first layer's Setup receives this
  // group.
  for (int i = 0; i < layerCount; ++i) {
    FarmLayer* l = layers[size_t(i)].Get();
    if (l && l->IsActiveAndEnabled()) l->Setup(this, i);
  }
}

void FarmGroup::Refresh(bool force) {
  for (const Ref<FarmLayer>& r : layers) {
    FarmLayer* l = r.Get();
    if (l && l->IsActiveAndEnabled()) l->Refresh(force);
  }
}

void FarmGroup::ClearGrid() { terrain_.Grid().ClearGrid(); }

void FarmGroup::BuildTerrain(const FarmData& farm) {
  FarmGrid& g = terrain_.Grid();
  quadNumX = g.QuadNumFor(farm.width);
  quadNumY = g.QuadNumFor(farm.height);
  layerCount = farm.layerCount;
  // Must come before CopyCells: it sizes the grid and clears it, which would wipe copied cells.
  Setup();
  g.CopyCells(farm.grid, farm.width, farm.height);
  // Limits the stored size to points that exist. A picture 100 wide with 6 cells per block gets 17
  // blocks and 103 points, so 100 is kept and columns 100 to 102 stay 0.
  pictureWidth_ = std::min(farm.width, g.GlobalGridNumX());
  pictureHeight_ = std::min(farm.height, g.GlobalGridNumY());
  Refresh(true);
}

FarmLayer* FarmGroup::LayerAt(int i) const {
  if (i < 0 || i >= int(layers.size())) return nullptr;
  return layers[size_t(i)].Get();
}

const std::shared_ptr<Mesh>& FarmGroup::FullRectMesh(bool topLayer) {
  // Binds to the member itself, so the mesh built on the first call is stored and shared by later
  // calls.
  std::shared_ptr<Mesh>& m = topLayer ? fullRectMeshTop_ : fullRectMeshOther_;
  if (!m) m = ToMesh(terrain_.FullRectMesh(topLayer));  // "fullRectMesh"
  return m;
}

void FarmGroup::ShowFakePlane(bool isShow) {
  if (GameObject* p = fakePlane.Get()) p->SetActive(isShow);
}

void FarmGroup::OnThemeChange() {
  TakeThemeMaterials();
  for (const Ref<FarmLayer>& r : layers) {
    if (FarmLayer* l = r.Get()) l->OnThemeChange();
  }
}

void FarmGroup::ScanUnpaintableArea() {
  PhysicsSystem& ps = GetWorld().System<PhysicsSystem>();
  const LayerMask mask = ps.Mask({"Unpaintable"});
  FarmGrid& g = terrain_.Grid();
  for (int y = 0; y < g.GlobalGridNumY(); ++y) {
    for (int x = 0; x < g.GlobalGridNumX(); ++x) {
      const Vec3 p = g.GridPosToWorldPos({x, y});
      // Just whether there was a hit matters, so the small fixed hit buffer is enough.
      const int hits = ps.RayCastAll({p.x, 20.0f, p.z}, {0.0f, -1.0f, 0.0f}, 40.0f, mask, tempHits_);
      uint8_t cell = g.Cell(x, y);
      // Both branches change the flag bit alone and keep the height: a road cell of 8 becomes 24
      // when covered and returns to 8 when clear.
      if (hits > 0) cell = uint8_t(cell | FarmGrid::kUnpaintable);
      else cell = uint8_t(cell & ~FarmGrid::kUnpaintable);
      g.SetCell(x, y, cell);
    }
  }
}

bool FarmGroup::IsOnFloor(const Vec3& pos) {
  PhysicsSystem& ps = GetWorld().System<PhysicsSystem>();
  const LayerMask mask = ps.Mask({"Floor"});
  return ps.OverlapSphere({pos.x, -0.2f, pos.z}, 1.0f, mask, floorColliders_) > 0;
}

void FarmGroup::OnFrame() {
  if (!refreshInEditor) return;
  // Cleared first, so one request causes one rebuild.
  refreshInEditor = false;
  SetupGrid();
  SetupLayer();
  Refresh(true);
}

void FarmGroup::OnLateFrame() {
  const auto t0 = std::chrono::steady_clock::now();
  bool any = false;
  for (const Ref<FarmLayer>& r : layers) {
    FarmLayer* l = r.Get();
    // Inactive layers are passed over without touching their refresh flag.
    if (!l || !l->IsActiveAndEnabled() || !l->NeedRefresh()) continue;
    l->Refresh(false);
    any = true;
  }
  // Frames without a rebuild add nothing to the figure.
  if (any) stats.frameRebuildMs += MsSince(t0);
}

}  // namespace ri
