#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Records every callback as "name:event" into a shared journal.
struct Probe : Component {
  Probe(std::vector<std::string>* j, std::string n) : journal(j), name(std::move(n)) {}
  std::vector<std::string>* journal;
  std::string name;
  std::function<void(Probe&)> onFrame;
  void Log(const char* e) { journal->push_back(name + ":" + e); }
  void OnCreate() override { Log("create"); }
  void OnEnable() override { Log("enable"); }
  void OnDisable() override { Log("disable"); }
  void OnFirstFrame() override { Log("first"); }
  void OnFrame() override {
    Log("frame");
    if (onFrame) onFrame(*this);
  }
  void OnLateFrame() override { Log("late"); }
  void OnDestroyed() override { Log("destroyed"); }
};

TEST(Lifecycle, CreatedBeforeFirstFrameAndFrameOrder) {
  std::vector<std::string> j;  // outlives the world, which logs on teardown
  World w;
  GameObject* o = w.CreateObject("a");
  o->AddComponent<Probe>(&j, "a");
  EXPECT_EQ(j, (std::vector<std::string>{"a:create", "a:enable"}));
  j.clear();
  w.RunFrame(kDt);
  EXPECT_EQ(j, (std::vector<std::string>{"a:first", "a:frame", "a:late"}));
  j.clear();
  w.RunFrame(kDt);
  EXPECT_EQ(j, (std::vector<std::string>{"a:frame", "a:late"}));
}

TEST(Lifecycle, ComponentAddedDuringFrameStartsNextFrame) {
  std::vector<std::string> j;  // outlives the world, which logs on teardown
  World w;
  GameObject* o = w.CreateObject("a");
  auto* a = o->AddComponent<Probe>(&j, "a");
  bool added = false;
  a->onFrame = [&](Probe& p) {
    if (!added) {
      added = true;
      p.Object().AddComponent<Probe>(&j, "b");
    }
  };
  w.RunFrame(kDt);
  EXPECT_EQ(j, (std::vector<std::string>{"a:create", "a:enable", "a:first", "a:frame", "b:create", "b:enable",
                                         "a:late"}));
  j.clear();
  w.RunFrame(kDt);
  EXPECT_EQ(j, (std::vector<std::string>{"b:first", "a:frame", "b:frame", "a:late", "b:late"}));
}

TEST(Lifecycle, DestructionDeferredToEndOfFrame) {
  std::vector<std::string> j;  // outlives the world, which logs on teardown
  World w;
  GameObject* victim = w.CreateObject("v");
  victim->AddComponent<Probe>(&j, "v");
  GameObject* killer = w.CreateObject("k");
  auto* k = killer->AddComponent<Probe>(&j, "k");
  ObjRef ref = victim;
  bool seenAlive = false;
  k->onFrame = [&](Probe&) {
    if (ref) {
      w.Destroy(ref.Get());
      seenAlive = ref.Get() != nullptr;  // still readable until the frame ends
    }
  };
  w.RunFrame(kDt);
  EXPECT_TRUE(seenAlive);
  EXPECT_TRUE(ref.IsNone());
  // The victim updated before the killer ran; after the mark it gets nothing
  // more (no late update) and is destroyed last.
  const std::vector<std::string> want{"v:create", "v:enable", "k:create", "k:enable", "v:first", "k:first",
                                      "v:frame",  "k:frame",  "k:late",   "v:disable", "v:destroyed"};
  EXPECT_EQ(j, want);
}

TEST(Lifecycle, RemovalsKeepTheFrameOrderOfTheRest) {
  // Removals in two frames (the slots close up at each frame's end), then
  // newcomers: the survivors keep their order and newcomers run after them.
  std::vector<std::string> j;  // outlives the world, which logs on teardown
  World w;
  std::vector<Probe*> p;
  for (const char* n : {"a", "b", "c", "d", "e", "f"}) p.push_back(w.CreateObject(n)->AddComponent<Probe>(&j, n));
  w.RunFrame(kDt);
  w.Destroy(p[1]);
  w.Destroy(&p[4]->Object());
  w.RunFrame(kDt);
  w.Destroy(p[0]);
  w.CreateObject("g")->AddComponent<Probe>(&j, "g");
  w.RunFrame(kDt);
  j.clear();
  w.RunFrame(kDt);
  std::vector<std::string> frames;
  for (const std::string& e : j)
    if (e.ends_with(":frame")) frames.push_back(e.substr(0, e.find(':')));
  EXPECT_EQ(frames, (std::vector<std::string>{"c", "d", "f", "g"}));
  EXPECT_EQ(w.ComponentCount(), 4u);
}

