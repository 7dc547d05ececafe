#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;  // below the 50 Hz step: a step most frames

using Journal = std::vector<std::string>;

struct Named : Component {
  Named(Journal* j, std::string n) : journal(j), name(std::move(n)) {}
  Journal* journal;
  std::string name;
  void Log(const char* e) { journal->push_back(name + ":" + e); }
};
// Overrides in each access level the world cannot name, and one inherited.
struct FrameOnly : Named {
  using Named::Named;
  void OnFrame() override { Log("frame"); }
};
struct LateOnly : Named {
  using Named::Named;

 protected:
  void OnLateFrame() override { Log("late"); }
};
struct StepOnly : Named {
  using Named::Named;

 private:
  void OnPhysicsStep(float) override { Log("step"); }
};
struct FirstOnly : Named {
  using Named::Named;
  void OnFirstFrame() override { Log("first"); }
};
struct InheritsFrame : FrameOnly {
  using FrameOnly::FrameOnly;
  void OnCreate() override { Log("create"); }
};
struct Idle : Named {
  using Named::Named;
  void OnCreate() override { Log("create"); }
};

using H = Component::Hook;
static_assert(Component::HooksOf<Idle>() == 0);
static_assert(Component::HooksOf<FrameOnly>() == H::kFrameHook);
static_assert(Component::HooksOf<LateOnly>() == H::kLateFrameHook);
static_assert(Component::HooksOf<StepOnly>() == H::kPhysicsStepHook);
static_assert(Component::HooksOf<FirstOnly>() == H::kFirstFrameHook);
static_assert(Component::HooksOf<InheritsFrame>() == H::kFrameHook);

Journal Frame(World& w, Journal& j) {
  j.clear();
  w.RunFrame(kDt);
  Journal out;
  for (const std::string& e : j)
    if (!e.ends_with(":create")) out.push_back(e);
  return out;
}

TEST(FrameHooks, EachPhaseCallsItsComponentsInCreationOrder) {
  Journal j;
  World w;
  // Idle components between the others, as terrain blocks sit among actors.
  w.CreateObject("i0")->AddComponent<Idle>(&j, "i0");
  w.CreateObject("late")->AddComponent<LateOnly>(&j, "late");
  w.CreateObject("i1")->AddComponent<Idle>(&j, "i1");
  w.CreateObject("step")->AddComponent<StepOnly>(&j, "step");
  w.CreateObject("inh")->AddComponent<InheritsFrame>(&j, "inh");
  w.CreateObject("first")->AddComponent<FirstOnly>(&j, "first");
  w.CreateObject("frame")->AddComponent<FrameOnly>(&j, "frame");
  w.GetClock().fixedAccumulator = 0.02;  // one step in the first frame
  // A component with late work but no first-frame callback still starts in
  // its first frame, so it gets OnLateFrame from then on.
  EXPECT_EQ(Frame(w, j), (Journal{"step:step", "first:first", "inh:frame", "frame:frame", "late:late"}));
  w.GetClock().fixedAccumulator = 0.02;
  EXPECT_EQ(Frame(w, j), (Journal{"step:step", "inh:frame", "frame:frame", "late:late"}));
}

TEST(FrameHooks, HiddenOrDisabledComponentsWaitTheirTurnToStart) {
  Journal j;
  World w;
  GameObject* hidden = w.CreateObject("h");
  hidden->SetActive(false);
  hidden->AddComponent<FirstOnly>(&j, "h");
  auto* off = w.CreateObject("o")->AddComponent<LateOnly>(&j, "o");
  off->SetEnabled(false);
  auto* toggler = w.CreateObject("t")->AddComponent<FrameOnly>(&j, "t");
  EXPECT_EQ(Frame(w, j), (Journal{"t:frame"}));
  EXPECT_EQ(Frame(w, j), (Journal{"t:frame"}));
  hidden->SetActive(true);
  off->SetEnabled(true);
  EXPECT_EQ(Frame(w, j), (Journal{"h:first", "t:frame", "o:late"}));
  // Disabled during the frame, before its turn: skipped that very frame.
  toggler->SetEnabled(false);
  EXPECT_EQ(Frame(w, j), (Journal{"o:late"}));
}

TEST(FrameHooks, ComponentsAddedWhileStartingStartNextFrame) {
  // The start of one component adds another; one behind it waits hidden.
  // Neither may be lost from the list of components still to start.
  struct Spawner : Named {
    using Named::Named;
    void OnFirstFrame() override {
      Log("first");
      Object().AddComponent<FrameOnly>(journal, name + "+");
    }
  };
  Journal j;
  World w;
  w.CreateObject("s")->AddComponent<Spawner>(&j, "s");
  GameObject* hidden = w.CreateObject("h");
  hidden->SetActive(false);
  hidden->AddComponent<FirstOnly>(&j, "h");
  EXPECT_EQ(Frame(w, j), (Journal{"s:first"}));
  EXPECT_EQ(Frame(w, j), (Journal{"s+:frame"}));
  hidden->SetActive(true);
  EXPECT_EQ(Frame(w, j), (Journal{"h:first", "s+:frame"}));
  EXPECT_EQ(Frame(w, j), (Journal{"s+:frame"}));
}

}  // namespace
}  // namespace ri
