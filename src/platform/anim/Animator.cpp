/*
 * Holds named parameters, a current state with its running time, and a pose function that turns
 * them into movement. Enabling an animator resets it and registers it with the world's
 * AnimationSystem, which evaluates the active ones with the frame time. Parameter values of all
 * types are stored as floats, and a setter creates a parameter that does not exist yet.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace ri {

Animator::Param* Animator::Find(std::string_view name) {
  for (auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Param* Animator::Find(std::string_view name) const {
  for (const auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

Animator::Param& Animator::Get(std::string_view name, ParamType type) {
  if (Param* p = Find(name)) {
    // A type mismatch is only logged: the parameter keeps its first type and the caller still gets
    // it.
    if (p->type != type) log::DebugF("Animator parameter '{}' used with another type", name);
    return *p;
  }
  // Created with default 0, so a value set without a declaration falls back to 0 on Restart.
  params_.push_back({std::string(name), type, 0, 0});
  return params_.back();
}

void Animator::DeclareBool(std::string_view name, bool def) {
  Param& p = Get(name, ParamType::boolean);
  p.def = p.value = def ? 1.0f : 0.0f;
}
void Animator::DeclareInt(std::string_view name, int def) {
  Param& p = Get(name, ParamType::integer);
  // A float holds whole numbers exactly up to 16,777,216; larger ones may be rounded.
  p.def = p.value = float(def);
}
void Animator::DeclareFloat(std::string_view name, float def) {
  Param& p = Get(name, ParamType::real);
  p.def = p.value = def;
}
void Animator::DeclareTrigger(std::string_view name) { Get(name, ParamType::trigger).value = 0; }

void Animator::SetBool(std::string_view name, bool v) { Get(name, ParamType::boolean).value = v ? 1.0f : 0.0f; }
void Animator::SetInt(std::string_view name, int v) { Get(name, ParamType::integer).value = float(v); }
void Animator::SetFloat(std::string_view name, float v) { Get(name, ParamType::real).value = v; }
// Stays raised until consumed, reset or restarted; setting it twice before that counts once.
void Animator::SetTrigger(std::string_view name) { Get(name, ParamType::trigger).value = 1; }
void Animator::ResetTrigger(std::string_view name) { Get(name, ParamType::trigger).value = 0; }

bool Animator::GetBool(std::string_view name) const {
  // Reading an unknown name gives false and, unlike setting, creates nothing.
  const Param* p = Find(name);
  return p && p->value != 0;
}
int Animator::GetInt(std::string_view name) const {
  const Param* p = Find(name);
  return p ? int(p->value) : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const Param* p = Find(name);
  return p ? p->value : 0.0f;
}

bool Animator::ConsumeTrigger(std::string_view name) {
  Param* p = Find(name);
  // The type test keeps a boolean that is true from being consumed as a trigger.
  if (!p || p->type != ParamType::trigger || p->value == 0) return false;
  p->value = 0;
  return true;
}

void Animator::Play(std::string_view state) {
  state_ = std::string(state);
  // Playing the current state again also rewinds it.
  stateTime_ = 0;
}

void Animator::Restart() {
  for (auto& p : params_) p.value = p.type == ParamType::trigger ? 0.0f : p.def;
  state_ = defaultState_;
  stateTime_ = 0;
}

void Animator::Evaluate(float dt) {
  // A negative speed counts as 0, which freezes the time but still calls the pose function. A dt
  // of 0.02 at speed 1.5 gives 0.03.
  const float adt = dt * std::max(0.0f, speed);
  stateTime_ += adt;
  if (pose_) pose_(*this, adt);
}

void Animator::OnEnable() {
  // Disabling and enabling again therefore loses the state and all set values.
  Restart();
  AnimationSystem::Of(GetWorld()).Add(this);
}

void Animator::OnDisable() { AnimationSystem::Of(GetWorld()).Remove(this); }

// ---- system ----

void AnimationSystem::OnAnimate(World& w) {
  const float dt = w.GetClock().dt;
  animators_.ForEach([dt](Animator& a) {
    if (a.IsActiveAndEnabled()) a.Evaluate(dt);
  });
}

AnimationSystem& AnimationSystem::Of(World& w) { return w.System<AnimationSystem>(); }

}  // namespace ri