TEST(Lifecycle, DestroyIsHarmlessTwiceAndChildrenGoFirst) {
  std::vector<std::string> j;  // outlives the world, which logs on teardown
  World w;
  GameObject* p = w.CreateObject("p");
  p->AddComponent<Probe>(&j, "p");
  GameObject* c = w.CreateObject("c", p);
  c->AddComponent<Probe>(&j, "c");
  j.clear();
  w.Destroy(p);
  w.Destroy(p);
  w.Destroy(c);
  w.RunFrame(kDt);
  EXPECT_EQ(j, (std::vector<std::string>{"c:disable", "c:destroyed", "p:disable", "p:destroyed"}));
  EXPECT_EQ(w.ObjectCount(), 0u);
}

TEST(Lifecycle, HiddenObjectsGetNoCallsAndCreateWhenFirstShown) {
  std::vector<std::string> j;  // outlives the world, which logs on teardown
  World w;
  GameObject* p = w.CreateObject("p");
  p->SetActive(false);
  GameObject* c = w.CreateObject("c", p);
  c->AddComponent<Probe>(&j, "c");
  EXPECT_FALSE(c->ActiveInHierarchy());
  w.RunFrame(kDt);
  EXPECT_TRUE(j.empty());
  p->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"c:create", "c:enable"}));
  j.clear();
  w.RunFrame(kDt);
  EXPECT_EQ(j, (std::vector<std::string>{"c:first", "c:frame", "c:late"}));
  j.clear();
  p->SetActive(false);
  EXPECT_EQ(j, (std::vector<std::string>{"c:disable"}));
}

TEST(Lifecycle, BatchHoldsCreateUntilWholeTreeExists) {
  std::vector<std::string> j;  // outlives the world, which logs on teardown
  World w;
  struct Finder : Component {
    bool found = false;
    void OnCreate() override { found = GetWorld().FindObject("late") != nullptr; }
  };
  Prefab prefab{"thing", [&](World& world, GameObject* parent) {
                  GameObject* root = world.CreateObject("thing", parent);
                  root->AddComponent<Finder>();
                  world.CreateObject("late", root);
                  return root;
                }};
  GameObject* copy = w.Instantiate(prefab);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->GetComponent<Finder>()->found);
}

TEST(Transform, ParentingKeepsWorldPoseAndEulerOrder) {
  World w;
  GameObject* p = w.CreateObject("p");
  p->SetPosition({1, 2, 3});
  p->SetEuler({0, 90, 0});
  p->SetLocalScale(2);
  GameObject* c = w.CreateObject("c");
  c->SetPosition({5, 0, 0});
  c->SetParent(p, true);
  EXPECT_NEAR(c->Position().x, 5, 1e-5);
  EXPECT_NEAR(c->Position().y, 0, 1e-5);
  EXPECT_NEAR(c->Position().z, 0, 1e-5);
  EXPECT_NEAR(c->LossyScale().x, 1, 1e-5);
  // Yaw 90 turns forward (0,0,1) toward +x.
  EXPECT_NEAR(p->Forward().x, 1, 1e-5);
  // Child local position is in the parent's frame: parent at (1,2,3) facing
  // +x with scale 2, so world (5,0,0) is local (1, -1, -2) / ... check round trip.
  const Vec3 back = p->TransformPoint(c->LocalPosition());
  EXPECT_NEAR(back.x, 5, 1e-5);
  p->SetPosition({0, 0, 0});
  EXPECT_NE(c->Position().x, 5);
}

