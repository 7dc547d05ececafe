/*
 * Tests a Hunter and its Spear frame by frame: sight, turning, the single throw, the weapon's
 * flight, and the deaths they cause or suffer. Cases build a hunter from a TrapJata, put tagged
 * bodies in its way, run frames and read state names and flags. Contacts come from the physics
 * step or from collision handlers called with a made Contact, which fixes the moment of the touch.
 * A found target takes the hunter through shooting to shot, while the spear's own state tells
 * whether it is held, flying, returning or spent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/Rescuer.h"
#include "core/DeathLog.h"
#include "hazards/AttackRange.h"
#include "hazards/HazardTags.h"
#include "hazards/HazardsTestSupport.h"
#include "hazards/hunter/Hunter.h"
#include "hazards/hunter/HunterTemplates.h"
#include "hazards/hunter/Spear.h"
#include "platform/anim/Animator.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"
#include "platform/core/Log.h"

namespace ri {
namespace {

// HazardScene::SetUp comes first and the hunter templates go into its prefab afterwards, because
// MakeHunter copies one by name.
struct HunterScene : test::HazardScene {
  void SetUp() override {
    HazardScene::SetUp();
    RegisterHunterTemplates(prefab);
  }

  // The hunter is set up through SetJata and not by writing its fields. Yaw and angle are in
  // degrees; an angle of 0 gives a single line of sight. No frame has run on return, so a test can
  // still change fields before the first update.
  Hunter* MakeHunter(const Vec3& at, float yaw, float angle, float radius, std::string weapon = "spear") {
    GameObject* o = CreateTemplateCopy(w, "hunter", gm->parent.Get());
    auto* h = o->GetComponent<Hunter>();
    TrapJata j;
    j.pos = Vector3Ser(at);
    j.rotation = yaw;
    j.angle = angle;
    j.radius = radius;
    j.weapon = std::move(weapon);
    h->SetJata(j);
    return h;
  }
  // A thin frozen body with a box collider, tagged `tag`.
  GameObject* Body(std::string_view tag, const Vec3& at, const Vec3& size = Vec3(0.1f, 2, 0.1f)) {
    GameObject* o = w.CreateObject(std::string(tag));
    o->SetTag(std::string(tag));
    o->SetPosition(at);
    o->AddComponent<Rigidbody>()->SetFrozen(true);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  }
  // A plain collider without a body (a wall, a rock).
  GameObject* Wall(const Vec3& at, std::string_view tag = "Untagged") {
    GameObject* o = w.CreateObject("wall");
    o->SetTag(std::string(tag));
    o->SetPosition(at);
    o->AddComponent<BoxCollider>()->SetSize({0.5f, 3, 3});
    return o;
  }
  // The yaw may come back as 350 or as -10, so the turning test compares through DeltaAngle.
  static float YawOf(const Hunter& h) { return QuatToEuler(h.Object().LocalRotation()).y; }
};

TEST_F(HunterScene, ALineCastsOneRayAlongForwardAndASectorTwentyFourSpanningTheAngle) {
  const struct {
    float angle;
    int rays;
    float first, last;  // yaw of the first and last ray, degrees from forward
  } kCases[] = {{0, 1, 0, 0}, {60, 24, -30, 30}, {90, 24, -45, 45}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.angle);
    Hunter* h = MakeHunter({0, 0, 0}, 90, c.angle, 5);
    ASSERT_EQ(h->RayCount(), c.rays);
    // Yaw runs from +z towards +x. For an angle of 60 on a hunter turned to 90, the rays must
    // start at 90 - 30 = 60 and end at 90 + 30 = 120.
    const auto yawOf = [](const Vec3& d) { return std::atan2(d.x, d.z) * kRad2Deg; };
    EXPECT_NEAR(yawOf(h->RayDirection(0)), 90 + c.first, 1e-3f);
    EXPECT_NEAR(yawOf(h->RayDirection(c.rays - 1)), 90 + c.last, 1e-3f);
    EXPECT_NEAR(h->RayDirection(0).y, 0, 1e-6f);
  }
}

// A radius of 3 reaches 2.5, so a face at 2.4 is seen and one at 2.6 is not. A radius of 0 counts
// as 100 and reaches 99.5, between 99.4 and 99.6.
TEST_F(HunterScene, ItsReachIsTheRadiusLessHalfAUnitAndARadiusOfZeroReachesOneHundred) {
  const struct {
    float radius, at;  // the target's near face this far ahead
    bool seen;
  } kCases[] = {{0, 99.4f, true}, {0, 99.6f, false}, {3, 2.4f, true}, {3, 2.6f, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.at);
    Hunter* h = MakeHunter({0, 0, 0}, 0, 0, c.radius);
    // The body is 0.1 deep, so its centre lies 0.05 behind the near face given in the table.
    GameObject* prey = Body(tags::Rescuer, {0, 1, c.at + 0.05f});
    Frames(1);
    EXPECT_EQ(h->RayCastEnemy({0, 1, 0}, {0, 0, 1}, h->radiusRange) != nullptr, c.seen);
    w.Destroy(&h->Object());
    w.Destroy(prey);
    Frames(1);
  }
}

// A radius of 0.4 less the half unit leaves -0.1, a length no ray can have. The prey 2 units ahead
// stays unseen, and three frames log one error, not three.
TEST_F(HunterScene, ASightShorterThanNothingCastsNoRayAndSaysSoOnce) {
  log::Capture cap;
  Hunter* h = MakeHunter({0, 0, 0}, 0, 0, 0.4f);
  Body(tags::Rescuer, {0, 1, 2});
  Frames(3);
  EXPECT_FALSE(h->targetObj);
  EXPECT_EQ(cap.CountErrors("Hunter sight shorter than 0"), 1);
}

// Rays that pass by every prey near enough are not cast; a prey whose
// centre lies outside the sector but whose side crosses its edge ray must
// still be seen, whatever its size comes from.
TEST_F(HunterScene, ASectorSeesPreyWhoseSideOnlyCrossesItsEdgeRay) {
  // The edge ray at 30 degrees is at x = 5 x tan 30 = 2.89 when it reaches z 5. The box 3 wide
  // spans x 2.7 to 5.7 and is crossed; the post spans 4.15 to 4.25 and is missed. The second case
  // gets the same width as 1.5 x 2, so the collider's size has to be taken together with its
  // scale.
  const struct {
    const char* name;
    Vec3 at, size, scale;
    bool seen;
  } kCases[] = {
      {"wide box, centre at 40 degrees", {4.2f, 1, 5}, {3, 0.4f, 0.2f}, {1, 1, 1}, true},
      {"scaled to that width", {4.2f, 1, 5}, {1.5f, 0.4f, 0.2f}, {2, 1, 1}, true},
      {"thin post at 40 degrees", {4.2f, 1, 5}, {0.1f, 2, 0.1f}, {1, 1, 1}, false},
      {"behind the hunter", {0, 1, -3}, {0.3f, 2, 0.3f}, {1, 1, 1}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Hunter* h = MakeHunter({0, 0, 0}, 0, 60, 10);  // rays from -30 to +30 degrees, 9.5 long
    GameObject* prey = Body(tags::Rescuer, c.at, c.size);
    prey->SetLocalScale(c.scale);
    Frames(2);
    EXPECT_EQ(h->targetObj.Get() == prey, c.seen);
    w.Destroy(&h->Object());
    w.Destroy(prey);
    Frames(1);
  }
}

// Wall and rock fill z 1.5 to 5.5 between them and an untagged body stands at 5, yet none of them
// ends the ray. The nearer prey is made second, so picking by order of creation would give the
// wrong one.
TEST_F(HunterScene, ItSeesThroughWallsAndRocksAndTakesTheNearestPreyFirst) {
  Hunter* h = MakeHunter({0, 0, 0}, 0, 0, 20);
  GameObject* far = Body(tags::Beast, {0, 1, 9});
  Wall({0, 1, 3});
  Wall({0, 1, 4}, tags::Rock);
  Body("Untagged", {0, 1, 5});
  GameObject* nearBody = Body(tags::Rescuer, {0, 1, 7});  // made after the far one
  Frames(1);
  EXPECT_EQ(h->RayCastEnemy({0, 1, 0}, {0, 0, 1}, 20), nearBody);
  w.Destroy(nearBody);
  Frames(1);
  EXPECT_EQ(h->RayCastEnemy({0, 1, 0}, {0, 0, 1}, 20), far);
}

// Each sample is taken shortly before the next turn is due, when the current one must be finished.
// The short way from 350 to 20 is 30 degrees through 0 with its middle at 5, so the yaw may stray
// 15 from that middle; the long way would stray up to 180.
TEST_F(HunterScene, TheTurningCycleHoldsEachHeadingForItsIntervalAndTurnsTheShortWay) {
  Hunter* h = MakeHunter({0, 0, 0}, 350, 30, 2);
  h->rotateInterval = {1, 1, 1, 1};
  h->rotation = {350, 20, 200, 100};
  int pulses = 0;
  bool wasRotating = false;
  float worst = 0;  // the farthest the yaw strays from the way 350 -> 20 in the second second
  const struct {
    float t, yaw;
  } kAt[] = {{0.95f, 350}, {1.95f, 20}, {2.95f, 200}, {3.95f, 100}, {4.9f, 350}};
  int next = 0;
  for (int f = 1; f <= 295; ++f) {
    Frames(1);
    const float t = float(f) * test::kFrame;
    const bool rotating = h->anim->GetBool("isRotate");
    // Counts rising edges, so a flag that stays up for several frames is one pulse.
    if (rotating && !wasRotating) ++pulses;
    wasRotating = rotating;
    const float y = YawOf(*h);
    if (t > 1.0f && t < 2.0f) worst = std::max(worst, std::abs(DeltaAngle(5.0f, y)));
    if (next < 5 && t >= kAt[next].t) {
      EXPECT_LT(std::abs(DeltaAngle(kAt[next].yaw, y)), 2.5f) << "at " << t;
      ++next;
    }
  }
  EXPECT_EQ(pulses, 4);     // at 1, 2 and 3 s, and at 4 s where the cycle starts again
  EXPECT_LE(worst, 15.5f);  // never the long way round through 180
}

// The later headings differ from the placed 135, so a cycle that ran would show in the yaw or in
// the isRotate flag.
TEST_F(HunterScene, IntervalsSummingToZeroKeepThePlacedHeading) {
  Hunter* h = MakeHunter({0, 0, 0}, 135, 30, 2);
  h->rotation = {135, 10, 20, 30};
  Seconds(2);
  EXPECT_NEAR(YawOf(*h), 135, 1e-3f);
  EXPECT_FALSE(h->anim->GetBool("isRotate"));
}

// The bump itself sets the target: the rescuer stands behind a hunter whose reach is 0.6 - 0.5 =
// 0.1. At 0.9 the weapon turns dangerous without flying, at 1.1 it is thrown; either way the
// hunter ends as shot.
TEST_F(HunterScene, ARescuerBumpingInGetsTheBladeWithinOneUnitAndTheThrowBeyond) {
  const struct {
    float at;
    const char* weapon;
  } kCases[] = {{0.9f, "dangerous"}, {1.1f, "flying"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.at);
    Hunter* h = MakeHunter({0, 0, 0}, 180, 30, 0.6f);  // its sight sees nothing at these distances
    GameObject* r = Body(tags::Rescuer, {0, 0, c.at});
    Frames(1);
    h->OnCollisionEnter(Touching(r));
    EXPECT_EQ(h->targetObj.Get(), r);
    Frames(1);
    EXPECT_EQ(h->StateName(), "shooting");
    EXPECT_TRUE(h->spear->isDanger);
    Seconds(0.1f);
    EXPECT_EQ(h->StateName(), "shot");
    EXPECT_EQ(h->spear->StateName(), c.weapon);
    EXPECT_FALSE(h->attackRange->Object().ActiveSelf());
    w.Destroy(&h->Object());
    w.Destroy(r);
    Frames(1);
  }
}

// The second body stands 6 ahead, inside the reach of 9.5, yet shot is final: the hunter neither
// shoots again nor gets another spear.
TEST_F(HunterScene, ItShootsOnceEvenAfterItsTargetIsGone) {
  Hunter* h = MakeHunter({0, 0, 0}, 0, 0, 10);
  GameObject* first = Body(tags::Rescuer, {0, 1, 4});
  Seconds(0.2f);
  ASSERT_EQ(h->StateName(), "shot");
  Spear* s = h->spear.Get();
  w.Destroy(first);
  Body(tags::Beast, {0, 1, 6});
  Seconds(0.5f);
  EXPECT_EQ(h->spear.Get(), s);
  EXPECT_EQ(h->StateName(), "shot");
  EXPECT_EQ(s->StateName(), "flying");  // on its way still, not thrown again
}

TEST_F(HunterScene, ABoomerangThatLosesItsTargetComesBackToTheHandAndASpearFliesOn) {
  enum Loss { destroyed, outOfReach };
  const struct {
    const char* weapon;
    Loss loss;
    bool comesBack;
  } kCases[] = {{"boomerang", destroyed, true}, {"boomerang", outOfReach, true}, {"spear", destroyed, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.weapon) + (c.loss == destroyed ? " target destroyed" : " target out of reach"));
    Hunter* h = MakeHunter({0, 0, 0}, 0, 0, 10, c.weapon);
    GameObject* prey = Body(tags::Rescuer, {0, 1, 6});
    Spear* s = h->spear.Get();
    // The wait is bounded, so a throw that never comes fails at the assertion and does not hang
    // the test.
    for (int f = 0; f < 30 && !s->isFlying; ++f) Frames(1);
    ASSERT_TRUE(s->isFlying);
    // Two frames leave the weapon well short of the prey at 6, so the target is lost before it can
    // be hit.
    Frames(2);
    if (c.loss == destroyed) {
      w.Destroy(prey);
    } else {
      prey->SetPosition({0, 1, 40});  // past the hunter's radius of 10
    }
    // Remembered over the whole flight, because a caught boomerang reads held again and its last
    // state would not show the return.
    bool seenReturning = false;
    for (int f = 0; f < 150; ++f) {
      Frames(1);
      seenReturning = seenReturning || s->StateName() == "returning";
      if (seenReturning) {
        EXPECT_TRUE(s->IsDanger() || !s->isFlying) << "deadly all the way back";
      }
    }
    EXPECT_EQ(seenReturning, c.comesBack);
    const float fromHand = glm::distance(s->Object().Position(), h->hand->Position());
    if (c.comesBack) {
      EXPECT_EQ(s->StateName(), "held");
      EXPECT_LT(fromHand, 0.05f);
      EXPECT_FALSE(s->IsDanger());
      EXPECT_EQ(h->StateName(), "shot") << "caught, not thrown again";
    } else {
      EXPECT_EQ(s->StateName(), "flying");
      EXPECT_GT(fromHand, 20.0f);
    }
    w.Destroy(&h->Object());
    if (c.loss == outOfReach) w.Destroy(prey);
    Frames(1);
  }
}

TEST_F(HunterScene, IdleRunningAndEatingBeastsKillItFightingAndDeadOnesDoNot) {
  const struct {
    Beast::State state;
    bool dies;
  } kCases[] = {{Beast::State::idle, true},
                {Beast::State::run, true},
                {Beast::State::eat, true},
                {Beast::State::fight, false},
                {Beast::State::dead, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(int(c.state));
    DeathLog::Clear();
    Hunter* h = MakeHunter({0, 0, 0}, 0, 30, 0.6f);
    Beast* b = MakeBeast({3, 0, 0}, Beast::Skin::bear);
    b->agent->canFindPath = false;
    Frames(2);
    // Set after the frames and right before the contact, so the beast's own update cannot change
    // it in between.
    b->state = c.state;
    h->OnCollisionEnter(Touching(&b->Object()));
    EXPECT_EQ(h->isDead(), c.dies);
    if (c.dies) {
      ASSERT_EQ(DeathLog::Entries().size(), 1u);
      EXPECT_EQ(DeathLog::Entries()[0].who, "hunter 0");
      EXPECT_EQ(DeathLog::Entries()[0].killer, "beast 0 (bear)");
      EXPECT_EQ(h->spear->StateName(), "spent");  // the weapon drops
      // The model keeps its full scale at 0.95 s after the death and is at zero by 1.25 s, so it
      // vanishes between the two checks.
      Seconds(0.95f);
      EXPECT_FLOAT_EQ(h->model->LocalScale().x, Hunter::kModelScale);
      Seconds(0.3f);
      EXPECT_FLOAT_EQ(h->model->LocalScale().x, 0.0f);
      h->Dead("again");
      EXPECT_EQ(DeathLog::Entries().size(), 1u);  // a second death changes nothing
    }
    w.Destroy(&h->Object());
    w.Destroy(&b->Object());
    Frames(1);
  }
}

// At 0.4 a frame the spear needs about 15 frames to the beast at 6, well inside the 60 allowed. No
// handler is called by hand until the spear is spent, so the first death has to come from physics.
TEST_F(HunterScene, AFlyingSpearKillsABeastItReachesAndIsSpentThenKillsNoOther) {
  DeathLog::Clear();
  Hunter* h = MakeHunter({0, 0, 0}, 90, 0, 12);
  Beast* b = MakeBeast({6, 0, 0});
  b->agent->canFindPath = false;
  // The spear moves by its position 0.4 units a frame; the real contact must still kill.
  for (int f = 0; f < 60 && !b->isDead(); ++f) Frames(1);
  ASSERT_TRUE(b->isDead());
  ASSERT_FALSE(DeathLog::Entries().empty());
  EXPECT_EQ(DeathLog::Entries()[0].killer, "spear");
  Spear* s = h->spear.Get();
  EXPECT_TRUE(s->isDead);
  EXPECT_FALSE(s->IsDanger());
  // A spent spear, even one still marked as thrown, kills no beast walking into it.
  Beast* other = MakeBeast({10, 0, 0});
  Frames(1);
  other->OnCollisionEnter(Touching(&s->Object()));
  EXPECT_FALSE(other->isDead());
}

// The rock does not block the sight, so the hunter throws at the beast at 8. The stone's sphere
// ends at z 4.5; one step of 0.4 beyond that gives 4.9, still under the 5 checked.
TEST_F(HunterScene, ARockStopsAFlyingSpearAndAHeldOneIsNoDangerToBeasts) {
  Hunter* h = MakeHunter({0, 0, 0}, 0, 0, 12);
  Spear* s = h->spear.Get();
  EXPECT_EQ(s->StateName(), "held");
  EXPECT_FALSE(s->IsDanger());
  Beast* b = MakeBeast({0, 0, 8});
  b->agent->canFindPath = false;
  GameObject* stone = w.CreateObject("stone");
  stone->SetTag(std::string(tags::Rock));
  stone->SetPosition({0, 0.5f, 4});
  auto* trigger = stone->AddComponent<SphereCollider>();
  trigger->SetRadius(0.5f);
  trigger->SetTrigger(true);
  for (int f = 0; f < 40 && !s->isDead; ++f) Frames(1);
  EXPECT_TRUE(s->isDead);
  EXPECT_LT(s->Object().Position().z, 5.0f);
  EXPECT_FALSE(b->isDead());
}

// Outside rescue a dangerous weapon is spent by the touch although the rescuer lives. One that is
// not dangerous neither kills nor is spent.
TEST_F(HunterScene, ARescuerTouchingADangerousWeaponDiesOfItOnlyInRescue) {
  const struct {
    LevelState phase;
    bool danger;
    const char* weapon;
    bool dies, spent;
  } kCases[] = {{LevelState::rescue, true, "spear", true, true},
                {LevelState::rescue, true, "boomerang", true, true},
                {LevelState::pick, true, "spear", false, true},
                {LevelState::rescue, false, "spear", false, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.weapon);
    DeathLog::Clear();
    level->state = LevelState::rescue;
    level->isGameLose = false;
    Hunter* h = MakeHunter({0, 0, 0}, 0, 30, 0.6f, c.weapon);
    auto* r = CopyOf<Rescuer>("rescuer", {3, 0, 0});
    Frames(1);
    // Set after the frame, so the phase under test governs the touch alone.
    level->state = c.phase;
    h->spear->isDanger = c.danger;
    Contact touch = Touching(&h->spear->Object());
    r->OnCollisionStay(touch);
    EXPECT_EQ(r->isDead, c.dies);
    EXPECT_EQ(h->spear->isDead, c.spent);
    if (c.dies) {
      ASSERT_EQ(DeathLog::Entries().size(), 1u);
      EXPECT_EQ(DeathLog::Entries()[0].killer, c.weapon);
    }
    w.Destroy(&h->Object());
    w.Destroy(&r->Object());
    Frames(1);
  }
}

// The first interval decides the starting yaw: with 1 it is the first heading, 90; with 0 it is
// the record's eulY, 45, even though the other intervals still add up to 9.
TEST_F(HunterScene, ItsRecordWritesWhatItRead) {
  GameObject* o = CreateTemplateCopy(w, "hunter", gm->parent.Get());
  auto* h = o->GetComponent<Hunter>();
  GimicJson in;
  in.type = GimicType::hunter;
  in.pos = {2, 0, 3};
  in.eulY = 45;
  HunterJson hj;
  hj.angle = 60;
  hj.radius = 4;
  hj.weaponSkin = 1;
  hj.rotateIntervalArr = {1, 2, 3, 4};
  hj.rotationArr = {90, 180, 270, 0};
  in.SetExtends(hj);
  h->FromJson(in);
  EXPECT_NEAR(YawOf(*h), 90, 1e-3f);  // a first interval sets the first heading
  EXPECT_TRUE(h->spear->IsBoomerang());
  const auto out = std::get<GimicJson>(h->ToJson());
  EXPECT_EQ(out.type, GimicType::hunter);
  EXPECT_EQ(out.GetExtends<HunterJson>(), hj);
  EXPECT_NEAR(out.pos.x, 2, 1e-5f);
  // Without a first interval the saved yaw stays.
  hj.rotateIntervalArr = {0, 2, 3, 4};
  in.SetExtends(hj);
  h->FromJson(in);
  EXPECT_NEAR(YawOf(*h), 45, 1e-3f);
}

// Names are matched exactly, capitals included, with the spear as the fallback.
TEST_F(HunterScene, AWeaponNameOtherThanBoomerangIsASpear) {
  const struct {
    const char* name;
    Hunter::WeaponType type;
  } kCases[] = {{"spear", Hunter::WeaponType::spear},
                {"boomerang", Hunter::WeaponType::boomerang},
                {"Boomerang", Hunter::WeaponType::spear},
                {"", Hunter::WeaponType::spear}};
  for (const auto& c : kCases) EXPECT_EQ(Hunter::WeaponOfName(c.name), c.type) << c.name;
}

// The ref is taken before the hunter goes and tests false once the weapon's object is destroyed.
TEST_F(HunterScene, ItsDestructionTakesItsWeaponAlong) {
  Hunter* h = MakeHunter({0, 0, 0}, 0, 30, 2);
  Frames(1);
  ObjRef weapon = &h->spear->Object();
  w.Destroy(&h->Object());
  Frames(1);
  EXPECT_FALSE(weapon);
}

}  // namespace
}  // namespace ri
