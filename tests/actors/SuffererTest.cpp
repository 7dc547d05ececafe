/*
 * Checks how a sufferer chooses its skin, shows the one model that belongs to it, poses that
 * model's animator, reacts to a pick or a bite, and converts to and from its records. The first
 * test is a plain table over a static function; the others share a scene with one sufferer
 * standing at (2, 0, 3). Writing the skin field directly takes effect on the next frame, whereas
 * FromJson and SetJata are expected to show the new model at once.
 */
#include <gtest/gtest.h>

#include "ActorsTestSupport.h"
#include "actors/Sufferer.h"
#include "platform/anim/Animator.h"

namespace ri {
namespace {

using test::ActorScene;
using Skin = Sufferer::Skin;

// A known name wins over the theme: "beach" stays origin even on ice. Any other name, empty or
// not, leaves the choice to the theme, where ice and ice_snow give ice_man. Matching is
// case-sensitive, so "Mermaid" on beach falls through to origin.
TEST(SuffererSkin, ByNameAndTheme) {
  struct Case {
    const char* name;
    ThemeType theme;
    Skin skin;
  };
  const Case cases[] = {
      {"beach", ThemeType::ice_snow, Skin::origin}, {"beach", ThemeType::ice, Skin::origin},
      {"", ThemeType::ice, Skin::ice_man},          {"wolf", ThemeType::ice, Skin::ice_man},
      {"", ThemeType::ice_snow, Skin::ice_man},     {"", ThemeType::beach, Skin::origin},
      {"wolf", ThemeType::lava, Skin::origin},      {"ice", ThemeType::beach, Skin::ice_man},
      {"girl", ThemeType::ice_snow, Skin::girl},    {"penguin", ThemeType::beach, Skin::penguin},
      {"mermaid", ThemeType::ice, Skin::mermaid},   {"Mermaid", ThemeType::beach, Skin::origin},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Sufferer::SkinOfName(c.name, c.theme), c.skin) << '"' << c.name << "\" on theme " << int(c.theme);
}

struct SuffererScene : ActorScene {
  Sufferer* s = nullptr;
  void SetUp() override {
    ActorScene::SetUp();
    // The extra frame below lets the copy run once before a test reads it. A failed assertion here
    // keeps the test body from running with a null pointer.
    s = CopyOf<Sufferer>("suffer", {2, 0, 3});
    ASSERT_NE(s, nullptr);
    Frames(1);
  }
};

TEST_F(SuffererScene, EachSkinShowsOneModelAndOnlyTheFirstThreeAnimate) {
  for (int i = 0; i < Sufferer::kSkinCount; ++i) {
    s->skin = Skin(i);
    Frames(1);  // a changed skin shows on the next frame
    EXPECT_EQ(test::ShownAmong(s->Object(), Sufferer::kModelNames), 1) << i;
    EXPECT_TRUE(s->ModelOf(Skin(i))->ActiveSelf()) << i;
    EXPECT_EQ(s->anim.IsNone(), i >= 3) << i;
    if (Animator* a = s->anim.Get()) {
      // The same lying pose is expected on each animated model, so switching skins must not leave
      // a newly shown animator without these parameters.
      EXPECT_TRUE(a->GetBool("Death_b"));
      EXPECT_EQ(a->GetInt("DeathType_int"), 3);
      EXPECT_EQ(a->GetFloat("Head_Horizontal_f"), -0.8f);
      EXPECT_EQ(a->GetFloat("Head_Vertical_f"), -0.4f);
    }
  }
  s->OnPick();  // the mermaid has no animator: nothing to do, nothing breaks
}

TEST_F(SuffererScene, PickedItRaisesItsHead) {
  GameObject* head = s->beachMan->FindDescendant("head");
  ASSERT_NE(head, nullptr);
  // Lets the lying pose settle first, so that the rotation kept for comparison is a steady one.
  Frames(30);
  const Quat lying = head->LocalRotation();
  s->OnPick();
  // The parameter changes within OnPick itself; the bone needs the following frames to turn.
  EXPECT_EQ(s->anim->GetFloat("Head_Horizontal_f"), 0.0f);
  Frames(30);
  // The face turns upward off the ground: the head's forward gains height.
  EXPECT_GT(QuatAngle(lying, head->LocalRotation()), 30.0f);
  EXPECT_GT(head->TransformDirection({0, 0, 1}).y, 0.4f);
}

TEST_F(SuffererScene, BittenShowsBloodTowardTheBiterUntilRestart) {
  EXPECT_FALSE(s->blood->ActiveSelf());
  s->Bitten({2, 0, 10});
  EXPECT_TRUE(s->blood->ActiveSelf());
  // The biter stands at the same x and 7 units further along z, so the direction to it is +z.
  EXPECT_GT(s->blood->Forward().z, 0.99f);
  s->Restart();
  EXPECT_FALSE(s->blood->ActiveSelf());
}

TEST_F(SuffererScene, SavedOnTheGroundWithItsSkinAndReadBack) {
  s->Object().SetPositionAndRotation({2, 0.7f, 3}, AngleAxis(30, {0, 1, 0}));
  s->skin = Skin::girl;
  const JsonRecord saved = s->ToJson();
  const auto* j = std::get_if<SuffererJson>(&saved);
  ASSERT_NE(j, nullptr);
  // The height of 0.7 is dropped on saving: the record holds y = 0.
  EXPECT_EQ(j->pos.ToVec3(), Vec3(2, 0, 3));
  EXPECT_NEAR(j->eulY, 30.0f, 1e-3f);
  EXPECT_EQ(j->skin, 2);

  SuffererJson in;
  in.pos = Vector3Ser(Vec3(-1, 0, 4));
  in.eulY = 90;
  in.skin = 9;  // no such skin: the last one
  s->FromJson(in);
  EXPECT_EQ(s->skin, Skin::mermaid);
  EXPECT_TRUE(s->mermaid->ActiveSelf());
  EXPECT_NEAR(glm::distance(s->Object().Position(), Vec3(-1, 0, 4)), 0.0f, 1e-5f);
  s->FromJson(HeliJson{});  // another record kind is ignored
  EXPECT_EQ(s->skin, Skin::mermaid);
}

TEST_F(SuffererScene, PlacedFromAPictureRecord) {
  EntityJata j;
  j.skinName = "penguin";
  j.rotation = 90;
  j.scale = 1.5f;
  s->SetJata({4, 0, -2}, j);
  EXPECT_EQ(s->skin, Skin::penguin);
  EXPECT_TRUE(s->penguin->ActiveSelf());
  EXPECT_EQ(s->Object().LocalScale(), Vec3(1.5f));
  // A quarter turn about the vertical axis takes forward from +z to +x.
  EXPECT_GT(s->Object().Forward().x, 0.999f);
}

}  // namespace
}  // namespace ri
