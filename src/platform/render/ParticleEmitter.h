#pragma once
// A simple particle system: particles are born at the emitter (inside a
// sphere of shapeRadius), fly out within a cone around the emitter's forward
// (+z of its rotation), fall with gravity, and fade from color to endColor
// and size to endSize over their lifetime. Simulation is in world space and
// deterministic: the same seed, settings and time steps give the same
// particles. The pool has fixed capacity (maxParticles); births past it are
// dropped. Update allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ri {

class DrawList;
class Material;

struct ParticleSettings {
  float rate = 10.0f;           // births per second while emitting, >= 0
  int burst = 0;                // births at once when Play() starts
  float duration = 5.0f;        // seconds of emission per cycle
  bool looping = true;          // repeat the cycle (else stop emitting after duration)
  float lifetime = 1.0f;        // seconds, > 0
  float lifetimeRandom = 0.0f;  // fraction in [0, 1]: lifetime varies by up to this much less
  float speed = 1.0f;           // world units / second
  float speedRandom = 0.0f;     // fraction in [0, 1]: speed varies by up to this much less
  float size = 0.2f;            // world units at birth
  float endSize = 0.2f;         // world units at death
  glm::vec4 color{1.0f};        // at birth (straight alpha)
  glm::vec4 endColor{1.0f};     // at death
  glm::vec3 gravity{0.0f};      // acceleration, world units / s^2
  float shapeRadius = 0.0f;     // birth positions fill a sphere of this radius
  float spreadAngle = 25.0f;    // degrees from forward: 0 a straight jet, 180 every direction
  bool randomRotation = false;  // random quad rotation per particle
  int maxParticles = 100;       // pool capacity, [1, 100000]
  uint32_t seed = 1;
};

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float rotation = 0.0f;
};

class ParticleEmitter {
 public:
  explicit ParticleEmitter(const ParticleSettings& settings = {});

  const ParticleSettings& Settings() const { return settings_; }
  // Replaces the settings; a changed capacity reallocates the pool (and
  // drops particles past the new capacity).
  void SetSettings(const ParticleSettings& s);
  void SetRate(float perSecond) { settings_.rate = perSecond < 0.0f ? 0.0f : perSecond; }

  // Where births happen; call each frame for a moving emitter.
  void SetPose(const glm::vec3& position, const glm::quat& rotation = glm::quat(1, 0, 0, 0));

  // Starts over: clears live particles, rewinds the random sequence to the
  // seed and the cycle to its start, then emits the burst.
  void Play();
  // Stops emitting; live particles finish their lives (or vanish with clear).
  void Stop(bool clear = false);
  void Clear();
  // Births n particles now (a manual burst).
  void Emit(int n);

  bool IsEmitting() const { return emitting_; }
  // Emitting or still showing particles.
  bool IsAlive() const { return emitting_ || !live_.empty(); }

  // Advances by dt seconds (negative treated as 0).
  void Update(float dt);

  std::span<const Particle> Particles() const { return live_; }
  int LiveCount() const { return int(live_.size()); }
  // Colour and size of a particle from its age.
  glm::vec4 ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  // Adds the live particles as camera-facing quads in one batch.
  void AddToDrawList(DrawList& list, const Material& material) const;

 private:
  uint32_t NextU32();
  float Next01();
  void Spawn();

  ParticleSettings settings_;
  std::vector<Particle> live_;  // capacity fixed to maxParticles
  glm::vec3 position_{0.0f};
  glm::quat rotation_{1, 0, 0, 0};
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float emitDebt_ = 0.0f;  // fractional births carried between updates
  uint64_t rng_ = 0;
};

}  // namespace ri
