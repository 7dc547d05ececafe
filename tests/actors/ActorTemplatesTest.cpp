#include <gtest/gtest.h>

#include "ActorsTestSupport.h"
#include "hazards/Hazard.h"
#include "platform/components/Collider.h"

namespace ri {
namespace {

using test::ActorScene;

TEST_F(ActorScene, TemplatesCarryTheirTagsCollidersAndHazardKinds) {
  struct Case {
    const char* templateName;
    const char* tag;
    bool trigger;
    GimicType hazard;  // none: no hazard component
  };
  for (const Case& c : {Case{"rescuer", "Rescuer", false, GimicType::none},
                        Case{"suffer", "Sufferer", false, GimicType::none},
                        Case{"stretcher", "Untagged", false, GimicType::none},
                        Case{"cave", "Cave", true, GimicType::cave}, Case{"raft", "Raft", true, GimicType::raft}}) {
    SCOPED_TRACE(c.templateName);
    GameObject* o = Copy(c.templateName);
    EXPECT_EQ(o->Tag(), c.tag);
    const Collider* coll = o->GetComponent<Collider>();
    ASSERT_NE(coll, nullptr);
    EXPECT_EQ(coll->IsTrigger(), c.trigger);
    const Hazard* h = o->GetComponent<Hazard>();
    EXPECT_EQ(h ? h->Type() : GimicType::none, c.hazard);
  }
}

TEST_F(ActorScene, RaftHasItsAnchorsSeatsAndGoalPoint) {
  const GameObject* raft = Copy("raft");
  for (const char* name : {"forward", "back", "seat0", "seat1", "currGoalPos"})
    EXPECT_NE(raft->FindChild(name), nullptr) << name;
  EXPECT_EQ(raft->FindChild("forward")->LocalPosition(), Vec3(0, 0, 1));
  EXPECT_EQ(raft->FindChild("seat1")->LocalPosition(), Vec3(0, 0.1f, -0.6f));
}

}  // namespace
}  // namespace ri
