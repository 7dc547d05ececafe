#pragma once
// The level's weather: a rain effect and a snow effect (scene objects with a
// ParticleSystem each), at most one shown. Effects fall over the island from
// above it; they play when shown.
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/GameObject.h"

namespace ri {

enum class WeatherType : int { none = 0, rain = 1, snow = 2 };

class Weather : public Component {
 public:
  ObjRef rain;  // shown only for WeatherType::rain
  ObjRef snow;  // shown only for WeatherType::snow

  // Shows `rain` only for rain and `snow` only for snow.
  void SetType(WeatherType type);
  WeatherType Type() const { return type_; }

  // Creates the two effects as hidden children "Rain" and "Snow" (when not
  // set), 12 units above this object, falling straight down over an area of
  // radius 14.
  void CreateEffects();
  static ParticleSettings RainSettings();
  static ParticleSettings SnowSettings();

  std::string_view TypeName() const override { return "Weather"; }

 private:
  WeatherType type_ = WeatherType::none;
};

}  // namespace ri
