/*
 * Checks the swirl's size, reach, scraps and spiral by setting it up as a trap and then driving it
 * by hand. The tests hand the victim's own OnTriggerStay a contact with the pool, so the swallow
 * runs from the victim to the swirl and the result shows on both, in DeathLog and in the level's
 * lose flag. The spiral test calls Active directly with its bodies and follows the states from
 * "swallowing" to "spent".
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/Rescuer.h"
#include "core/DeathLog.h"
#include "hazards/HazardsTestSupport.h"
#include "hazards/swirl/Swirl.h"
#include "hazards/swirl/SwirlTemplates.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"

namespace ri {
namespace {

struct SwirlScene : test::HazardScene {
  void SetUp() override {
    HazardScene::SetUp();
    RegisterSwirlTemplates(prefab);
  }
  Swirl* Make(const Vec3& at, float scale) {
    GameObject* o = CreateTemplateCopy(w, "swirl", gm->parent.Get());
    auto* s = o->GetComponent<Swirl>();
    TrapJata j;
    j.pos = Vector3Ser(at);
    j.scale = scale;
    s->SetJata(j);
    return s;
  }
  // A slab of walkable ground (layer "Floor") whose top is y 0.
  void Floor(const Vec3& centre, const Vec3& size) {
    GameObject* o = w.CreateObject("floor");
    o->SetLayer("Floor");
    // The given centre is the middle of the top face: with centre y 0 and height 1 the box sits at
    // y -0.5, its top at 0.
    o->SetPosition(centre - Vec3(0, size.y * 0.5f, 0));
    o->AddComponent<BoxCollider>()->SetSize(size);
  }
  static Contact Touch(GameObject* other) { return Touching(other); }
};

TEST_F(SwirlScene, ATrapScaleIsItsRadiusAppliedOnceAndSizesItsTrigger) {
  Swirl* s = Make({0, 0, 0}, 3);
  EXPECT_EQ(s->radius, 3.0f);
  EXPECT_EQ(s->Object().LocalScale(), Vec3(1));
  EXPECT_NEAR(s->EraseRadius(), 2.1f, 1e-5f);
  EXPECT_EQ(s->Object().GetComponent<SphereCollider>()->Radius(), 3.0f);
  // A record's scale counts in the erase circle once: scale 2 -> 1.4 x radius.
  GimicJson j = std::get<GimicJson>(s->ToJson());
  j.scale = Vector3Ser(Vec3(2));
  // Made with radius 1, so the 3 read below can only come from the record; the erase circle is
  // then 0.7 x 2 x 3 = 4.2.
  Swirl* u = Make({5, 0, 5}, 1);
  u->FromJson(JsonRecord(j));
  EXPECT_EQ(u->radius, 3.0f);
  EXPECT_NEAR(u->EraseRadius(), 1.4f * 3.0f, 1e-5f);
}

TEST_F(SwirlScene, TheTeamAndBeastsAreSwallowedOnlyWithinTheirReachHeightsIgnored) {
  const struct {
    const char* name;
    bool beast;
    float at;  // fraction of the radius, along x
    float y;
    bool swallowed;
  } kCases[] = {
      {"team inside 0.7", false, 0.68f, 0, true},
      {"team beyond 0.7", false, 0.72f, 0, false},
      {"team inside 0.7, high up", false, 0.6f, 3, true},
      {"beast inside 0.8", true, 0.78f, 0, true},
      {"beast beyond 0.8", true, 0.82f, 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    DeathLog::Clear();
    // The log and the lose flag outlive a case, so a swallow in one row would otherwise count in
    // the next.
    level->isGameLose = false;
    Swirl* s = Make({0, 0, 0}, 3);
    // With radius 3 the team's limit is 2.1 and a beast's 2.4: 0.68 gives 2.04 and 0.72 gives
    // 2.16. The raised row is 1.8 away on the ground but about 3.5 in 3D, so it passes only if
    // height is left out.
    const Vec3 at{3 * c.at, c.y, 0};
    GameObject* victim = nullptr;
    if (c.beast) {
      Beast* b = MakeBeast(at + Vec3(0, 0, 20));
      b->agent->canFindPath = false;
      Frames(2);
      b->Object().SetPosition(at);
      b->OnTriggerStay(Touch(&s->Object()));
      EXPECT_EQ(b->isDead(), c.swallowed);
      victim = &b->Object();
    } else {
      // It spends its first two frames 20 units off, outside the pool, and is moved in just before
      // the contact is handed over.
      auto* r = CopyOf<Rescuer>("rescuer", at + Vec3(0, 0, 20));
      r->isLeader = true;
      Frames(2);
      r->Object().SetPosition(at);
      r->OnTriggerStay(Touch(&s->Object()));
      EXPECT_EQ(r->isDead, c.swallowed);
      EXPECT_EQ(level->isGameLose, c.swallowed);
      victim = &r->Object();
    }
    EXPECT_EQ(s->isDead, c.swallowed);
    if (c.swallowed) {
      ASSERT_FALSE(DeathLog::Entries().empty());
      EXPECT_EQ(DeathLog::Entries()[0].killer, "whirlpool");
    }
    for (GameObject* o : {&s->Object(), victim}) w.Destroy(o);
    Frames(1);
  }
}

TEST_F(SwirlScene, ScrapsRiseOnlyWhereGroundLies) {
  // The slab covers x from 0 to 20. A pool of radius 3 at x 10 lies wholly over it, while at x 0
  // only its half towards +x does, hence a count strictly between none and all.
  Floor({10, 0, 0}, {20, 1, 20});
  const struct {
    Vec3 at;
    int least, most;
  } kCases[] = {{{-30, 0, 0}, 0, 0}, {{10, 0, 0}, 10, 10}, {{0, 0, 0}, 1, 9}};  // open water, over ground, its edge
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.at.x);
    Swirl* s = Make(c.at, 3);
    Frames(1);
    std::vector<Rigidbody*> bodies;
    const int n = s->CreateScraps(Swirl::kScrapCount, bodies);
    EXPECT_GE(n, c.least);
    EXPECT_LE(n, c.most);
    EXPECT_EQ(int(bodies.size()), n);
    w.Destroy(&s->Object());
    Frames(1);
  }
}

TEST_F(SwirlScene, TheSpiralDragsBodiesInAndDownThenLetsGoAndTheSpentPoolSwallowsNoOneElse) {
  Swirl* s = Make({0, 0, 0}, 2);
  Frames(1);
  GameObject* crate = w.CreateObject("crate");
  crate->SetPosition({1, 0, 0});
  auto* body = crate->AddComponent<Rigidbody>();
  body->SetFrozen(true);
  GameObject* centre = w.CreateObject("centred");
  centre->SetPosition({0, 0, 0});
  // This body has no horizontal offset from the pool; normalizing such a zero vector would give
  // NaN, which the check below looks for.
  auto* still = centre->AddComponent<Rigidbody>();
  still->SetFrozen(true);
  std::vector<Rigidbody*> bodies = {body, still};
  s->Active(bodies);
  EXPECT_EQ(s->StateName(), "swallowing");
  Seconds(0.5f);
  const Vec3 p = crate->Position();
  EXPECT_LT(std::hypot(p.x, p.z), 1.0f);
  EXPECT_LT(p.y, -0.3f);
  EXPECT_FALSE(std::isnan(centre->Position().x));  // at the very centre: only down
  EXPECT_LT(centre->Position().y, -0.3f);
  // 1.7 s in all, just past the release at 1.6 s.
  Seconds(1.2f);
  EXPECT_EQ(s->StateName(), "spent");
  const Vec3 q = crate->Position();
  Seconds(0.5f);
  EXPECT_EQ(crate->Position(), q);  // let go at 1.6 s
  // Spent: a second walker passes.
  Beast* b = MakeBeast({0.2f, 0, 20});
  b->agent->canFindPath = false;
  Frames(2);
  // 0.2 from the centre is far inside a beast's reach of 0.8 x 2 = 1.6, so only the spent state
  // can spare it.
  b->Object().SetPosition({0.2f, 0, 0});
  b->OnTriggerStay(Touch(&s->Object()));
  EXPECT_FALSE(b->isDead());
}

}  // namespace
}  // namespace ri
