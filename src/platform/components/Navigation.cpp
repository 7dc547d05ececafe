// The navigation mesh on scene objects: source markers, the surface that
// bakes them, and the system that runs it each frame.
#include <algorithm>

#include "platform/components/MeshRenderer.h"
#include "platform/components/NavMeshSource.h"
#include "platform/components/NavMeshSurface.h"
#include "platform/components/RenderSystem.h"
#include "platform/scene/GameObject.h"

namespace ri {

// ---- NavMeshSource ----

const Mesh* NavMeshSource::SourceMesh() const {
  if (mesh) return mesh.get();
  if (auto* r = Object().GetComponent<MeshRenderer>()) return r->mesh.get();
  return nullptr;
}

// Clearing synced_ makes the next Sync hand the mesh over even if neither it nor the transform
// changed. A removal that OnDisable queued under the same id is withdrawn.
void NavMeshSource::OnEnable() {
  synced_ = false;
  NavigationSystem& ns = GetWorld().System<NavigationSystem>();
  std::erase(ns.removed, SourceId());
  ns.sources.Add(this);
}

void NavMeshSource::OnDisable() {
  NavigationSystem& ns = GetWorld().System<NavigationSystem>();
  ns.sources.Remove(this);
  // Only the id is queued, so the marker may be gone by the time the surface handles it. A source
  // the builder never received needs no removal.
  if (synced_) ns.removed.push_back(SourceId());
  synced_ = false;
}

// ---- NavMeshSurface ----

NavMeshSurface::NavMeshSurface()
    : builder_(std::make_unique<NavMeshBuilder>(NavSettings{}, glm::vec3(-1, -1, -1), glm::vec3(1, 1, 1))) {}

NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::Configure(const NavSettings& settings, const glm::vec3& bmin, const glm::vec3& bmax) {
  builder_->Reset(settings, bmin, bmax);
  // Makes the next update skip Sync's unchanged test, since the sources' recorded versions
  // describe the builder's contents before the reset.
  resetSources_ = true;
}

void NavMeshSurface::SetBounds(const glm::vec3& bmin, const glm::vec3& bmax) {
  builder_->Reset(bmin, bmax);
  resetSources_ = true;
}

int NavMeshSurface::AddAfterRebake(RebakeCallback fn) {
  callbacks_.emplace_back(nextCallback_, std::move(fn));
  return nextCallback_++;
}

// The entry is only emptied, because erasing it during a callback round would shift the indexes
// NavigationUpdate is using. A callback not yet reached in that round is skipped.
void NavMeshSurface::RemoveAfterRebake(int handle) {
  for (auto& c : callbacks_)
    if (c.first == handle) c.second = nullptr;  // removed after the current call round
}

// Hands over a source only when its mesh id, mesh version or transform version differs from what
// was last recorded. A source whose mesh went missing or invalid is withdrawn from the builder.
void NavMeshSurface::Sync(NavMeshSource& s) {
  const Mesh* m = s.SourceMesh();
  const uint64_t tv = s.Object().TransformVersion();
  if (!m || !m->IsValid()) {
    if (s.synced_) builder_->RemoveSource(s.SourceId());
    s.synced_ = false;
    return;
  }
  if (s.synced_ && !resetSources_ && s.syncedMeshId_ == m->Id() && s.syncedMeshVersion_ == m->Version() &&
      s.syncedTransform_ == tv)
    return;
  const glm::mat4& w = s.Object().WorldMatrix();
  verts_.clear();
  for (const glm::vec3& p : m->Positions()) {
    // The builder gets world-space points; w = 1 makes the matrix's translation apply.
    const glm::vec3 q = glm::vec3(w * glm::vec4(p, 1));
    verts_.push_back(q.x);
    verts_.push_back(q.y);
    verts_.push_back(q.z);
  }
  tris_.assign(m->Indices().begin(), m->Indices().end());
  // Counts are in vertices and triangles, not array elements: 36 indices make 12 triangles.
  builder_->SetSource(s.SourceId(), verts_.data(), int(m->Positions().size()), tris_.data(), int(tris_.size() / 3));
  s.synced_ = true;
  s.syncedMeshId_ = m->Id();
  s.syncedMeshVersion_ = m->Version();
  s.syncedTransform_ = tv;
}

void NavMeshSurface::NavigationUpdate() {
  NavigationSystem& ns = GetWorld().System<NavigationSystem>();
  for (uint64_t id : ns.removed) builder_->RemoveSource(id);
  ns.removed.clear();
  ns.sources.ForEach([&](NavMeshSource& s) {
    if (s.IsActiveAndEnabled()) Sync(s);
  });
  // Cleared only after the whole walk; clearing it in Sync would re-send just the first source.
  resetSources_ = false;
  const NavBuildStats& stats = builder_->Update();
  ++updates_;
  // The count is fixed here, so a callback added during the round first runs at the next update.
  // The copy below also stays valid if such an addition reallocates the list.
  const size_t n = callbacks_.size();
  for (size_t i = 0; i < n; ++i) {
    if (callbacks_[i].second) {
      RebakeCallback fn = callbacks_[i].second;  // the callback may remove itself
      fn(stats);
    }
  }
  std::erase_if(callbacks_, [](const auto& c) { return !c.second; });
}

const std::vector<glm::vec3>& NavMeshSurface::DebugEdges() {
  // The revision starts at the largest 64-bit value, so the first call normally builds the list.
  // The returned reference shows new contents after a later rebuild.
  if (debugRevision_ != builder_->Revision()) {
    builder_->DebugEdges(debugEdges_);
    debugRevision_ = builder_->Revision();
  }
  return debugEdges_;
}

void NavMeshSurface::OnEnable() { GetWorld().System<NavigationSystem>().surfaces.Add(this); }
void NavMeshSurface::OnDisable() { GetWorld().System<NavigationSystem>().surfaces.Remove(this); }

// ---- NavigationSystem ----

void NavigationSystem::OnNavigationUpdate(World&) {
  surfaces.ForEach([](NavMeshSurface& s) {
    if (s.IsActiveAndEnabled()) s.NavigationUpdate();
  });
}

void NavigationSystem::SetShowMesh(World& w, bool on) {
  RenderSystem& rs = w.System<RenderSystem>();
  // overlay_ is both the handle and the on/off state, with 0 for off, so repeating the same
  // request does nothing.
  if (on && !overlay_) {
    overlay_ = rs.AddOverlay([this](DrawList& list, const Camera&) {
      // The surface is looked up at each draw, so the overlay follows a surface that is replaced
      // or disabled.
      NavMeshSurface* s = Surface();
      if (!s) return;
      const auto& e = s->DebugEdges();
      const glm::vec3 lift(0, 0.03f, 0);
      // Points come in pairs, one pair per edge: 6 points give 3 lines, and an unpaired last point
      // is ignored. The lift keeps lines from lying exactly in the ground.
      for (size_t i = 0; i + 1 < e.size(); i += 2) list.AddLine(e[i] + lift, e[i + 1] + lift, {0.1f, 0.35f, 0.9f, 1});
    });
  } else if (!on && overlay_) {
    rs.RemoveOverlay(overlay_);
    overlay_ = 0;
  }
}

}  // namespace ri
