/*
 * Keeps one layer's block objects in step with the terrain core's grid of blocks. Setup has to run
 * first, since it stores the group, materials and block counts that the other methods use. Refresh
 * lets the core rebuild its marked blocks and hands each result to the block object at the same
 * (x, y). The mark methods only forward to the core, and do nothing without a group.
 */
#include "terrain/FarmLayer.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "terrain/FarmGroup.h"
#include "terrain/FarmQuad.h"

namespace ri {

void FarmLayer::Setup(FarmGroup* group, int idx) {
  group_ = group;
  layerIdx = idx;
  byteLayerIdx = FarmGrid::ByteLayerIdx(idx);
  quadMat = group->mats[size_t(idx)];
  quadMat_gpu = group->mats_gpu[size_t(idx)];
  const FarmGrid& grid = group->Terrain().Grid();
  quadNumX_ = grid.QuadNumX();
  quadNumY_ = grid.QuadNumY();
  const size_t count = size_t(quadNumX_) * size_t(quadNumY_);

  // The existing blocks, in child order.
  GameObject& self = Object();
  gathered_.clear();
  for (GameObject* child : self.Children()) {
    if (child->IsDestroying()) continue;
    FarmQuad* q = child->GetComponent<FarmQuad>();
    if (!q) log::Error("Can't find Quad in child");
    // A null is stored as well, so the child keeps its index: if child 2 has no block, entry 2
    // stays empty and no replacement is created for it.
    gathered_.push_back(q);
  }
  World& w = GetWorld();
  while (gathered_.size() < count) {
    GameObject* o = w.CreateObject("Quad", &self);
    // The block, its renderer and, on the top layer, its two colliders and
    // its navigation marker: one allocation for the list.
    o->ReserveComponents(IsTopLayer() ? 5 : 2);
    gathered_.push_back(o->AddComponent<FarmQuad>());
  }
  while (gathered_.size() > count) {
    if (FarmQuad* q = gathered_.back()) w.Destroy(&q->Object());
    gathered_.pop_back();
  }

  quads_.assign(count, Ref<FarmQuad>());
  for (int y = 0; y < quadNumY_; ++y) {
    for (int x = 0; x < quadNumX_; ++x) {
      // Row by row: with 4 blocks across, block (1, 2) has k = 2 * 4 + 1 = 9.
      const size_t k = size_t(y) * size_t(quadNumX_) + size_t(x);
      FarmQuad* q = gathered_[k];
      if (!q) continue;
      GameObject& o = q->Object();
      o.SetName(fmt::format("Quad{}", k));
      quads_[k] = q;
      q->x = x;
      q->y = y;
      o.SetLocalPosition(grid.QuadLocalPosition(x, y));
      q->Setup(this);
    }
  }
  gathered_.clear();
}

LayerBlocks& FarmLayer::Blocks() const { return group_.Get()->Terrain().Layer(layerIdx); }

FarmQuad* FarmLayer::Quad(int x, int y) const {
  if (x < 0 || y < 0 || x >= quadNumX_ || y >= quadNumY_) return nullptr;
  return quads_[size_t(y) * size_t(quadNumX_) + size_t(x)].Get();
}

void FarmLayer::Refresh(bool force) {
  FarmGroup* group = group_.Get();
  if (!group) return;
  group->Terrain().RefreshLayer(layerIdx, force, [&](int, int x, int y, const QuadBlock& block) {
    // Runs for each block the core visits, so a covered block that is merely hidden counts too.
    ++group->stats.blocksRebuilt;
    if (FarmQuad* q = Quad(x, y)) q->Apply(block);
  });
}

void FarmLayer::SetQuadNeedRefresh(int x, int y) {
  if (group_.Get()) Blocks().SetQuadNeedRefresh(x, y);
}

bool FarmLayer::NeedRefresh() const { return group_.Get() && Blocks().NeedRefresh(); }

void FarmLayer::SetNeedRefresh(bool on) {
  if (group_.Get()) Blocks().SetNeedRefresh(on);
}

void FarmLayer::OnThemeChange() {
  FarmGroup* group = group_.Get();
  if (!group) return;
  // Replaced before the loop, because each block reads its material from this layer.
  quadMat = group->mats[size_t(layerIdx)];
  quadMat_gpu = group->mats_gpu[size_t(layerIdx)];
  for (const Ref<FarmQuad>& r : quads_) {
    if (FarmQuad* q = r.Get()) q->OnThemeChange();
  }
}

}  // namespace ri
