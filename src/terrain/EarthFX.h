#pragma once
// The dust under the painting finger: a particle effect whose emission rate
// painting sets each frame (20 particles per second while cells change, 0
// otherwise) and which it places at the finger.
#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace ri {

class ParticleSystem;
class GameObject;
class World;

class EarthFX : public Component {
 public:
  // Particles per second.
  void rateOverTime(float perSecond);
  float RateOverTime() const;
  // The theme's dust material.
  void SetMaterial(std::shared_ptr<Material> mat);

  ParticleSystem* beachFX() const { return beachFX_; }

  // Makes the dust object "EarthFX" under `parent` (rate 0): a particle
  // effect of small dust puffs in the road colour.
  static EarthFX* Create(World& w, GameObject* parent);

  std::string_view TypeName() const override { return "EarthFX"; }

 protected:
  void OnCreate() override;

 private:
  ParticleSystem* beachFX_ = nullptr;
};

}  // namespace ri
