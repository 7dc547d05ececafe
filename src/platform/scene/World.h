#pragma once
// The World owns every scene object and runs the frame. RunFrame() is the one
// place that states the frame order:
//
//   0. begin: advance the clock, activate finished scene loads
//   1. physics steps (0..n at the fixed step): OnPhysicsStep of components,
//      systems' step (simulate), then the step's contacts are delivered
//   2. OnFirstFrame of components created before this frame
//   3. OnFrame of every shown, enabled component
//   4. tweens advance, then timed sequences resume (frames, seconds,
//      conditions, tweens, other sequences)
//   5. animation (systems)
//   6. OnLateFrame
//   7. navigation-mesh update (systems)
//   8. render (systems)
//   9. end-of-frame waits
//  10. deferred destruction, last, so handles stay valid all frame
//
// Components and objects created during a frame start on the next frame;
// removals wait for step 10, so nothing that is being walked changes.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Clock.h"
#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/SlotTable.h"
#include "platform/scene/Tween.h"

namespace ri {

class GameObject;
class Component;

// Engine subsystems hooked into the frame (physics, animation, navigation,
// rendering). They see the world but are not components.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Before each physics step's component callbacks, then the step itself.
  virtual void OnPhysicsStep(World&, float /*dt*/) {}
  virtual void OnAnimate(World&) {}
  virtual void OnNavigationUpdate(World&) {}
  virtual void OnRender(World&) {}
  // Called while an object is being destroyed (before its components go).
  virtual void OnObjectDestroyed(World&, GameObject&) {}
};

// An asynchronous operation polled by the frame (scene loads, resource loads).
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }

 protected:
  float progress_ = 0;
  bool done_ = false;
  friend class World;
};

