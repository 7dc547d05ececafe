/*
 * Exercises a pair of rescuers and the stretcher they carry: skins, walking, arm aiming, death,
 * restart and the stretcher's placing. TeamScene attaches the stretcher to both and runs a few
 * frames so the bodies exist before a test touches them. Much of the behaviour crosses objects:
 * the follower's death sets the leader walking, the arms aim at the stretcher's handles, and the
 * stretcher takes its place and length from both rescuers. With no floor below, a body that is no
 * longer frozen shows itself by falling.
 */
#include <gtest/gtest.h>

#include <set>

#include "ActorsTestSupport.h"
#include "actors/Rescuer.h"
#include "actors/RescuerSkin.h"
#include "actors/Stretcher.h"
#include "platform/anim/Animator.h"
#include "platform/components/Collider.h"
#include "platform/components/MeshRenderer.h"
#include "platform/render/Material.h"
#include "platform/components/Rigidbody.h"

namespace ri {
namespace {

using test::ActorScene;

// Two rescuers 3.1 apart along z with the stretcher between them, the
// leader in front facing +z, placed well above any floor.
struct TeamScene : ActorScene {
  Rescuer* leader = nullptr;
  Rescuer* follower = nullptr;
  Stretcher* stretcher = nullptr;
  void SetUp() override {
    ActorScene::SetUp();
    leader = CopyOf<Rescuer>("rescuer", {0, 5, 1.55f});
    follower = CopyOf<Rescuer>("rescuer", {0, 5, -1.55f});
    stretcher = CopyOf<Stretcher>("stretcher", {0, 5, 0});
    ASSERT_TRUE(leader && follower && stretcher);
    // The distance at this moment, 3.1, becomes the stretcher's full length, so both rescuers must
    // already stand in place.
    stretcher->Attach(leader, follower);
    Frames(3);  // past the first physics step: the bodies exist
  }
  static float AnimSpeed(const Rescuer& r) { return r.anim->speed; }
  static float SpeedParam(const Rescuer& r) { return r.anim->GetFloat("Speed_f"); }
};

TEST_F(TeamScene, TemplateHoldsEveryNamedSkinAndShowsOnlyTheChosenOneWithItsHat) {
  const GameObject* model = leader->model.Get();
  ASSERT_NE(model, nullptr);
  for (std::string_view name : kRescuerSkinNames) EXPECT_NE(model->FindChild(name), nullptr) << name;
  leader->SetSkin(13);
  EXPECT_EQ(test::ShownAmong(*model, kRescuerSkinNames), 1);
  EXPECT_TRUE(model->FindChild("Rescuer1203")->ActiveSelf());
  int hatsShown = 0;
  // Counts over all skins, not just the shown one: ActiveSelf is the hat's own flag, so a hat left
  // on under a hidden skin would be found here.
  for (const ObjRef& s : leader->skins)
    if (s->GetComponent<RescuerSkin>()->hat->ActiveSelf()) ++hatsShown;
  EXPECT_EQ(hatsShown, 1);
  EXPECT_TRUE(leader->skins[13]->GetComponent<RescuerSkin>()->hat->ActiveSelf());
  leader->SetSkin(99);  // out of range: the last skin
  EXPECT_EQ(leader->currSkinIdx, 17);
}

TEST_F(TeamScene, SkinsDifferByUniformColourAndEveryHatShapeIsWorn) {
  // A set drops duplicates, so its size equals the number of skins only if no two uniforms share a
  // colour.
  std::set<std::tuple<float, float, float>> uniforms;
  std::set<int> hats;
  for (const ObjRef& s : leader->skins) {
    const RescuerLook& look = s->GetComponent<RescuerSkin>()->look;
    const Vec4 u = look.colors[size_t(RescuerPaint::uniform)];
    uniforms.insert({u.r, u.g, u.b});
    hats.insert(int(look.hat));
  }
  EXPECT_EQ(uniforms.size(), size_t(Rescuer::SKIN_COUNT));
  EXPECT_EQ(hats.size(), 6u);
}

TEST_F(TeamScene, WalkAnimationParameters) {
  struct Case {
    float speed, speedParam, playback;
  };
  // The parameter switches between standing and walking, with the change somewhere above 0.09 and
  // at most 0.5. Playback follows the speed only above 1: 0.5 still plays at 1, while 2 plays at
  // 2.
  for (const Case& c : {Case{0, 0, 1}, Case{0.09f, 0, 1}, Case{0.5f, 1, 1}, Case{1, 1, 1}, Case{2, 1, 2}}) {
    leader->SetMoveAnimSpeed(c.speed);
    EXPECT_EQ(SpeedParam(*leader), c.speedParam) << c.speed;
    EXPECT_EQ(AnimSpeed(*leader), c.playback) << c.speed;
  }
}

TEST_F(TeamScene, WalkingSwingsTheLegs) {
  const GameObject* legL = leader->model->FindDescendant("legL");
  ASSERT_NE(legL, nullptr);
  leader->SetMoveAnimSpeed(0);
  Frames(10);
  const Quat standing = legL->LocalRotation();
  leader->SetMoveAnimSpeed(1);
  // A swinging leg passes through its standing pose, so a single frame could show almost no angle;
  // the largest over 30 frames counts.
  float widest = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    widest = std::max(widest, QuatAngle(standing, legL->LocalRotation()));
  }
  EXPECT_GT(widest, 20.0f);
}

TEST_F(TeamScene, ArmsPointAtTheirGripsAfterTheAnimation) {
  leader->SetMoveAnimSpeed(1);
  follower->SetMoveAnimSpeed(1);
  Frames(7);
  struct Arm {
    const Rescuer* r;
    ObjRef bone, grip;
    Vec3 euler;
  };
  for (const Arm& a : {Arm{leader, leader->bones.lowerArmL, stretcher->handle01, kGripEulerLeft},
                       Arm{leader, leader->bones.upperArmR, stretcher->handle00, kGripEulerRight},
                       Arm{follower, follower->bones.lowerArmR, stretcher->handle10, kGripEulerRight},
                       Arm{follower, follower->bones.upperArmL, stretcher->handle11, kGripEulerLeft}}) {
    // Aiming turns the bone so that its forward, after the grip's euler correction, meets the
    // handle. Undoing that correction on +z gives the axis in bone space that should point there.
    // The limit of 0.999 allows about 2.6 degrees.
    const Vec3 armAxis = glm::inverse(EulerToQuat(a.euler)) * Vec3(0, 0, 1);
    const Vec3 pointing = glm::normalize(a.bone->TransformDirection(armAxis));
    const Vec3 toGrip = glm::normalize(a.grip->Position() - a.bone->Position());
    EXPECT_GT(glm::dot(pointing, toGrip), 0.999f) << a.bone->Name();
  }
}

TEST_F(TeamScene, DeathFreesATumblingBodyOnce) {
  const float startY = follower->Object().Position().y;
  follower->Kill(follower->Object().Position() + Vec3(0.3f, 0.2f, 0.5f), 0.7f, 0.3f, 10);
  EXPECT_TRUE(follower->isDead);
  EXPECT_FALSE(follower->rigid->IsFrozen());
  // The follower's death walks the leader on at the final speed.
  EXPECT_EQ(SpeedParam(*leader), 1.0f);
  EXPECT_EQ(AnimSpeed(*leader), 1.0f);
  EXPECT_TRUE(level->isGameLose);
  Frames(2);
  EXPECT_GT(glm::length(follower->rigid->AngularVelocity()), 0.5f);  // pushed off centre: it spins

  // A second death changes nothing: the leader keeps its walk, no new push.
  leader->SetMoveAnimSpeed(0);
  const Vec3 v = follower->rigid->Velocity();
  follower->Dead(2.0f);
  EXPECT_EQ(SpeedParam(*leader), 0.0f);
  Frames(60);
  EXPECT_LT(follower->Object().Position().y, startY - 1.0f);  // it fell
  EXPECT_LT(follower->rigid->Velocity().y, v.y);              // under gravity only
  EXPECT_TRUE(leader->rigid->IsFrozen());
  EXPECT_NEAR(leader->Object().Position().y, 5.0f, 1e-4f);
}

TEST_F(TeamScene, RestartBringsADeadBurntRescuerBack) {
  follower->Burn();
  follower->Dead(0.5f);
  Frames(20);
  // The pair holds the current materials beside their original colours, so the same entry shows
  // the burn now and the restored colours after Restart.
  const Rescuer::RendererMatPair& pair = follower->rendererMatPairs[size_t(follower->currRendererMatPair)];
  EXPECT_EQ(pair.materials.front()->Color(), Rescuer::kBurntColor);
  EXPECT_TRUE(follower->bodyFire->ActiveSelf());
  follower->Restart();
  EXPECT_FALSE(follower->isDead);
  EXPECT_TRUE(follower->rigid->IsFrozen());
  EXPECT_FALSE(follower->coll->IsTrigger());
  EXPECT_FALSE(follower->bodyFire->ActiveSelf());
  for (size_t i = 0; i < pair.materials.size(); ++i) EXPECT_EQ(pair.materials[i]->Color(), pair.originColors[i]);
  // A quarter second is long enough for an unfrozen body to pick up falling speed, so an exact
  // zero shows that the restart holds.
  test::ActorScene::Seconds(0.25f);
  EXPECT_EQ(follower->rigid->Velocity(), Vec3(0));
}

// Both rescuers come from one template, so the tint must go to materials of the rescuer's own; on
// shared ones the leader would turn burnt as well.
TEST_F(TeamScene, BurningTintsOnlyThisRescuer) {
  follower->Burn();
  const MeshRenderer* leaderTorso = leader->model->FindDescendant("torso")->GetComponent<MeshRenderer>();
  EXPECT_NE(leaderTorso->GetMaterial()->Color(), Rescuer::kBurntColor);
}

TEST_F(TeamScene, StretcherShortensWithTheFollowerButNotBelowAFifth) {
  struct Case {
    float followerZ, scale;
  };
  // The stretcher's original distance is the 3.1 at Attach.
  for (const Case& c : {Case{-1.55f, 1.0f}, Case{0.0f, 0.5f}, Case{1.2f, 0.2f}, Case{1.5f, 0.2f}, Case{-4, 1.0f}}) {
    follower->Object().SetPosition({0, 5, c.followerZ});
    Frames(1);
    EXPECT_NEAR(stretcher->Object().LocalScale().z, c.scale, 1e-3f) << c.followerZ;
  }
  struct Given {
    float two, origin, scale;
  };
  // An original distance of zero or less gives full length, which avoids dividing by zero or
  // turning the scale negative.
  for (const Given& g : {Given{2.4f, 2.4f, 1}, Given{1.2f, 2.4f, 0.5f}, Given{0.1f, 2.4f, 0.2f}, Given{0, 2.4f, 0.2f},
                         Given{1, 0, 1}, Given{1, -2, 1}})
    EXPECT_NEAR(Stretcher::LengthScale(g.two, g.origin), g.scale, 1e-6f) << g.two << " / " << g.origin;
}

TEST_F(TeamScene, StretcherSitsBetweenTheRescuersFacingTheLeaderAndCarries) {
  GameObject* fruit = Copy("fruit", {9, 0, 9});
  stretcher->carriedObj = fruit;
  leader->Object().SetPosition({2, 5, 3});
  Frames(1);
  const Vec3 p = stretcher->Object().Position();
  const Vec3 mid = (leader->Object().Position() + follower->Object().Position()) * 0.5f;
  EXPECT_NEAR(p.x, mid.x, 1e-4f);
  EXPECT_NEAR(p.z, mid.z, 1e-4f);
  // The height comes from the rescuers' spin positions, not from their object positions as x and z
  // do.
  EXPECT_NEAR(p.y, (leader->GetSpinPos().y + follower->GetSpinPos().y) * 0.5f, 1e-4f);
  // Aimed at the stretcher's own height, so the expected direction is level.
  const Vec3 toLeader = glm::normalize(Vec3(2, p.y, 3) - p);
  EXPECT_GT(glm::dot(stretcher->Object().Forward(), toLeader), 0.9999f);
  EXPECT_NEAR(glm::distance(fruit->Position(), p), 0.0f, 1e-4f);

  stretcher->Restart();
  EXPECT_TRUE(stretcher->carriedObj.IsNone());
  stretcher->Dead();
  const Vec3 at = stretcher->Object().Position();
  leader->Object().SetPosition({-3, 5, 3});
  Frames(1);
  EXPECT_LT(stretcher->Object().Position().y, at.y);  // falling, no longer placed
  // The rescuers' midpoint is now at x = (-3 + 0) / 2 = -1.5, while the stretcher was last placed
  // at x = 1. A dead stretcher that was still being placed would land on -1.5.
  EXPECT_GT(std::abs(stretcher->Object().Position().x - (-1.5f)), 0.5f);
}

}  // namespace
}  // namespace ri
