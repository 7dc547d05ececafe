#pragma once
// The world's run-time navigation mesh on a scene object. Once per frame, in
// the navigation phase (after late updates), it hands the builder every
// source that changed and rebuilds only the tiles they touch; then it calls
// every after-rebake callback, also when nothing changed (callers count
// rebakes after an edit). One surface per world: sources belong to it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/components/ComponentList.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavQuery.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"

namespace ri {

class NavMeshSource;

class NavMeshSurface : public Component {
 public:
  NavMeshSurface();
  ~NavMeshSurface() override;

  // Settings (from data) and the world box the mesh may cover; both reset
  // the mesh, and every source is handed over again at the next update.
  void Configure(const NavSettings& settings, const glm::vec3& boundsMin, const glm::vec3& boundsMax);
  void SetBounds(const glm::vec3& boundsMin, const glm::vec3& boundsMax);

  using RebakeCallback = std::function<void(const NavBuildStats&)>;
  int AddAfterRebake(RebakeCallback fn);
  void RemoveAfterRebake(int handle);

  NavMeshBuilder& Builder() { return *builder_; }
  NavQuery& Query() { return builder_->Query(); }
  // Updates run so far (each fires the callbacks).
  uint64_t UpdateCount() const { return updates_; }

  // One update: sources, tiles, callbacks. The navigation system calls it.
  void NavigationUpdate();
  // Debug overlay: polygon edges, cached per mesh revision.
  const std::vector<glm::vec3>& DebugEdges();

  std::string_view TypeName() const override { return "NavMeshSurface"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Sync(NavMeshSource& s);
  std::unique_ptr<NavMeshBuilder> builder_;
  std::vector<std::pair<int, RebakeCallback>> callbacks_;
  int nextCallback_ = 1;
  uint64_t updates_ = 0;
  std::vector<float> verts_;
  std::vector<int> tris_;
  std::vector<glm::vec3> debugEdges_;
  uint64_t debugRevision_ = ~0ull;
  bool resetSources_ = false;
};

// Runs the surfaces in the navigation phase and keeps the sources.
class NavigationSystem : public WorldSystem {
 public:
  void OnNavigationUpdate(World& w) override;
  ComponentList<NavMeshSource> sources;
  ComponentList<NavMeshSurface> surfaces;
  NavMeshSurface* Surface() const { return surfaces.First(); }
  // Removed sources waiting to leave the mesh at the next update.
  std::vector<uint64_t> removed;
  // Draws the navigation mesh over the world (a developer key toggles it;
  // screenshots show it too).
  void SetShowMesh(World& w, bool on);
  bool ShowMesh() const { return overlay_ != 0; }

 private:
  int overlay_ = 0;
};

}  // namespace ri
