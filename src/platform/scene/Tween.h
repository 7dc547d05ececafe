#pragma once
// Tweens: a value driven from a start to an end over a duration along an
// easing curve, in scaled game time unless marked unscaled. Kill stops a tween
// without completing it; Complete jumps to the end value and fires its
// completion. Either way waiting sequences are released. A tween with a target
// object is killed when that object is destroyed. Tweens without a named ease
// use outQuad.
#include <functional>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/SlotTable.h"

namespace ri {

class GameObject;

enum class Ease {
  linear,
  inSine, outSine, inOutSine,
  inQuad, outQuad, inOutQuad,
  inCubic, outCubic, inOutCubic,
  inQuart, outQuart, inOutQuart,
  inQuint, outQuint, inOutQuint,
  inExpo, outExpo, inOutExpo,
  inCirc, outCirc, inOutCirc,
  inBack, outBack, inOutBack,
  inElastic, outElastic, inOutElastic,
  inBounce, outBounce, inOutBounce,
};

// Eased fraction for t in [0, 1]; t outside is clamped.
float EaseValue(Ease e, float t);

class TweenRunner {
 public:
  TweenRunner() = default;
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // `apply` receives the eased fraction (0 at the start, 1 at the end).
  TweenHandle Start(float duration, std::function<void(float)> apply, Ease ease = Ease::outQuad,
                    const GameObject* target = nullptr);

  TweenHandle Float(float from, float to, float duration, std::function<void(float)> set,
                    Ease ease = Ease::outQuad, const GameObject* target = nullptr);
  TweenHandle Vector(const Vec4& from, const Vec4& to, float duration, std::function<void(const Vec4&)> set,
                     Ease ease = Ease::outQuad, const GameObject* target = nullptr);
  // Object transforms; the start value is read now.
  TweenHandle Move(GameObject* o, const Vec3& to, float duration, Ease ease = Ease::outQuad, bool local = false);
  TweenHandle MoveLocalY(GameObject* o, float y, float duration, Ease ease = Ease::outQuad);
  TweenHandle Rotate(GameObject* o, const Quat& to, float duration, Ease ease = Ease::outQuad, bool local = false);
  TweenHandle LookAt(GameObject* o, const Vec3& point, float duration, Ease ease = Ease::outQuad);
  TweenHandle Scale(GameObject* o, const Vec3& to, float duration, Ease ease = Ease::outQuad);

  void SetOnComplete(TweenHandle h, std::function<void()> fn);
  void SetDelay(TweenHandle h, float seconds);
  void SetUnscaled(TweenHandle h, bool unscaled);

  bool IsPlaying(TweenHandle h) const { return tweens_.Valid(h.id); }
  void Kill(TweenHandle h);
  void Complete(TweenHandle h);
  void KillAll();
  size_t ActiveCount() const { return order_.size(); }

  // Advances every tween; called once per frame by the world.
  void Advance(float dt, float unscaledDt);

 private:
  struct Tween {
    float duration = 0;
    float elapsed = 0;
    float delay = 0;
    Ease ease = Ease::outQuad;
    bool unscaled = false;
    bool hasTarget = false;
    SlotId target{};
    std::function<void(float)> apply;
    std::function<void()> onComplete;
  };
  void Finish(SlotId id, bool complete);
  SlotTable<Tween*> tweens_;
  std::vector<SlotId> order_;
  std::vector<Tween*> pool_;
  bool advancing_ = false;
};

}  // namespace ri
