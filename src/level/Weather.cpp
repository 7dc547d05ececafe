#include "level/Weather.h"

#include "platform/components/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace ri {

void Weather::SetType(WeatherType type) {
  type_ = type;
  if (GameObject* r = rain.Get()) r->SetActive(type == WeatherType::rain);
  if (GameObject* s = snow.Get()) s->SetActive(type == WeatherType::snow);
}

ParticleSettings Weather::RainSettings() {
  ParticleSettings s;
  s.rate = 260;
  s.lifetime = 0.9f;
  s.lifetimeRandom = 0.3f;
  s.speed = 16;
  s.speedRandom = 0.2f;
  s.size = 0.06f;
  s.endSize = 0.06f;
  s.color = {0.75f, 0.85f, 1.0f, 0.7f};
  s.endColor = {0.75f, 0.85f, 1.0f, 0.4f};
  s.shapeRadius = 14;
  s.spreadAngle = 2;
  s.maxParticles = 400;
  s.seed = 11;
  return s;
}

ParticleSettings Weather::SnowSettings() {
  ParticleSettings s;
  s.rate = 60;
  s.lifetime = 7;
  s.lifetimeRandom = 0.3f;
  s.speed = 1.8f;
  s.speedRandom = 0.4f;
  s.size = 0.14f;
  s.endSize = 0.1f;
  s.color = {1, 1, 1, 0.95f};
  s.endColor = {1, 1, 1, 0.6f};
  s.shapeRadius = 14;
  s.spreadAngle = 25;
  s.randomRotation = true;
  s.maxParticles = 500;
  s.seed = 12;
  return s;
}

void Weather::CreateEffects() {
  World& w = GetWorld();
  auto make = [&](const char* name, const ParticleSettings& s, glm::vec4 tint) {
    GameObject* o = w.CreateObject(name, &Object());
    o->SetLocalPosition({0, 12, 0});
    o->SetLocalEuler({90, 0, 0});  // emitter forward points straight down
    auto* ps = o->AddComponent<ParticleSystem>(s);
    ps->material = std::make_shared<Material>(std::string(name) + "Drops", ShaderKind::particles, tint);
    o->SetActive(false);
    return ObjRef(o);
  };
  if (!rain) rain = make("Rain", RainSettings(), glm::vec4(1));
  if (!snow) snow = make("Snow", SnowSettings(), glm::vec4(1));
  SetType(type_);
}

}  // namespace ri