enum class LoadMode { single, additive };

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world handles resolve against (the latest constructed, until it dies).
  static World* Current();
  void MakeCurrent();

  // ---- objects ----
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame; harmless when already destroying.
  void Destroy(GameObject* o);
  void Destroy(Component* c);
  // Destroys every child, last first.
  void DestroyChildren(GameObject* o);
  GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
  GameObject* Instantiate(const Prefab& prefab, const Vec3& pos, const Quat& rot, GameObject* parent = nullptr);
  GameObject* Resolve(SlotId id) const { return objects_.Get(id); }
  Component* ResolveComponent(SlotId id) const { return components_.Get(id); }
  // Keeps an object (a root) alive across single scene loads.
  void KeepAcrossLoads(GameObject* o);

  // Shown objects only, by name, first in creation order.
  GameObject* FindObject(std::string_view name) const;
  template <class T>
  T* FindComponent(bool includeHidden = false) const;
  template <class T>
  void FindComponents(std::vector<T*>& out, bool includeHidden = false) const;
  const std::vector<GameObject*>& Roots() const { return roots_; }
  size_t ObjectCount() const { return objects_.LiveCount(); }
  size_t ComponentCount() const { return components_.LiveCount(); }

  // Creation batch: OnCreate callbacks are held until the outermost batch
  // ends, so everything created inside exists first.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // ---- scenes ----
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(std::string name, int buildIndex, SceneBuilder build);
  // Takes effect at the start of the next frame (or of the next RunFrame).
  std::shared_ptr<AsyncOperation> LoadScene(std::string_view name, LoadMode mode = LoadMode::single);
  // Frames an asynchronous load takes before it activates (progress rises
  // evenly to 0.9, then 1 on activation).
  void SetAsyncLoadFrames(int frames) { asyncLoadFrames_ = frames < 1 ? 1 : frames; }
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadMode mode = LoadMode::single);
  bool IsSceneLoaded(std::string_view name) const;
  // Build index of the active scene (the last single load), -1 before any.
  int ActiveSceneBuildIndex() const { return activeBuildIndex_; }
  const std::string& ActiveSceneName() const { return activeSceneName_; }
  // Immediately activates pending loads (used at start-up and by tests).
  void FlushSceneLoads();

  // ---- time, sequences, tweens ----
  Clock& GetClock() { return clock_; }
  const Clock& GetClock() const { return clock_; }
  SequenceScheduler& Sequences() { return *sequences_; }
  TweenRunner& Tweens() { return *tweens_; }

  // ---- systems ----
  void AddSystem(WorldSystem* s) { systems_.push_back(s); }
  void RemoveSystem(WorldSystem* s);
  // The world's own system of type T, created and registered on first use.
  template <class T>
  T& System();

  // ---- the frame ----
  void RunFrame(float dt);
  // Which phase is running (for guards and the developer overlay).
  enum class Phase { idle, begin, physics, firstFrame, frame, sequences, animate, late, navigation, render, endOfFrame, destroy };
  Phase CurrentPhase() const { return phase_; }
  static std::string_view PhaseName(Phase p);

  // ---- frame timing (profiles; off by default, it reads the clock at
  // every phase) ----
  static constexpr int kPhaseCount = int(Phase::destroy) + 1;
  void SetPhaseTiming(bool on) {
    phaseTiming_ = on;
    if (!on) phaseMs_.fill(0.0);
  }
  // Wall time of each phase of the last frame, milliseconds (zeros while
  // timing is off); indexed by Phase.
  const std::array<double, kPhaseCount>& LastPhaseMs() const { return phaseMs_; }

  // Contacts from physics systems: delivered to every shown, enabled
  // component of `self`, unless either side is being destroyed.
  enum class ContactKind { triggerEnter, triggerStay, triggerExit, collisionEnter, collisionStay, collisionExit };
  void DeliverContact(GameObject* self, ContactKind kind, const Contact& c);

  // Called by GameObject/Component; not for game code.
  void OnComponentAttached(Component* c);
  void OnActiveChanged(GameObject* o);
  void OnComponentEnabledChanged(Component* c);
  void OnParentChanged(GameObject* o, GameObject* oldParent);

 private:
  struct PendingLoad;
  void ProcessSceneLoads(bool immediate);
  void ActivateScene(PendingLoad& p);
  void CreateCallbacks(GameObject* o);
  void EnableCallbacks(GameObject* o);
  void DisableCallbacks(GameObject* o);
  void CallCreate(Component* c);
  void DestroyNow(GameObject* o);
  void DestroyComponentNow(Component* c);
  void DestroyPending();
  void PhysicsSteps();
  void CompactComponents();
  void CompactPhaseLists();
  void StartComponents();

  friend class GameObject;
  static World* current_;

  SlotTable<GameObject*> objects_;
  SlotTable<Component*> components_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> order_;  // creation order; null where removed
  // The components each per-frame phase calls, by the callbacks their types
  // override, in creation order (subsequences of order_). Ids of removed
  // components read as none and are dropped at the end of the frame.
  std::vector<SlotId> physicsStepList_, frameList_, lateFrameList_;
  // Not yet started components that have first-frame, frame or late work.
  std::vector<SlotId> startList_;
  bool phaseListsHaveHoles_ = false;
  // Deferred destruction by id: a queued object or component may be gone
  // before its turn (destroyed at once by a scene load, or with a parent).
  std::vector<SlotId> pendingDestroy_, destroyingNow_;
  std::vector<SlotId> pendingComponentDestroy_, destroyingComponentsNow_;
  std::vector<Component*> pendingCreate_;
  size_t nextCreate_ = 0;  // the next of pendingCreate_ to have its turn
  int batchDepth_ = 0;
  bool orderHasHoles_ = false;

  struct SceneInfo {
    std::string name;
    int buildIndex;
    SceneBuilder build;
    bool loaded = false;
    int handle = 0;
  };
  std::vector<SceneInfo> scenes_;
  std::vector<std::shared_ptr<PendingLoad>> pendingLoads_;
  int asyncLoadFrames_ = 3;
  int activeBuildIndex_ = -1;
  std::string activeSceneName_;
  int buildingScene_ = 0;
  int nextSceneHandle_ = 1;

  Clock clock_;
  std::unique_ptr<SequenceScheduler> sequences_;
  std::unique_ptr<TweenRunner> tweens_;
  std::vector<WorldSystem*> systems_;
  std::vector<std::unique_ptr<WorldSystem>> ownedSystems_;
  std::vector<WorldSystem*> systemBySlot_;  // System<T>() by the type's slot
  Phase phase_ = Phase::idle;
  // Enters a phase of the frame: sets phase_ and, while timing, closes the
  // previous phase's time.
  void EnterPhase(Phase next);
  bool phaseTiming_ = false;
  std::array<double, kPhaseCount> phaseMs_{};
  int64_t phaseMarkNs_ = 0;
};

namespace detail {
inline size_t NextSystemSlot() {
  static size_t next = 0;
  return next++;
}
// A small number per system type, the same in every world.
template <class T>
size_t SystemSlot() {
  static const size_t slot = NextSystemSlot();
  return slot;
}
}  // namespace detail

template <class T>
T& World::System() {
  // Looked up on every enable and disable of a drawn or physical component:
  // by the type's slot, without walking the systems.
  const size_t slot = detail::SystemSlot<T>();
  if (slot < systemBySlot_.size() && systemBySlot_[slot]) return *static_cast<T*>(systemBySlot_[slot]);
  T* found = nullptr;
  for (auto& s : ownedSystems_)
    if ((found = dynamic_cast<T*>(s.get()))) break;
  if (!found) {
    auto p = std::make_unique<T>();
    found = p.get();
    AddSystem(p.get());
    ownedSystems_.push_back(std::move(p));
  }
  if (slot >= systemBySlot_.size()) systemBySlot_.resize(slot + 1, nullptr);
  systemBySlot_[slot] = found;
  return *found;
}

template <class T>
T* World::FindComponent(bool includeHidden) const {
  for (Component* c : order_)
    if (c && !c->IsDestroying() && (includeHidden || c->IsActiveAndEnabled()))
      if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

template <class T>
void World::FindComponents(std::vector<T*>& out, bool includeHidden) const {
  for (Component* c : order_)
    if (c && !c->IsDestroying() && (includeHidden || c->IsActiveAndEnabled()))
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
}

}  // namespace ri

// The templates above ask components IsActiveAndEnabled(), defined inline
// with the object it reads.
#include "platform/scene/GameObject.h"  // IWYU pragma: keep
