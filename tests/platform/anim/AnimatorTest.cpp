/*
 * Pins down when an animator's pose callback runs within a frame and what hiding an object does to
 * its animation state. Each test builds a world with one object, declares parameters, installs a
 * pose callback and steps whole frames. The callbacks capture the test's locals by reference, so
 * the results can be read once the frames are done.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(Animator, PoseRunsAfterFrameAndBeforeLateAndTriggersFireOnce) {
  World w;
  GameObject* o = w.CreateObject("model");
  auto* anim = o->AddComponent<Animator>();
  anim->DeclareFloat("Speed_f", 0);
  anim->DeclareTrigger("Fly");
  std::vector<std::string> order;
  int flights = 0;
  anim->SetPose([&](Animator& a, float) {
    order.push_back("pose");
    // The trigger is set once before the first frame. The first pose consumes it, so the second
    // pose finds nothing and the count stays at 1.
    if (a.ConsumeTrigger("Fly")) ++flights;
    a.Object().SetLocalPosition({0, a.GetFloat("Speed_f"), 0});
  });
  struct Driver : Component {
    std::vector<std::string>* order;
    Animator* anim;
    void OnFrame() override {
      order->push_back("frame");
      anim->SetFloat("Speed_f", 2);
    }
    void OnLateFrame() override { order->push_back("late"); }
  };
  auto* d = o->AddComponent<Driver>();
  d->order = &order;
  d->anim = anim;
  anim->SetTrigger("Fly");
  w.RunFrame(kDt);
  w.RunFrame(kDt);
  EXPECT_EQ(order, (std::vector<std::string>{"frame", "pose", "late", "frame", "pose", "late"}));
  EXPECT_EQ(flights, 1);
  EXPECT_FLOAT_EQ(o->LocalPosition().y, 2.0f);
}

TEST(Animator, ReshowRestartsFromDefaultsAndHiddenDoesNotAnimate) {
  World w;
  GameObject* o = w.CreateObject("heli");
  auto* anim = o->AddComponent<Animator>();
  anim->SetDefaultState("Idl");
  anim->DeclareBool("isWalking", false);
  int poses = 0;
  anim->SetPose([&](Animator&, float) { ++poses; });
  anim->Play("Helicopter_Fly");
  anim->SetBool("isWalking", true);
  w.RunFrame(kDt);
  EXPECT_EQ(poses, 1);
  EXPECT_GT(anim->StateTime(), 0.0f);
  o->SetActive(false);
  w.RunFrame(kDt);
  EXPECT_EQ(poses, 1);
  o->SetActive(true);
  // Read before another frame runs: showing the object must itself reset state, parameters and
  // time.
  EXPECT_EQ(anim->State(), "Idl");
  EXPECT_FALSE(anim->GetBool("isWalking"));
  EXPECT_FLOAT_EQ(anim->StateTime(), 0.0f);
}

}  // namespace
}  // namespace ri
