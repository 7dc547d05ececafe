/*
 * Steps particle emitters through simulated time and checks how many particles live, where they go
 * and how they look. An emitter gets settings and a pose, starts with Play, advances through
 * Update and finally writes its particles to a draw list. Time comes solely from the step passed
 * to Update, so results repeat exactly for a given seed.
 */
#include "platform/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include "platform/core/MathUtil.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"

namespace ri {
namespace {

// The random spreads are non-zero so that the seed has a visible effect. At 30 a second, 40 frames
// give about 20 births, well under the pool of 50.
ParticleSettings Smoke() {
  ParticleSettings s;
  s.rate = 30;
  s.lifetime = 1.0f;
  s.lifetimeRandom = 0.3f;
  s.speed = 2.0f;
  s.speedRandom = 0.5f;
  s.shapeRadius = 0.5f;
  s.spreadAngle = 30;
  s.gravity = {0, -1, 0};
  s.maxParticles = 50;
  s.seed = 1234;
  return s;
}

// Fixed steps of 1/60 second, so 60 frames make one second.
void Simulate(ParticleEmitter& e, int frames) {
  for (int i = 0; i < frames; ++i) e.Update(1.0f / 60.0f);
}

TEST(ParticleEmitterTest, SameSeedSameParticlesAndPlayRestarts) {
  ParticleEmitter a(Smoke()), b(Smoke());
  a.SetPose({1, 2, 3}, EulerToQuat({-90, 0, 0}));  // forward points up
  b.SetPose({1, 2, 3}, EulerToQuat({-90, 0, 0}));
  a.Play();
  b.Play();
  Simulate(a, 40);
  Simulate(b, 40);
  ASSERT_EQ(a.LiveCount(), b.LiveCount());
  ASSERT_GT(a.LiveCount(), 0);
  // Exact float comparison is fine here, because both emitters run the same arithmetic on the same
  // inputs.
  for (int i = 0; i < a.LiveCount(); ++i) EXPECT_EQ(a.Particles()[size_t(i)].position, b.Particles()[size_t(i)].position);

  const glm::vec3 first = a.Particles()[0].position;
  a.Play();  // shown again: starts over from the seed
  EXPECT_EQ(a.LiveCount(), 0);
  Simulate(a, 40);
  EXPECT_EQ(a.Particles()[0].position, first);

  ParticleSettings other = Smoke();
  other.seed = 99;
  ParticleEmitter c(other);
  c.SetPose({1, 2, 3}, EulerToQuat({-90, 0, 0}));
  c.Play();
  Simulate(c, 40);
  EXPECT_NE(c.Particles()[0].position, first);
}

TEST(ParticleEmitterTest, RateLifetimeAndDirection) {
  ParticleSettings s;
  s.rate = 20;
  s.lifetime = 0.5f;
  s.speed = 1;
  s.spreadAngle = 0;
  s.maxParticles = 100;
  ParticleEmitter e(s);
  e.SetPose({0, 0, 0}, EulerToQuat({-90, 0, 0}));  // straight up
  e.Play();
  Simulate(e, 60);  // one second: 20 born, only those of the last half second alive
  // 20 per second times 0.5 seconds of life is 10; the tolerance of 1 allows for a birth or death
  // falling on a frame boundary.
  EXPECT_NEAR(e.LiveCount(), 10, 1);
  for (const Particle& p : e.Particles()) {
    EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
    EXPECT_GT(p.position.y, 0.0f);
    EXPECT_LE(p.age, 0.5f);
  }
  // Rate 0 stops births while the emitter stays switched on. One second outlasts the 0.5 second
  // lifetime, so the count falls to 0.
  e.SetRate(0);  // dust off
  Simulate(e, 60);
  EXPECT_EQ(e.LiveCount(), 0);
  EXPECT_TRUE(e.IsEmitting());
}

TEST(ParticleEmitterTest, PoolIsBoundedAndBurstsAndStop) {
  ParticleSettings s;
  s.rate = 0;
  s.burst = 500;
  s.lifetime = 10;
  s.maxParticles = 64;
  ParticleEmitter e(s);
  e.Play();
  // The burst happens inside Play, before any Update, and 500 is cut to the pool size of 64.
  EXPECT_EQ(e.LiveCount(), 64);
  e.Stop();
  EXPECT_FALSE(e.IsEmitting());
  EXPECT_TRUE(e.IsAlive());
  // Plain Stop lets living particles finish; passing true removes them at once.
  e.Stop(true);
  EXPECT_FALSE(e.IsAlive());
}

TEST(ParticleEmitterTest, NonLoopingStopsAfterItsDuration) {
  ParticleSettings s;
  s.rate = 60;
  s.duration = 0.5f;
  s.looping = false;
  s.lifetime = 5;
  s.maxParticles = 1000;
  ParticleEmitter e(s);
  e.Play();
  Simulate(e, 120);
  EXPECT_FALSE(e.IsEmitting());
  // 60 per second for 0.5 seconds gives 30. Only 2 seconds pass against a lifetime of 5, so none
  // has died.
  EXPECT_NEAR(e.LiveCount(), 30, 1);
}

TEST(ParticleEmitterTest, ColourAndSizeOverLifeGoToTheDrawList) {
  ParticleSettings s;
  s.rate = 0;
  s.burst = 3;
  s.lifetime = 1;
  s.size = 1;
  s.endSize = 0;
  s.color = {1, 1, 1, 1};
  s.endColor = {1, 1, 1, 0};
  ParticleEmitter e(s);
  e.Play();
  // Half of the one-second life, so size (1 to 0) and alpha (1 to 0) should both be 0.5.
  e.Update(0.5f);
  Material mat("fx", ShaderKind::particles);
  DrawList list;
  e.AddToDrawList(list, mat);
  ASSERT_EQ(list.ParticleBatches().size(), 1u);
  EXPECT_EQ(list.ParticleBatches()[0].count, 3u);
  // The batch holds a pointer to the material, not a copy, so the material must outlive the list's
  // use of it.
  EXPECT_EQ(list.ParticleBatches()[0].material, &mat);
  EXPECT_NEAR(list.Particles()[0].size, 0.5f, 1e-5f);
  EXPECT_NEAR(list.Particles()[0].color.a, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace ri
