/*
 * Tallies what a draw list would have drawn, without drawing it. Render and RenderToTarget both go
 * through Count, which rebuilds the stats from zero, so they describe the latest list only,
 * whether it went to the screen or a target. Only Render advances the frame number, which also
 * ages the cached mesh checks.
 */
#include "platform/render/NullRenderer.h"

#include <algorithm>

#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTarget.h"

namespace ri {

NullRenderer::NullRenderer(int width, int height, Counting counting)
    : width_(1), height_(1), counting_(counting == Counting::on) {
  SetScreenSize(width, height);
}

void NullRenderer::SetScreenSize(int width, int height) {
  width_ = std::clamp(width, 1, kMaxImageSide);
  height_ = std::clamp(height, 1, kMaxImageSide);
}

bool NullRenderer::MeshValid(const Mesh& mesh) {
  Checked& c = checked_[mesh.Id()];
  // A new entry starts at version 0 and a mesh at version 1, so the first sighting runs the check.
  if (c.version != mesh.Version()) {
    c.version = mesh.Version();
    c.valid = mesh.IsValid();
  }
  c.lastFrame = frames_;
  return c.valid;
}

void NullRenderer::Count(const DrawList& list) {
  stats_ = {};
  if (!counting_) return;
  // Sweeps on every 600th frame: a mesh last seen in frame 100 survives the sweep at 599 (700 is
  // not below it) and goes at 1199.
  if (frames_ % 600 == 599) {
    std::erase_if(checked_, [this](const auto& kv) { return kv.second.lastFrame + 600 < frames_; });
  }
  for (const MeshItem& m : list.Meshes()) {
    if (!m.mesh || !m.material || !MeshValid(*m.mesh)) {
      ++stats_.skippedItems;
      continue;
    }
    ++stats_.meshItems;
    if (m.submesh < 0) {
      stats_.triangles += int(m.mesh->TriangleCount());
    } else {
      // An out-of-range submesh gives an empty run: the item counts but adds no triangles.
      stats_.triangles += int(m.mesh->GetSubmesh(m.submesh).indexCount / 3);
    }
  }
  stats_.lines = int(list.Lines().size());
  for (const ParticleBatch& b : list.ParticleBatches()) {
    if (b.material) stats_.particles += int(b.count);
  }
  for (const UiItem& u : list.Ui()) {
    if (u.kind == UiKind::quad) {
      ++stats_.uiQuads;
    } else if (u.font && !list.TextOf(u).empty()) {
      ++stats_.texts;
    }
  }
}

void NullRenderer::Render(const DrawList& list, const Camera&, const Lighting&) {
  Count(list);
  ++frames_;
}

void NullRenderer::RenderToTarget(RenderTarget&, const DrawList& list, const Camera&, const Lighting&) { Count(list); }

bool NullRenderer::ReadPixels(Image& out) {
  out = Image(width_, height_, Rgba8{0, 0, 0, 255});
  return true;
}

bool NullRenderer::ReadPixels(const RenderTarget& target, Image& out) {
  out = Image(target.Width(), target.Height(), Rgba8{0, 0, 0, 255});
  return true;
}

}  // namespace ri
