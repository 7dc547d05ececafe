/*
 * Owns the objects and components of a running world and drives them through a fixed order of
 * phases once per frame. Objects and components register at once, but inside a batch OnCreate and
 * OnEnable wait until the outermost batch ends. Destroy marks its target and queues an id, and the
 * last phase of the frame does the freeing. Scene loads queue as well and activate at the start of
 * a frame or on a flush. Generational ids, and lists that tolerate stale entries, let callbacks
 * create and destroy while the phase loops run.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace ri {

World* World::current_ = nullptr;

// Every live world, the one made current last at the back: when the current
// world dies the one before it becomes current again, whichever order the
// others died in.
static std::vector<World*>& CurrentOrder() {
  // Built on first use, so a world constructed during static initialisation still finds a ready
  // list.
  static std::vector<World*> order;
  return order;
}

// Destruction may cascade (OnDestroyed destroying others); past this many
// rounds in one frame something destroys in a loop.
static constexpr int kMaxDestroyRounds = 64;
// A long frame runs at most this many physics steps; the rest is dropped.
static constexpr int kMaxPhysicsStepsPerFrame = 8;

// The operation handed back to callers. It refers to its scene by index into scenes_, and
// framesLeft at 0 means it activates the next time the queue is processed.
struct World::PendingLoad : AsyncOperation {
  size_t scene = 0;
  LoadMode mode = LoadMode::single;
  int framesLeft = 0;
  void SetProgress(float p) { progress_ = p; }
  void SetDone() {
    progress_ = 1;
    done_ = true;
  }
};

World::World() {
  // RunFrame adds one before anything else, so the first frame is 0. Components created before it
  // carry createdFrame_ -1 and therefore get OnFirstFrame on frame 0.
  clock_.frame = -1;
  sequences_ = std::make_unique<SequenceScheduler>(*this);
  tweens_ = std::make_unique<TweenRunner>();
  MakeCurrent();
}

World::~World() {
  // Tear down everything without game callbacks beyond OnDisable/OnDestroyed.
  phase_ = Phase::destroy;
  // A copy, because tearing a root down changes roots_ during the walk. Roots go last to first,
  // the reverse of creation.
  std::vector<GameObject*> roots = roots_;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(*it);
  tweens_.reset();
  // The scheduler must outlive the objects: DestroyComponentNow calls StopAllOf on it for the
  // components torn down above.
  sequences_.reset();
  std::vector<World*>& order = CurrentOrder();
  order.erase(std::remove(order.begin(), order.end(), this), order.end());
  if (current_ == this) current_ = order.empty() ? nullptr : order.back();
}

World* World::Current() { return current_; }

void World::MakeCurrent() {
  if (current_ == this) return;
  std::vector<World*>& order = CurrentOrder();
  // Removing the old entry first keeps a world in the list at most once, so the destructor's
  // fallback to the back of the list never finds a dead duplicate.
  order.erase(std::remove(order.begin(), order.end(), this), order.end());
  order.push_back(this);
  current_ = this;
}

// ---- objects ----

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  auto* o = new GameObject(this, std::move(name));
  o->id_ = objects_.Add(o);
  // Tags the object with the handle of the scene being activated, which covers objects made by
  // OnCreate callbacks during that activation too.
  o->scene_ = buildingScene_;
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
    // A new child takes over its parent's shown and kept state, so something added under a kept
    // root later on also survives a single load.
    o->activeInHierarchy_ = parent->activeInHierarchy_;
    o->kept_ = parent->kept_;
  } else {
    roots_.push_back(o);
  }
  return o;
}

void World::Destroy(GameObject* o) {
  if (!o || o->destroying_) return;
  // Mark the whole subtree: none of it gets callbacks from now on.
  struct Mark {
    static void Run(GameObject* g) {
      g->destroying_ = true;
      for (GameObject* c : g->children_) Run(c);
    }
  };
  Mark::Run(o);
  // One entry stands for the subtree, since DestroyNow recurses into the children. An id is queued
  // rather than a pointer, so an entry whose object has already been freed simply resolves to
  // null.
  pendingDestroy_.push_back(o->id_);
}

void World::Destroy(Component* c) {
  if (!c || c->destroying_) return;
  c->destroying_ = true;
  pendingComponentDestroy_.push_back(c->id_);
}

void World::DestroyChildren(GameObject* o) {
  if (!o) return;
  // Destroy only marks and queues, so the child list keeps its length here. The last child is
  // queued first and so is destroyed first.
  for (int i = o->ChildCount() - 1; i >= 0; --i) Destroy(o->Child(i));
}

GameObject* World::Instantiate(const Prefab& prefab, GameObject* parent) {
  if (!prefab) {
    log::ErrorF("Template '{}' has no builder", prefab.name);
    return nullptr;
  }
  BeginBatch();
  GameObject* o = prefab.build(*this, parent);
  EndBatch();
  return o;
}

GameObject* World::Instantiate(const Prefab& prefab, const Vec3& pos, const Quat& rot, GameObject* parent) {
  if (!prefab) {
    log::ErrorF("Template '{}' has no builder", prefab.name);
    return nullptr;
  }
  BeginBatch();
  GameObject* o = prefab.build(*this, parent);
  // Placed before the batch ends, so OnCreate callbacks held back by this batch already see the
  // final position and rotation.
  if (o) o->SetPositionAndRotation(pos, rot);
  EndBatch();
  return o;
}

void World::KeepAcrossLoads(GameObject* o) {
  if (!o) return;
  // Roots only, because a single load tests the kept mark on roots and destroys the subtree of an
  // unmarked one whole.
  if (o->parent_) {
    log::ErrorF("Only root objects can be kept across loads: '{}'", o->name_);
    return;
  }
  struct Mark {
    static void Run(GameObject* g) {
      g->kept_ = true;
      for (GameObject* c : g->children_) Run(c);
    }
  };
  Mark::Run(o);
}

GameObject* World::FindObject(std::string_view name) const {
  // Breadth over roots in order, then depth-first.
  struct Find {
    static GameObject* Run(GameObject* g, std::string_view n) {
      // A hidden or dying object ends the search of its branch, so nothing below it can be found.
      if (!g->activeInHierarchy_ || g->destroying_) return nullptr;
      if (g->name_ == n) return g;
      for (GameObject* c : g->children_)
        if (GameObject* f = Run(c, n)) return f;
      return nullptr;
    }
  };
  for (GameObject* r : roots_)
    if (GameObject* f = Find::Run(r, name)) return f;
  return nullptr;
}

void World::EndBatch() {
  // An unmatched call does nothing, and an inner batch just lowers the depth. An OnCreate that
  // instantiates a template takes the depth 0 to 1 to 0 again, so that inner call drains the
  // remaining entries and resets the list. The outer loop then finds index 0 and size 0 and stops.
  if (batchDepth_ <= 0) return;
  if (--batchDepth_ > 0) return;
  // Components created by these callbacks join the list and run in turn.
  // A batch ended inside one of the callbacks goes on from the same place
  // (everything before it has had its turn), so each entry is visited once.
  while (nextCreate_ < pendingCreate_.size()) {
    Component* c = pendingCreate_[nextCreate_++];
    if (!components_.Valid(c->id_) || c->destroying_ || c->created_) continue;
    if (!c->object_->activeInHierarchy_) continue;  // created when first shown
    CallCreate(c);
    // OnCreate may have switched the component off, or off and on again, in which case OnEnable
    // has already been called. The enabledCalled_ test keeps it from running twice.
    if (c->enabled_ && c->IsActiveAndEnabled() && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
  }
  pendingCreate_.clear();
  nextCreate_ = 0;
}

void World::OnComponentAttached(Component* c) {
  c->id_ = components_.Add(c);
  c->createdFrame_ = clock_.frame;
  // Remembers the slot in order_ so that DestroyComponentNow can empty it without a search.
  // CompactComponents must rewrite it whenever entries move.
  c->orderIndex_ = order_.size();
  order_.push_back(c);
  if (c->hooks_ & Component::kPhysicsStepHook) physicsStepList_.push_back(c->id_);
  if (c->hooks_ & Component::kFrameHook) frameList_.push_back(c->id_);
  if (c->hooks_ & Component::kLateFrameHook) lateFrameList_.push_back(c->id_);
  // Frame and late-frame hooks join this list even without a first-frame hook, because those two
  // passes skip a component until StartComponents has set started_.
  if (c->hooks_ & (Component::kFirstFrameHook | Component::kFrameHook | Component::kLateFrameHook))
    startList_.push_back(c->id_);
  if (batchDepth_ > 0) {
    pendingCreate_.push_back(c);
    return;
  }
  // Under a hidden object creation waits. CreateCallbacks catches up when the object is first
  // shown.
  if (!c->object_->activeInHierarchy_) return;
  CallCreate(c);
  if (c->enabled_ && c->IsActiveAndEnabled() && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
}

void World::CallCreate(Component* c) {
  // Set before the callback, so a change of the enabled flag made inside OnCreate is acted on by
  // OnComponentEnabledChanged instead of being ignored.
  c->created_ = true;
  // Overwrites the frame noted on attachment. A component attached on frame 3 but first shown on
  // frame 10 gets OnFirstFrame on frame 11 at the earliest.
  c->createdFrame_ = clock_.frame;
  c->OnCreate();
}

void World::OnComponentEnabledChanged(Component* c) {
  // Before creation the flag is merely stored; whoever runs OnCreate reads it afterwards to decide
  // on OnEnable.
  if (c->destroying_ || !c->created_) return;
  if (c->enabled_ && c->object_->activeInHierarchy_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->OnEnable();
  } else if (!c->enabled_ && c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
}

void World::OnParentChanged(GameObject* o, GameObject*) {
  const bool was = o->activeInHierarchy_;
  // A root counts as having a shown parent, so its own state decides. Moving between two parents
  // that leave the result unchanged fires no callbacks.
  o->RefreshActiveInHierarchy(o->parent_ ? o->parent_->activeInHierarchy_ : true);
  if (was != o->activeInHierarchy_) {
    if (o->activeInHierarchy_) {
      CreateCallbacks(o);
      EnableCallbacks(o);
    } else {
      DisableCallbacks(o);
    }
  }
}

void World::OnActiveChanged(GameObject* o) {
  const bool was = o->activeInHierarchy_;
  o->RefreshActiveInHierarchy(o->parent_ ? o->parent_->activeInHierarchy_ : true);
  if (was == o->activeInHierarchy_) return;
  if (o->activeInHierarchy_) {
    // Inside a batch OnCreate is left to EndBatch. EnableCallbacks passes over components not yet
    // created, so this reaches just those created earlier.
    if (batchDepth_ == 0) CreateCallbacks(o);
    EnableCallbacks(o);
  } else {
    DisableCallbacks(o);
  }
}

void World::CreateCallbacks(GameObject* o) {
  if (!o->activeInHierarchy_ || o->destroying_) return;
  // Indexed, with the size read again on each turn, because OnCreate may add components or
  // children and so reallocate these vectors. Additions are picked up by the same walk.
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (!c->created_ && !c->destroying_) CallCreate(c);
  }
  for (size_t i = 0; i < o->children_.size(); ++i) CreateCallbacks(o->children_[i]);
}

void World::EnableCallbacks(GameObject* o) {
  if (!o->activeInHierarchy_ || o->destroying_) return;
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (c->created_ && c->enabled_ && !c->destroying_ && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
  }
  for (size_t i = 0; i < o->children_.size(); ++i) EnableCallbacks(o->children_[i]);
}

void World::DisableCallbacks(GameObject* o) {
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    // A hidden object's sequences end (disabling only the component does not).
    sequences_->StopAllOf(c);
    // enabledCalled_ pairs the callbacks: OnDisable runs just for a component whose OnEnable has
    // run, and once per OnEnable.
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  }
  for (size_t i = 0; i < o->children_.size(); ++i) DisableCallbacks(o->children_[i]);
}

// Ends a component's life without freeing its memory, which the caller does. OnDisable and
// OnDestroyed run while the id still resolves, and a component that was never created gets no
// OnDestroyed. The validity test makes a second call harmless.
void World::DestroyComponentNow(Component* c) {
  if (!components_.Valid(c->id_)) return;
  sequences_->StopAllOf(c);
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  if (c->created_) c->OnDestroyed();
  components_.Remove(c->id_);
  phaseListsHaveHoles_ = true;
  // Constant time: the slot is left empty and closed up at the end of the
  // frame, so the frame order of the others never changes.
  if (c->orderIndex_ < order_.size() && order_[c->orderIndex_] == c) {
    order_[c->orderIndex_] = nullptr;
    orderHasHoles_ = true;
  }
}

void World::DestroyNow(GameObject* o) {
  if (!objects_.Valid(o->id_)) return;
  o->destroying_ = true;
  // Children go before their parent, last to first, so a child leaving the list during its own
  // teardown does not shift those still to be visited.
  for (int i = int(o->children_.size()) - 1; i >= 0; --i) DestroyNow(o->children_[size_t(i)]);
  // Systems are told while the object's components still exist. This also runs from the world's
  // destructor, so a registered system has to stay alive until it is removed.
  for (WorldSystem* s : systems_) s->OnObjectDestroyed(*this, *o);
  for (auto it = o->components_.rbegin(); it != o->components_.rend(); ++it) {
    (*it)->destroying_ = true;
    DestroyComponentNow(it->get());
  }
  o->DetachFromParent();
  objects_.Remove(o->id_);
  delete o;
}

void World::DestroyPending() {
  for (int round = 0; !pendingDestroy_.empty() || !pendingComponentDestroy_.empty(); ++round) {
    if (round >= kMaxDestroyRounds) {
      log::ErrorF("Destruction still cascading after {} rounds; {} objects left for the next frame", round,
                  pendingDestroy_.size());
      return;
    }
    destroyingComponentsNow_.clear();
    // Swapping moves this round's work aside, so whatever the callbacks queue goes to the next
    // round instead of growing the list being walked. The two vectors trade buffers and keep their
    // capacity.
    destroyingComponentsNow_.swap(pendingComponentDestroy_);
    for (const SlotId id : destroyingComponentsNow_) {
      Component* c = components_.Get(id);
      if (!c) continue;
      GameObject* o = c->object_;
      DestroyComponentNow(c);
      auto& list = o->components_;
      // Looked up after the callbacks, which may have added components and moved the entries.
      // std::next(it).base() turns the reverse iterator into a forward one on the same element:
      // for a match on the last of three, it gives index 2.
      const auto it = std::find_if(list.rbegin(), list.rend(), [c](const auto& p) { return p.get() == c; });
      if (it != list.rend()) list.erase(std::next(it).base());
    }
    destroyingNow_.clear();
    destroyingNow_.swap(pendingDestroy_);
    for (const SlotId id : destroyingNow_)
      if (GameObject* o = objects_.Get(id)) DestroyNow(o);
  }
}

void World::CompactComponents() {
  if (!orderHasHoles_) return;
  size_t kept = 0;
  for (Component* c : order_) {
    if (!c) continue;
    // Closes the gaps in place and keeps the order: [A, null, C] becomes [A, C] with C's index
    // going from 2 to 1. The write position never passes the read position.
    c->orderIndex_ = kept;
    order_[kept++] = c;
  }
  order_.resize(kept);
  orderHasHoles_ = false;
}

void World::CompactPhaseLists() {
  if (!phaseListsHaveHoles_) return;
  // Until this runs the phase loops meet dead ids and skip them, since Get returns null. Erasing
  // during a phase would shift the indices its loop is using.
  const auto gone = [this](SlotId id) { return !components_.Valid(id); };
  std::erase_if(physicsStepList_, gone);
  std::erase_if(frameList_, gone);
  std::erase_if(lateFrameList_, gone);
  std::erase_if(startList_, gone);
  phaseListsHaveHoles_ = false;
}

// ---- scenes ----

void World::RegisterScene(std::string name, int buildIndex, SceneBuilder build) {
  for (auto& s : scenes_) {
    if (s.name == name) {
      // Registering a name again replaces the builder in place, so the scene index held by a
      // queued load stays correct.
      s.buildIndex = buildIndex;
      s.build = std::move(build);
      return;
    }
  }
  scenes_.push_back({std::move(name), buildIndex, std::move(build)});
}

std::shared_ptr<AsyncOperation> World::LoadScene(std::string_view name, LoadMode mode) {
  auto op = std::make_shared<PendingLoad>();
  op->mode = mode;
  op->framesLeft = 0;
  for (size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].name == name) {
      op->scene = i;
      pendingLoads_.push_back(op);
      return op;
    }
  }
  log::ErrorF("Scene '{}' is not registered", name);
  // An unknown name yields an operation that is already done and was never queued, so a caller
  // waiting on it does not hang.
  op->SetDone();
  return op;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name, LoadMode mode) {
  auto op = std::static_pointer_cast<PendingLoad>(LoadScene(name, mode));
  // LoadScene always makes a PendingLoad, which is what allows the cast above. A failed load is
  // done already and gets no countdown.
  if (!op->IsDone()) op->framesLeft = asyncLoadFrames_;
  return op;
}

bool World::IsSceneLoaded(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s.name == name) return s.loaded;
  return false;
}

void World::FlushSceneLoads() { ProcessSceneLoads(true); }

void World::ProcessSceneLoads(bool immediate) {
  // Loads activate in request order; a load still counting frames holds back
  // the ones behind it.
  while (!pendingLoads_.empty()) {
    std::shared_ptr<PendingLoad> p = pendingLoads_.front();
    if (!immediate && p->framesLeft > 0) {
      // Climbs to 0.9 and stays there until activation sets 1. With asyncLoadFrames_ at 3,
      // successive frames report 0.3, 0.6 and 0.9, and the scene activates on the fourth.
      p->SetProgress(0.9f * float(asyncLoadFrames_ - p->framesLeft + 1) / float(asyncLoadFrames_));
      --p->framesLeft;
      return;
    }
    // Taken off the queue before activation, so a load requested by the scene's own callbacks
    // lines up behind the others. A plain LoadScene made there is still handled by this loop.
    pendingLoads_.erase(pendingLoads_.begin());
    ActivateScene(*p);
  }
}

void World::ActivateScene(PendingLoad& p) {
  SceneInfo& info = scenes_[p.scene];
  if (p.mode == LoadMode::single) {
    // A copy again, as DestroyNow alters roots_. Teardown is immediate here, not queued, so the
    // old scene is gone before the new one is built.
    std::vector<GameObject*> roots = roots_;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
      if (!(*it)->kept_) DestroyNow(*it);
    for (auto& s : scenes_) s.loaded = false;
    CompactComponents();
    activeBuildIndex_ = info.buildIndex;
    activeSceneName_ = info.name;
  }
  info.loaded = true;
  info.handle = nextSceneHandle_++;
  // Saved and restored because a builder or callback may flush loads and activate another scene
  // inside this one.
  const int prevBuilding = buildingScene_;
  buildingScene_ = info.handle;
  BeginBatch();
  if (info.build) info.build(*this);
  EndBatch();
  buildingScene_ = prevBuilding;
  // Reported after the batch has ended, so with no outer batch open, whoever sees the operation
  // done also finds the scene's shown components created.
  p.SetDone();
}

// ---- systems ----

void World::RemoveSystem(WorldSystem* s) { std::erase(systems_, s); }

// ---- contacts ----

void World::DeliverContact(GameObject* self, ContactKind kind, const Contact& c) {
  if (!self || self->destroying_ || !self->activeInHierarchy_) return;
  for (size_t i = 0; i < self->components_.size(); ++i) {
    if (self->destroying_) return;  // destroyed by an earlier component: no more
    // An earlier component's callback may have destroyed the other object, and the remaining
    // components must not be handed a contact with it.
    if (c.other && c.other->destroying_) return;
    Component* comp = self->components_[i].get();
    if (!comp->created_ || !comp->IsActiveAndEnabled()) continue;
    switch (kind) {
      case ContactKind::triggerEnter: comp->OnTriggerEnter(c); break;
      case ContactKind::triggerStay: comp->OnTriggerStay(c); break;
      case ContactKind::triggerExit: comp->OnTriggerExit(c); break;
      case ContactKind::collisionEnter: comp->OnCollisionEnter(c); break;
      case ContactKind::collisionStay: comp->OnCollisionStay(c); break;
      case ContactKind::collisionExit: comp->OnCollisionExit(c); break;
    }
  }
}

// ---- the frame ----

void World::PhysicsSteps() {
  phase_ = Phase::physics;
  clock_.fixedAccumulator += double(clock_.dt);
  int steps = 0;
  // The small tolerance lets a sum that rounding left just short of a step count as a full one.
  // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over.
  while (clock_.fixedAccumulator + 1e-9 >= double(clock_.fixedDt)) {
    if (steps == kMaxPhysicsStepsPerFrame) {
      // With a step of 0.02, a frame of 0.5 runs eight steps, 0.16 in all, and the other 0.34 is
      // lost, so fixedTime falls behind time.
      clock_.fixedAccumulator = 0;  // drop the backlog of a very long frame
      break;
    }
    clock_.fixedAccumulator -= double(clock_.fixedDt);
    clock_.fixedTime += double(clock_.fixedDt);
    clock_.inPhysicsStep = true;
    // Fixed before the loop, so components added by these callbacks wait for the next step. The
    // test below asks for created_, not started_, so OnPhysicsStep can come before OnFirstFrame.
    const size_t n = physicsStepList_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = components_.Get(physicsStepList_[i]);
      if (c && c->created_ && c->IsActiveAndEnabled()) c->OnPhysicsStep(clock_.fixedDt);
    }
    for (WorldSystem* s : systems_) s->OnPhysicsStep(*this, clock_.fixedDt);
    clock_.inPhysicsStep = false;
    ++clock_.physicsSteps;
    ++steps;
  }
}

void World::StartComponents() {
  // Started components leave the list; ones still waiting (created this
  // frame, hidden, disabled) keep their place. Components added by these
  // callbacks are appended past `n` and wait for the next frame.
  const size_t n = startList_.size();
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    const SlotId id = startList_[i];
    Component* c = components_.Get(id);
    if (!c || c->started_) continue;
    if (c->created_ && c->createdFrame_ < clock_.frame && c->IsActiveAndEnabled()) {
      c->started_ = true;
      c->OnFirstFrame();
      continue;
    }
    startList_[kept++] = id;
  }
  // Removes the gap between the entries kept and those appended meanwhile. If of [A, B, C] just B
  // still waits and D was added, n is 3 and kept is 1, which leaves [B, D].
  startList_.erase(startList_.begin() + long(kept), startList_.begin() + long(n));
}

std::string_view World::PhaseName(Phase p) {
  static constexpr std::string_view kNames[] = {"idle",  "begin", "physics",    "firstFrame", "frame",     "sequences",
                                                "animate", "late", "navigation", "render",     "endOfFrame", "destroy"};
  // Checks the number of names, not their order; they must be listed in the order of the Phase
  // values that index them.
  static_assert(std::size(kNames) == size_t(kPhaseCount));
  return kNames[size_t(p)];
}

void World::EnterPhase(Phase next) {
  if (phaseTiming_) {
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    // The time since the last mark goes to the phase being left, in milliseconds: 2,500,000 ns
    // adds 2.5. Time spent idle between frames is not counted.
    if (phase_ != Phase::idle) phaseMs_[size_t(phase_)] += double(now - phaseMarkNs_) * 1e-6;
    phaseMarkNs_ = now;
  }
  phase_ = next;
}

void World::RunFrame(float dt) {
  MakeCurrent();
  // 0. begin
  if (phaseTiming_) phaseMs_.fill(0.0);
  EnterPhase(Phase::begin);
  clock_.frame += 1;
  clock_.unscaledDt = dt;
  // A negative game speed counts as 0, so scaled time can stop but not run backwards through it.
  clock_.dt = dt * std::max(0.0f, clock_.timeScale);
  // Frame 0 starts at time 0 even though its dt is passed on as given. At a steady 1/60, frame 48
  // therefore begins at about 0.8 s.
  if (clock_.frame > 0) {
    clock_.time += double(clock_.dt);
    clock_.unscaledTime += double(dt);
  }
  // Loading comes before physics, so a scene activated now takes part in this frame's physics
  // steps, while its components get OnFirstFrame on the next frame.
  ProcessSceneLoads(false);

  // 1. physics steps, each with its contacts
  EnterPhase(Phase::physics);
  PhysicsSteps();

  // 2. first frames of components created before this frame
  EnterPhase(Phase::firstFrame);
  StartComponents();

  // 3. per-frame updates
  EnterPhase(Phase::frame);
  {
    // Components added during the pass are left out. They could not run anyway, as started_ is set
    // in the earlier first-frame phase.
    const size_t n = frameList_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = components_.Get(frameList_[i]);
      if (c && c->started_ && c->IsActiveAndEnabled()) c->OnFrame();
    }
  }

  // 4. tweens, then timed sequences (so a sequence waiting on a tween that
  //    ended this frame resumes this frame)
  EnterPhase(Phase::sequences);
  tweens_->Advance(clock_.dt, clock_.unscaledDt);
  sequences_->ResumeFramePass();

  // 5. animation
  EnterPhase(Phase::animate);
  for (WorldSystem* s : systems_) s->OnAnimate(*this);

  // 6. late updates
  EnterPhase(Phase::late);
  {
    const size_t n = lateFrameList_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = components_.Get(lateFrameList_[i]);
      if (c && c->started_ && c->IsActiveAndEnabled()) c->OnLateFrame();
    }
  }

  // 7. navigation mesh
  EnterPhase(Phase::navigation);
  for (WorldSystem* s : systems_) s->OnNavigationUpdate(*this);

  // 8. render
  EnterPhase(Phase::render);
  for (WorldSystem* s : systems_) s->OnRender(*this);

  // 9. end-of-frame waits
  EnterPhase(Phase::endOfFrame);
  // Runs ahead of destruction, so a sequence resumed here can still reach objects marked this
  // frame, and what it destroys goes in the same frame.
  sequences_->ResumeEndOfFramePass();

  // 10. destruction, last
  EnterPhase(Phase::destroy);
  DestroyPending();
  // Compaction follows destruction, which is what leaves the holes, and comes when no phase loop
  // is walking these lists.
  CompactComponents();
  CompactPhaseLists();
  EnterPhase(Phase::idle);
}

}  // namespace ri
