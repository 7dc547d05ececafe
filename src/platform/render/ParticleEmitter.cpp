#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/render/DrawList.h"

namespace ri {

namespace {
constexpr int kMaxPool = 100000;
// Random numbers one birth uses (position 3, direction 2, speed, lifetime, rotation).
constexpr int kDrawsPerBirth = 8;
}

ParticleEmitter::ParticleEmitter(const ParticleSettings& settings) {
  SetSettings(settings);
  rng_ = settings_.seed;
}

void ParticleEmitter::SetSettings(const ParticleSettings& s) {
  const int oldCap = settings_.maxParticles;
  const bool first = live_.capacity() == 0;
  settings_ = s;
  settings_.maxParticles = std::clamp(s.maxParticles, 1, kMaxPool);
  settings_.rate = std::max(s.rate, 0.0f);
  settings_.lifetime = std::max(s.lifetime, 1e-3f);
  settings_.lifetimeRandom = std::clamp(s.lifetimeRandom, 0.0f, 1.0f);
  settings_.speedRandom = std::clamp(s.speedRandom, 0.0f, 1.0f);
  settings_.spreadAngle = std::clamp(s.spreadAngle, 0.0f, 180.0f);
  settings_.shapeRadius = std::max(s.shapeRadius, 0.0f);
  settings_.duration = std::max(s.duration, 1e-3f);
  if (first || oldCap != settings_.maxParticles) {
    std::vector<Particle> pool;
    pool.reserve(size_t(settings_.maxParticles));
    for (const Particle& p : live_) {
      if (int(pool.size()) < settings_.maxParticles) pool.push_back(p);
    }
    live_ = std::move(pool);
  }
}

void ParticleEmitter::SetPose(const glm::vec3& position, const glm::quat& rotation) {
  position_ = position;
  rotation_ = rotation;
}

void ParticleEmitter::Play() {
  live_.clear();
  rng_ = settings_.seed;
  cycleTime_ = 0.0f;
  emitDebt_ = 0.0f;
  emitting_ = true;
  Emit(settings_.burst);
}

void ParticleEmitter::Stop(bool clear) {
  emitting_ = false;
  emitDebt_ = 0.0f;
  if (clear) live_.clear();
}

void ParticleEmitter::Clear() { live_.clear(); }

void ParticleEmitter::Emit(int n) {
  for (int i = 0; i < n; ++i) Spawn();
}

uint32_t ParticleEmitter::NextU32() {
  // PCG-style LCG step with an xorshift output: deterministic, no global state.
  rng_ = rng_ * 6364136223846793005ull + 1442695040888963407ull;
  uint64_t x = rng_;
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  return uint32_t(x);
}

float ParticleEmitter::Next01() { return float(NextU32() >> 8) * (1.0f / 16777216.0f); }

void ParticleEmitter::Spawn() {
  if (int(live_.size()) >= settings_.maxParticles) {
    // Still draw the numbers a birth would use, so a full pool does not
    // shift every later particle's randomness.
    for (int i = 0; i < kDrawsPerBirth; ++i) NextU32();
    return;
  }
  const ParticleSettings& s = settings_;
  // Birth position: uniform inside the sphere (rejection sampling with a
  // fixed number of draws to stay deterministic across settings).
  glm::vec3 offset(0.0f);
  {
    const float u = Next01(), v = Next01(), w = Next01();
    const float z = 2.0f * u - 1.0f, phi = 2.0f * kPi * v;
    const float r = s.shapeRadius * std::cbrt(w);
    const float rxy = std::sqrt(std::max(0.0f, 1.0f - z * z));
    offset = glm::vec3(rxy * std::cos(phi), rxy * std::sin(phi), z) * r;
  }
  // Direction: uniform over the spherical cap of the spread angle about +z.
  glm::vec3 dir;
  {
    const float cosMax = std::cos(s.spreadAngle * kDeg2Rad);
    const float cz = 1.0f - Next01() * (1.0f - cosMax);
    const float phi = 2.0f * kPi * Next01();
    const float sz = std::sqrt(std::max(0.0f, 1.0f - cz * cz));
    dir = rotation_ * glm::vec3(sz * std::cos(phi), sz * std::sin(phi), cz);
  }
  Particle p;
  p.position = position_ + offset;
  p.velocity = dir * (s.speed * (1.0f - s.speedRandom * Next01()));
  p.lifetime = s.lifetime * (1.0f - s.lifetimeRandom * Next01());
  const float rot = Next01() * 360.0f;
  p.rotation = s.randomRotation ? rot : 0.0f;
  live_.push_back(p);
}

void ParticleEmitter::Update(float dt) {
  if (!(dt > 0.0f)) return;
  // Age and move the living; remove the dead by swapping with the last.
  for (size_t i = 0; i < live_.size();) {
    Particle& p = live_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = live_.back();
      live_.pop_back();
      continue;
    }
    p.velocity += settings_.gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!emitting_) return;
  float emitTime = dt;
  if (!settings_.looping) {
    emitTime = std::min(dt, std::max(0.0f, settings_.duration - cycleTime_));
  }
  cycleTime_ += dt;
  if (settings_.looping) cycleTime_ = std::fmod(cycleTime_, settings_.duration);
  emitDebt_ += settings_.rate * emitTime;
  const int births = int(emitDebt_);
  emitDebt_ -= float(births);
  const size_t before = live_.size();
  Emit(births);
  // Spread this frame's births over the frame, so a high rate makes a
  // stream rather than clumps: the k-th newborn has lived (k + 0.5) / n of it.
  const size_t born = live_.size() - before;
  for (size_t k = 0; k < born; ++k) {
    Particle& p = live_[before + k];
    const float t = emitTime * (float(k) + 0.5f) / float(born);
    p.age = t;
    p.velocity += settings_.gravity * t;
    p.position += p.velocity * t;
  }
  if (!settings_.looping && cycleTime_ >= settings_.duration) emitting_ = false;
}

glm::vec4 ParticleEmitter::ColorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return glm::mix(settings_.color, settings_.endColor, t);
}

float ParticleEmitter::SizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return settings_.size + (settings_.endSize - settings_.size) * t;
}

void ParticleEmitter::AddToDrawList(DrawList& list, const Material& material) const {
  if (live_.empty()) return;
  list.BeginParticles(material);
  for (const Particle& p : live_) list.AddParticle(ParticleItem{p.position, SizeOf(p), ColorOf(p), p.rotation});
}

}  // namespace ri
