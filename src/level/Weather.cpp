/*
 * Builds the rain and snow particle effects and switches between them. CreateEffects hangs both
 * under the weather object, inactive, and then applies the stored type. SetType may come before or
 * after that, since it remembers the choice and skips an effect that does not exist yet.
 */
#include "level/Weather.h"

#include "platform/components/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace ri {

void Weather::SetType(WeatherType type) {
  type_ = type;
  if (GameObject* r = rain.Get()) r->SetActive(type == WeatherType::rain);
  if (GameObject* s = snow.Get()) s->SetActive(type == WeatherType::snow);
}

namespace {
// Both effects fall over the same area: births fill a sphere of this radius
// (world units) centred 12 units above the weather object.
constexpr float kAreaRadius = 14;
}  // namespace

// At 16 units/s for 0.9 s a drop covers about 14 units, a little more than the 12 it starts above.
// 260 births a second keep about 234 alive, under the cap of 400.
ParticleSettings Weather::RainSettings() {
  return {.rate = 260,
          .lifetime = 0.9f, .lifetimeRandom = 0.3f,
          .speed = 16, .speedRandom = 0.2f,
          .size = 0.06f, .endSize = 0.06f,
          .color = {0.75f, 0.85f, 1.0f, 0.7f}, .endColor = {0.75f, 0.85f, 1.0f, 0.4f},
          .shapeRadius = kAreaRadius, .spreadAngle = 2,
          .maxParticles = 400, .seed = 11};
}

// Flakes cover about as much as the drops, 1.8 x 7 = 12.6 units, but slowly; some 60 x 7 = 420 are
// alive, hence the higher cap.
ParticleSettings Weather::SnowSettings() {
  return {.rate = 60,
          .lifetime = 7, .lifetimeRandom = 0.3f,
          .speed = 1.8f, .speedRandom = 0.4f,
          .size = 0.14f, .endSize = 0.1f,
          .color = {1, 1, 1, 0.95f}, .endColor = {1, 1, 1, 0.6f},
          .shapeRadius = kAreaRadius, .spreadAngle = 25, .randomRotation = true,
          .maxParticles = 500, .seed = 12};
}

void Weather::CreateEffects() {
  World& w = GetWorld();
  auto make = [&](const char* name, const ParticleSettings& s) {
    GameObject* o = w.CreateObject(name, &Object());
    o->SetLocalPosition({0, 12, 0});
    o->SetLocalEuler({90, 0, 0});  // emitter forward points straight down
    AddParticleSystem(*o, s, std::string(name) + "Drops");
    o->SetActive(false);
    return ObjRef(o);
  };
  if (!rain) rain = make("Rain", RainSettings());
  if (!snow) snow = make("Snow", SnowSettings());
  // Both effects were made inactive, so a type chosen earlier shows only once it is applied again
  // here.
  SetType(type_);
}

}  // namespace ri