TEST(Transform, FindChildAndDescendant) {
  World w;
  GameObject* a = w.CreateObject("a");
  GameObject* b = w.CreateObject("b", a);
  GameObject* c = w.CreateObject("c", b);
  EXPECT_EQ(a->FindChild("b"), b);
  EXPECT_EQ(a->FindChild("c"), nullptr);
  EXPECT_EQ(a->FindChild("b/c"), c);
  EXPECT_EQ(a->FindDescendant("c"), c);
  c->SetAsFirstSibling();
  EXPECT_EQ(b->Child(0), c);
}

// Destruction queued during a frame may be overtaken by a scene load that
// destroys the same objects at once; the queue must not reach them again.
TEST(Scenes, ASceneLoadOvertakesQueuedDestruction) {
  World w;
  w.RegisterScene("Next", 1, [](World& world) { world.CreateObject("next"); });
  GameObject* doomed = w.CreateObject("doomed");
  GameObject* owner = w.CreateObject("owner");
  Component* part = owner->AddComponent<Component>();
  w.Destroy(doomed);
  w.Destroy(part);
  w.LoadScene("Next");
  w.FlushSceneLoads();  // both objects go now, before the queue's turn
  w.RunFrame(kDt);
  EXPECT_EQ(w.FindObject("doomed"), nullptr);
  EXPECT_EQ(w.FindObject("owner"), nullptr);
  EXPECT_NE(w.FindObject("next"), nullptr);
  EXPECT_EQ(w.ObjectCount(), 1u);
}

TEST(Scenes, SingleLoadReplacesAllButKeptAndAsyncReportsProgress) {
  World w;
  int built = 0;
  w.RegisterScene("Main", 1, [&](World& world) {
    ++built;
    world.CreateObject("mainObj");
  });
  w.RegisterScene("UIScene", 2, [&](World& world) { world.CreateObject("uiObj"); });
  GameObject* kept = w.CreateObject("G");
  w.KeepAcrossLoads(kept);
  w.CreateObject("temp");
  w.SetAsyncLoadFrames(3);
  auto op = w.LoadSceneAsync("Main");
  std::vector<float> progress;
  while (!op->IsDone()) {
    w.RunFrame(kDt);
    progress.push_back(op->Progress());
  }
  EXPECT_EQ(progress.size(), 4u);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
  EXPECT_EQ(built, 1);
  EXPECT_NE(w.FindObject("G"), nullptr);
  EXPECT_EQ(w.FindObject("temp"), nullptr);
  EXPECT_NE(w.FindObject("mainObj"), nullptr);
  EXPECT_EQ(w.ActiveSceneBuildIndex(), 1);
  w.LoadScene("UIScene", LoadMode::additive);
  w.RunFrame(kDt);
  EXPECT_NE(w.FindObject("mainObj"), nullptr);
  EXPECT_NE(w.FindObject("uiObj"), nullptr);
  EXPECT_TRUE(w.IsSceneLoaded("UIScene"));
  EXPECT_EQ(w.ActiveSceneBuildIndex(), 1);
}

// Worlds that take turns being current and die in any order never leave the
// current world pointing at one that is gone.
TEST(Lifecycle, TheCurrentWorldIsALiveOneWhateverOrderWorldsDieIn) {
  struct Case {
    const char* name;
    bool makeFirstCurrentAgain;
    bool firstDiesFirst;
  };
  for (const Case c : {Case{"newest current, oldest dies first", false, true},
                       Case{"oldest made current again, it dies first", true, true},
                       Case{"oldest made current again, newest dies first", true, false}}) {
    SCOPED_TRACE(c.name);
    World* outer = World::Current();
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    EXPECT_EQ(World::Current(), b.get());
    if (c.makeFirstCurrentAgain) a->MakeCurrent();
    World* survivor = c.firstDiesFirst ? b.get() : a.get();
    (c.firstDiesFirst ? a : b).reset();
    EXPECT_EQ(World::Current(), survivor);
    (c.firstDiesFirst ? b : a).reset();
    EXPECT_EQ(World::Current(), outer);
  }
}

}  // namespace
}  // namespace ri
