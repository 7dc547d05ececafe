/*
 * Builds the dust object and passes rate and material changes on to a particle system that is
 * looked up once, when the component is created. Without a particle system the setters do nothing
 * and the rate reads as 0.
 */
#include "terrain/EarthFX.h"

#include "platform/components/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace ri {

void EarthFX::OnCreate() { beachFX_ = Object().GetComponentInChildren<ParticleSystem>(true); }

void EarthFX::rateOverTime(float perSecond) {
  if (beachFX_) beachFX_->SetRate(perSecond);
}

float EarthFX::RateOverTime() const { return beachFX_ ? beachFX_->emitter.Settings().rate : 0.0f; }

void EarthFX::SetMaterial(std::shared_ptr<Material> mat) {
  if (beachFX_) beachFX_->material = std::move(mat);
}

EarthFX* EarthFX::Create(World& w, GameObject* parent) {
  w.BeginBatch();
  GameObject* o = w.CreateObject("EarthFX", parent);
  // Puffs thrown up and out around the finger, falling back and fading.
  const ParticleSettings s{.rate = 0.0f,
                           .lifetime = 0.6f, .lifetimeRandom = 0.4f,
                           .speed = 1.6f, .speedRandom = 0.5f,
                           .size = 0.35f, .endSize = 0.6f,
                           .color = {0.93f, 0.78f, 0.52f, 0.9f}, .endColor = {0.93f, 0.78f, 0.52f, 0.0f},
                           .gravity = {0.0f, -4.0f, 0.0f},
                           .shapeRadius = 0.3f, .spreadAngle = 60.0f,
                           .maxParticles = 64};
  // Added before the EarthFX component below, because OnCreate searches for a particle system and
  // keeps the pointer; the setters use that pointer and do not search again.
  AddParticleSystem(*o, s, "Dust");
  // The emitter's forward (+z) turned to point up.
  o->SetLocalEuler({-90.0f, 0.0f, 0.0f});
  auto* fx = o->AddComponent<EarthFX>();
  w.EndBatch();
  return fx;
}

}  // namespace ri
