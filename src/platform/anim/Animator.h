#pragma once
// Animator: named parameters (bool, int, float, trigger) and a named state
// that drive a procedural pose of a model. The pose itself is code: a
// `PoseFunction` set by whoever builds the model reads the parameters and the
// state time and places the model's parts. Evaluated once per frame in the
// animation phase, after sequences and before late updates, so late updates
// can override bones.
//
// Re-showing the object restarts the animator from its default state, with
// parameters reset to their defaults (triggers cleared).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/components/ComponentList.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"

namespace ri {

class Animator;

class Animator : public Component {
 public:
  enum class ParamType { boolean, integer, real, trigger };
  // Called every animation pass: `dt` is this frame's animation time (game
  // time scaled by `speed`).
  using PoseFunction = std::function<void(Animator&, float dt)>;

  // Parameters are declared with their defaults; setting an undeclared one
  // declares it on the fly (the type of the first use holds).
  void DeclareBool(std::string_view name, bool def = false);
  void DeclareInt(std::string_view name, int def = 0);
  void DeclareFloat(std::string_view name, float def = 0);
  void DeclareTrigger(std::string_view name);

  void SetBool(std::string_view name, bool v);
  void SetInt(std::string_view name, int v);
  void SetFloat(std::string_view name, float v);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInt(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  // True once per SetTrigger: the pose function consumes it.
  bool ConsumeTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }

  // Named states: Play jumps to a state and restarts its time.
  void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
  void Play(std::string_view state);
  const std::string& State() const { return state_; }
  float StateTime() const { return stateTime_; }
  // Playback speed, >= 0 (0 freezes the pose).
  float speed = 1;

  void SetPose(PoseFunction f) { pose_ = std::move(f); }
  // Back to the default state and parameter defaults.
  void Restart();
  // One animation pass; called by the animation system.
  void Evaluate(float dt);

  std::string_view TypeName() const override { return "Animator"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    std::string name;
    ParamType type;
    float value = 0;
    float def = 0;
  };
  Param* Find(std::string_view name);
  const Param* Find(std::string_view name) const;
  Param& Get(std::string_view name, ParamType type);

  std::vector<Param> params_;
  std::string defaultState_ = "Idle";
  std::string state_ = "Idle";
  float stateTime_ = 0;
  PoseFunction pose_;
};

// The animation pass over every shown, enabled animator.
class AnimationSystem : public WorldSystem {
 public:
  void OnAnimate(World& w) override;
  void Add(Animator* a) { animators_.Add(a); }
  void Remove(Animator* a) { animators_.Remove(a); }
  size_t Count() const { return animators_.Count(); }
  // The system of this world, created on first use.
  static AnimationSystem& Of(World& w);

 private:
  ComponentList<Animator> animators_;
};

}  // namespace ri
