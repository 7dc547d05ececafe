/*
 * Checks the built-in actor templates as copied into a scene, then the readers of the rescuer and
 * helicopter looks. The template tests use the shared actor scene, whose set-up registers the
 * templates before a copy can be made. The look tests need no world: they feed small JSON values
 * to the readers and capture the log, since bad data must be both reported and replaced by
 * defaults.
 */
#include <gtest/gtest.h>

#include "ActorsTestSupport.h"
#include "actors/ActorModels.h"
#include "actors/RescuerModel.h"
#include "platform/core/Log.h"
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
  // A template without a Hazard component counts as `none` below, so one table covers both kinds.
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
  // Offsets are local to the raft, so they hold wherever the copy is placed.
  EXPECT_EQ(raft->FindChild("forward")->LocalPosition(), Vec3(0, 0, 1));
  EXPECT_EQ(raft->FindChild("seat1")->LocalPosition(), Vec3(0, 0.1f, -0.6f));
}

}  // namespace
}  // namespace ri

namespace ri {
namespace {

TEST(SkinLooks, BadDataIsReportedAndKeepsTheDefaults) {
  log::Capture capture;
  const auto looks = ReadRescuerLooks(Json{{"skinLooks", 5}});
  EXPECT_TRUE(capture.HasError("skinLooks"));
  for (const RescuerLook& l : looks) EXPECT_EQ(l.colors, looks[0].colors);

  capture.Clear();
  // One record mixes a good colour with an unknown hat: green 20 reads as 20/255, while the hat
  // stays a helmet. The looks after it keep their defaults.
  Json one = Json::array({Json{{"uniform", {10, 20, 30}}, {"hat", "crown"}}});
  const auto partial = ReadRescuerLooks(Json{{"skinLooks", one}});
  EXPECT_TRUE(capture.HasError("has 1 entries"));
  EXPECT_TRUE(capture.HasError("no known hat"));
  EXPECT_EQ(partial[0].hat, RescuerHat::helmet);
  EXPECT_NEAR(partial[0].colors[size_t(RescuerPaint::uniform)].g, 20.0f / 255.0f, 1e-6f);
  EXPECT_EQ(partial[1].colors, looks[0].colors);

  // Cleared so that the checks below can't be met by an earlier report.
  capture.Clear();
  const auto heli = ReadHelicopterLooks(Json{{"skinLooks", Json::array({Json{{"blades", 40}}})}});
  EXPECT_EQ(heli[0].blades, 5);
  EXPECT_TRUE(capture.HasError("expected 18"));
}

}  // namespace
}  // namespace ri
