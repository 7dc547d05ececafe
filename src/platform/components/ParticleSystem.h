#pragma once
// A particle emitter on a scene object, following its pose. It plays when
// shown and restarts when shown again; the rate can be changed at run time
// (0 stops new births).
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/Component.h"

namespace ri {

class GameObject;

class ParticleSystem : public Component {
 public:
  explicit ParticleSystem(const ParticleSettings& s = {}) : emitter(s) {}
  ParticleEmitter emitter;
  std::shared_ptr<Material> material;
  bool playOnShow = true;

  void Play() { emitter.Play(); }
  void Stop(bool clear = false) { emitter.Stop(clear); }
  void SetRate(float perSecond) { emitter.SetRate(perSecond); }

  std::string_view TypeName() const override { return "ParticleSystem"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
};

// Adds a ParticleSystem with `settings` to `o`, drawn with a new untinted
// particles material named `materialName` (the particles' own colours show).
ParticleSystem* AddParticleSystem(GameObject& o, const ParticleSettings& settings, std::string materialName);

}  // namespace ri
