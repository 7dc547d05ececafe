/*
 * Checks the shape of the attack range marker, the easing of a displaced part and the knock-back
 * of a body, each in a small world of its own. The marker tests read the mesh straight after the
 * component is added or reshaped, with no frame run. The other two step the world at 60 frames a
 * second, because their results come from motion over time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "hazards/AnimRotateFix.h"
#include "hazards/AttackRange.h"
#include "hazards/Hazard.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

TEST(AttackRange, StartsAsA120DegreeSectorOfRadiusOne) {
  World w;
  auto* r = w.CreateObject("range")->AddComponent<AttackRange>();
  const auto& p = r->mesh->Positions();
  ASSERT_EQ(p.size(), 24u);
  EXPECT_EQ(r->mesh->Indices().size(), 3u * 22u);
  // Symmetric about forward, spanning 22/24 of the angle, all on the rim.
  const float first = std::atan2(p[1].x, p[1].z), last = std::atan2(p[23].x, p[23].z);
  // The 23 rim points leave 22 gaps of 120 / 24 = 5 degrees, so first to last spans 110 degrees.
  EXPECT_NEAR(glm::degrees(last - first), 120.0f * 22.0f / 24.0f, 1e-3f);
  EXPECT_NEAR(first, -last, 1e-5f);
  for (size_t k = 1; k < p.size(); ++k) EXPECT_NEAR(std::hypot(p[k].x, p[k].z), 1.0f, 1e-5f);
  EXPECT_EQ(r->renderer->GetMaterial(), r->normalMat.get());
}

TEST(AttackRange, ALineRepeatsItsTextureEvery08Units) {
  World w;
  auto* r = w.CreateObject("range")->AddComponent<AttackRange>();
  struct Case {
    float len, repeats;
  };
  for (const Case c : {Case{0.8f, 1.0f}, Case{4.0f, 5.0f}}) {
    r->SetAsLine(c.len);
    const auto& uv = r->mesh->Uvs();
    ASSERT_EQ(uv.size(), 4u);
    EXPECT_FLOAT_EQ(uv[3].x - uv[0].x, c.repeats);
    EXPECT_FLOAT_EQ(r->mesh->Positions()[3].z, c.len);
    EXPECT_EQ(r->mesh->Indices().size(), 6u);  // the sector's triangles are gone
    EXPECT_EQ(r->renderer->GetMaterial(), r->lineMat.get());
  }
  // Turning a line back into a sector must rebuild the full vertex list, not reuse the four
  // corners.
  r->SetRange(60, 3);
  EXPECT_EQ(r->mesh->Positions().size(), 24u);
}

TEST(AnimRotateFix, EasesAPartBackToRest) {
  World w;
  GameObject* o = w.CreateObject("part");
  o->AddComponent<AnimRotateFix>();
  o->SetLocalPosition({1, 0, 0});
  o->SetLocalEuler({0, 90, 0});
  for (int i = 0; i < 600; ++i) w.RunFrame(1.0f / 60.0f);
  EXPECT_NEAR(o->LocalPosition().x, 0.0f, 1e-3f);
  // A quaternion and its negative are the same rotation, so w near -1 is also rest.
  EXPECT_NEAR(std::abs(o->LocalRotation().w), 1.0f, 1e-3f);
}

TEST(KnockBack, FromTheVictimsOwnPointThereIsNoPush) {
  World w;
  GameObject* o = w.CreateObject("victim");
  auto* body = o->AddComponent<Rigidbody>();
  w.RunFrame(1.0f / 60.0f);
  // Both points coincide, so the direction between them has no length; normalising it unguarded
  // would give NaN.
  ApplyKnockBack(body, {1, 0, 0}, {1, 0, 0}, kBlowPush);
  w.RunFrame(1.0f / 60.0f);
  const Vec3 v = body->Velocity();
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  EXPECT_LT(v.y, 0.5f);  // only gravity, no push up
}

}  // namespace
}  // namespace ri
