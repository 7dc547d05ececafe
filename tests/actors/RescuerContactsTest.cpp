/*
 * Checks what a rescuer does when something tagged touches it: die, lose the level, burn, be
 * thrown, or nothing. Most tests build a tagged object and pass a contact straight to the
 * rescuer's handlers through Touch, which makes the contact kind a free choice. The last test lets
 * the physics step deliver the contact instead. The outcome is read from the rescuer's isDead and
 * the level's isGameLose.
 */
#include <gtest/gtest.h>

#include "ActorsTestSupport.h"
#include "actors/Rescuer.h"
#include "actors/RescuerContacts.h"
#include "actors/Stretcher.h"
#include "hazards/Hazard.h"
#include "platform/render/Material.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"

namespace ri {
namespace {

using test::ActorScene;

struct ContactScene : ActorScene {
  Rescuer* r = nullptr;
  void SetUp() override {
    ActorScene::SetUp();
    r = CopyOf<Rescuer>("rescuer", {0, 0, 0});
    ASSERT_NE(r, nullptr);
    r->isLeader = true;
    Frames(3);  // past the first physics step: the body exists
  }
  // The object has a tag and a place but no collider, so physics reports nothing about it and
  // objects left from earlier rows do not disturb later ones. The default place is off the
  // rescuer's centre, which gives a push a direction.
  GameObject* Tagged(const std::string& tag, const Vec3& pos = {0.4f, 0, 0.3f}) {
    GameObject* o = w.CreateObject(tag);
    o->SetTag(tag);
    o->SetPosition(pos);
    return o;
  }
  // Fills in both object fields with the same object, as for a collider sitting on the touched
  // object itself.
  void Touch(RescuerContactKind kind, GameObject* other) {
    Contact c;
    c.other = other;
    c.otherColliderObject = other;
    switch (kind) {
      case RescuerContactKind::collisionEnter: r->OnCollisionEnter(c); break;
      case RescuerContactKind::collisionStay: r->OnCollisionStay(c); break;
      case RescuerContactKind::triggerEnter: r->OnTriggerEnter(c); break;
      case RescuerContactKind::triggerStay: r->OnTriggerStay(c); break;
      case RescuerContactKind::triggerExit: r->OnTriggerExit(c); break;
    }
  }
};

struct Row {
  const char* tag;
  RescuerContactKind kind;
  bool rescuerDies;  // or only the level is lost
};
constexpr Row kKillingRows[] = {
    {"FireRock", RescuerContactKind::collisionEnter, true}, {"Monkey", RescuerContactKind::collisionEnter, true},
    {"MonkeyStone", RescuerContactKind::collisionEnter, true}, {"Fighting", RescuerContactKind::triggerEnter, true},
    {"Fire", RescuerContactKind::triggerEnter, true},        {"Steam", RescuerContactKind::triggerEnter, false},
};

TEST_F(ContactScene, EachKillingRowLosesTheLevelInPhaseRescue) {
  for (const Row& row : kKillingRows) {
    SCOPED_TRACE(row.tag);
    // A dead rescuer ignores further kills, so without the restart the rows after the first would
    // prove nothing. The level's flag is cleared by hand for the same reason.
    r->Restart();
    level->isGameLose = false;
    Touch(row.kind, Tagged(row.tag));
    EXPECT_EQ(r->isDead, row.rescuerDies);
    EXPECT_TRUE(level->isGameLose);
  }
}

TEST_F(ContactScene, NoRowActsOutsideRescueWhileDelayedOrOnTheWrongContactKind) {
  struct Case {
    LevelState state;
    bool delayed;
    RescuerContactKind kind;
  };
  // FireRock kills on collisionEnter during rescue, so each case spoils a single condition: the
  // phase twice, the delay once, the contact kind twice.
  for (const Case& c : {Case{LevelState::pick, false, RescuerContactKind::collisionEnter},
                        Case{LevelState::back, false, RescuerContactKind::collisionEnter},
                        Case{LevelState::rescue, true, RescuerContactKind::collisionEnter},
                        Case{LevelState::rescue, false, RescuerContactKind::triggerEnter},
                        Case{LevelState::rescue, false, RescuerContactKind::collisionStay}}) {
    level->state = c.state;
    level->delayStart = c.delayed;
    Touch(c.kind, Tagged("FireRock"));
    EXPECT_FALSE(r->isDead);
    EXPECT_FALSE(level->isGameLose);
  }
}

TEST_F(ContactScene, KillPushesAwayFromTheStrikerAndUpward) {
  // The rock hangs 3 units up: if its height counted, the push would point down. With both at z 0
  // there is no sideways part along z.
  GameObject* rock = Tagged("FireRock", {-1, 3, 0});
  Touch(RescuerContactKind::collisionEnter, rock);
  Frames(1);
  const Vec3 v = r->rigid->Velocity();
  // Side weight 0.7 away from the rock's ground point (its x and z), up 0.3, strength 10.
  EXPECT_GT(v.x, 5.0f);
  EXPECT_GT(v.y, 1.0f);
  EXPECT_NEAR(v.z, 0.0f, 0.5f);
}

TEST_F(ContactScene, FireBurnsAndBlastsFromItsHazard) {
  // A copy of the real template rather than a bare tagged object, because the blast is taken from
  // the hazard it carries.
  GameObject* fire = CreateTemplateCopy(w, "fire", nullptr);
  fire->SetPosition({0.5f, 0, 0});
  Frames(1);
  Touch(RescuerContactKind::triggerEnter, fire);
  EXPECT_TRUE(r->isDead);
  EXPECT_TRUE(r->bodyFire->ActiveSelf());
  const auto& pair = r->rendererMatPairs[size_t(r->currRendererMatPair)];
  for (const Material* m : pair.materials) EXPECT_EQ(m->Color(), Rescuer::kBurntColor);
  Frames(1);
  EXPECT_GT(r->rigid->Velocity().y, 0.5f);  // the blast lifts it
}

TEST_F(ContactScene, ADeadRescuerIgnoresFurtherKills) {
  // Dying this way leaves isGameLose false for the leader, so a true flag afterwards could only
  // come from the touch.
  r->Dead(0.5f);
  Touch(RescuerContactKind::collisionEnter, Tagged("Monkey"));
  EXPECT_FALSE(level->isGameLose);
}

TEST_F(ContactScene, ContactsArriveThroughPhysics) {
  // A fire trigger placed over the rescuer: the next physics step reports it.
  GameObject* fire = Tagged("Fire", {0, 0.5f, 0});
  fire->AddComponent<SphereCollider>()->SetTrigger(true);
  Frames(3);
  EXPECT_TRUE(r->isDead);
  EXPECT_TRUE(level->isGameLose);
}

}  // namespace
}  // namespace ri
