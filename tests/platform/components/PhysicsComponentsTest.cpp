/*
 * Steps a small physics world through whole frames and checks the contacts, positions and query
 * results that come out of it. The fixture's helpers build bodies and triggers whose listeners
 * append to one shared journal, so a test can compare both who was told and in which order. Tests
 * move objects by code, step a few frames, then read the journal, clearing it between phases so
 * that old entries don't count. Ray and overlap queries go straight to the physics system after
 * one frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/components/Collider.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Journals contacts as "self<-other:kind".
struct Listener : Component {
  // Must point at a journal before the first contact arrives, since Log writes through it
  // unchecked. Frozen and Trigger set it; a listener added by hand needs it set too.
  std::vector<std::string>* out = nullptr;
  std::function<void()> onTriggerEnter;
  void Log(const char* kind, const Contact& c) { out->push_back(Object().Name() + "<-" + c.other->Name() + ":" + kind); }
  void OnTriggerEnter(const Contact& c) override {
    Log("tenter", c);
    // Runs after the entry is logged, so a hook that destroys the object still leaves its own
    // contact in the journal.
    if (onTriggerEnter) onTriggerEnter();
  }
  void OnTriggerExit(const Contact& c) override { Log("texit", c); }
  void OnCollisionEnter(const Contact& c) override { Log("center", c); }
};

struct PhysicsScene : ::testing::Test {
  std::vector<std::string> journal;
  // Declared after the journal, so it is destroyed first and the listeners' target outlives them.
  World w;
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) w.RunFrame(kDt);
  }
  GameObject* Frozen(const char* name, Vec3 pos) {
    GameObject* o = w.CreateObject(name);
    o->SetPosition(pos);
    o->AddComponent<Rigidbody>()->SetFrozen(true);
    o->AddComponent<CapsuleCollider>()->SetShape(0.25f, 1.0f);
    o->AddComponent<Listener>()->out = &journal;
    return o;
  }
  GameObject* Trigger(const char* name, Vec3 pos) {
    GameObject* o = w.CreateObject(name);
    o->SetPosition(pos);
    auto* s = o->AddComponent<SphereCollider>();
    s->SetRadius(0.4f);
    s->SetTrigger(true);
    o->AddComponent<Listener>()->out = &journal;
    return o;
  }
};

TEST_F(PhysicsScene, FrozenBodyMovedByCodeEntersAndLeavesAStaticTrigger) {
  GameObject* rescuer = Frozen("rescuer", {0, 0.5f, -3});
  Trigger("star", {0, 0.5f, 0});
  Step(3);
  // The two start 3 units apart, far beyond the capsule and sphere radii of 0.25 and 0.4, so no
  // contact may be reported yet.
  EXPECT_TRUE(journal.empty());
  rescuer->SetPosition({0, 0.5f, 0});  // a teleport into the trigger
  Step(3);
  // Each side hears the contact once, and the body's side comes before the trigger's. The
  // comparison is exact, so repeated enters while the two stay overlapped would fail it.
  EXPECT_EQ(journal, (std::vector<std::string>{"rescuer<-star:tenter", "star<-rescuer:tenter"}));
  journal.clear();
  rescuer->SetPosition({0, 0.5f, 5});
  Step(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"rescuer<-star:texit", "star<-rescuer:texit"}));
  // The frozen body stayed where code put it.
  EXPECT_NEAR(rescuer->Position().z, 5.0f, 1e-5);
  EXPECT_NEAR(rescuer->Position().y, 0.5f, 1e-5);
}

TEST_F(PhysicsScene, FreeBodyFallsOntoTheGroundAndItsObjectFollows) {
  GameObject* ground = w.CreateObject("ground");
  ground->SetPosition({0, -0.25f, 0});
  // The box is 0.5 high and centred at y = -0.25, which puts its top at y = 0. A crate 0.5 high
  // therefore rests with its centre at 0.25.
  ground->AddComponent<BoxCollider>()->SetSize({4, 0.5f, 4});
  GameObject* crate = w.CreateObject("crate");
  crate->SetPosition({0, 2, 0});
  crate->AddComponent<Rigidbody>();
  crate->AddComponent<BoxCollider>()->SetSize(Vec3(0.5f));
  crate->AddComponent<Listener>()->out = &journal;
  Step(120);
  EXPECT_NEAR(crate->Position().y, 0.25f, 0.05f);
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "crate<-ground:center");
}

TEST_F(PhysicsScene, ObjectDestroyedDuringDeliveryHearsNothingMore) {
  GameObject* rescuer = Frozen("rescuer", {0, 0.5f, 0});
  GameObject* bomb = Trigger("bomb", {0, 0.5f, 0});
  // The rescuer dies on the first contact; its second listener must not hear it.
  auto* first = rescuer->GetComponent<Listener>();
  first->onTriggerEnter = [&] { w.Destroy(rescuer); };
  auto* second = rescuer->AddComponent<Listener>();
  second->out = &journal;
  Step(2);
  // The bomb's listener writes to the same journal, so this also shows that its side of the
  // contact is not delivered once the rescuer is destroyed.
  EXPECT_EQ(journal, (std::vector<std::string>{"rescuer<-bomb:tenter"}));
  EXPECT_EQ(w.FindObject("rescuer"), nullptr);
  journal.clear();
  Step(3);
  EXPECT_TRUE(journal.empty()) << journal.front();
  (void)bomb;
}

TEST_F(PhysicsScene, RayCastsReportComponentsAndHonourLayers) {
  GameObject* hunter = Frozen("hunter", {0, 1, 0});
  GameObject* wall = w.CreateObject("wall");
  wall->SetLayer("Unpaintable");
  wall->SetPosition({0, 1, 3});
  wall->AddComponent<BoxCollider>()->SetSize({2, 2, 0.2f});
  GameObject* target = Frozen("beast", {0, 1, 6});
  w.RunFrame(kDt);
  PhysicsSystem& ps = w.System<PhysicsSystem>();
  SceneHit hit;
  // The ray starts at z = 0.5, outside the hunter's 0.25 radius. The wall at z = 3 is not in the
  // mask, so the first hit is the beast behind it.
  ASSERT_TRUE(ps.RayCast({0, 1, 0.5f}, {0, 0, 1}, 10, ps.Mask({"Default"}), hit));
  EXPECT_EQ(hit.object, target);
  EXPECT_EQ(hit.bodyObject, target);
  ASSERT_TRUE(ps.RayCast({0, 1, 0.5f}, {0, 0, 1}, 10, ps.Mask({"Default", "Unpaintable"}), hit));
  EXPECT_EQ(hit.object, wall);
  // The wall has a collider but no Rigidbody, so there is no body to report.
  EXPECT_EQ(hit.body, nullptr);
  SceneHit hits[4];
  EXPECT_EQ(ps.OverlapSphere({0, 1, 0}, 0.5f, ps.Mask({"Default"}), hits), 1);
  EXPECT_EQ(hits[0].object, hunter);
}

TEST_F(PhysicsScene, HiddenObjectsLeaveThePhysicsWorld) {
  GameObject* rescuer = Frozen("rescuer", {0, 0.5f, -3});
  GameObject* star = Trigger("star", {0, 0.5f, 0});
  Step(2);
  star->SetActive(false);
  rescuer->SetPosition({0, 0.5f, 0});
  Step(3);
  EXPECT_TRUE(journal.empty());
  star->SetActive(true);
  Step(2);
  // The rescuer already stands inside when the star comes back, and that counts as a fresh enter:
  // one entry for each side.
  EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
}  // namespace ri
