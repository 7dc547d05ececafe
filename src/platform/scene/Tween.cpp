/*
 * Animates values over time by feeding eased progress to a callback. The typed starters read the
 * start value at the call, wrap it in a callback and go through Start; Advance then moves the
 * tweens' clocks forward and applies the results. Tweens end through Finish, whether by time, by a
 * lost target or by an explicit call, and their records are recycled through pool_. Callbacks that
 * move an object hold an ObjRef and look it up at each step, since the object may be gone.
 */
#include "platform/scene/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"

namespace ri {

namespace {
// Four parabolas of equal steepness. n1 equals d1 squared, so neighbours meet at 1: at t = 1 / d1
// the first gives 1 and the second 0.25 + 0.75. The added constants are the low points of the
// later arcs.
float BounceOut(float t) {
  const float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
  if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}
}  // namespace

// Input is clamped to 0..1, but the back and elastic curves return values outside that range:
// inBack at 0.5 gives about -0.088. Setters fed from this must accept values beyond their end
// points.
float EaseValue(Ease e, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
  switch (e) {
    case Ease::linear: return t;
    case Ease::inSine: return 1 - std::cos(t * kPi / 2);
    case Ease::outSine: return std::sin(t * kPi / 2);
    case Ease::inOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::inQuad: return t * t;
    case Ease::outQuad: return 1 - (1 - t) * (1 - t);
    case Ease::inOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::inCubic: return t * t * t;
    case Ease::outCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::inOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::inQuart: return t * t * t * t;
    case Ease::outQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::inOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::inQuint: return t * t * t * t * t;
    case Ease::outQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::inOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    // The power alone gives 2^-10, about 0.001, at t = 0. The exponential and elastic curves
    // therefore return such ends directly, so that a tween starts and stops exactly.
    case Ease::inExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::outExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::inOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::inCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::outCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::inOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::inBack: return c3 * t * t * t - c1 * t * t;
    case Ease::outBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::inOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::inElastic:
      if (t == 0 || t == 1) return t;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    case Ease::outElastic:
      if (t == 0 || t == 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    case Ease::inOutElastic:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    case Ease::inBounce: return 1 - BounceOut(1 - t);
    case Ease::outBounce: return BounceOut(t);
    // Joins two half-size copies at 0.5, the first one mirrored: t = 0.25 gives (1 -
    // BounceOut(0.5)) / 2 = (1 - 0.765625) / 2 = 0.1171875.
    case Ease::inOutBounce: return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
  }
  return t;
}

TweenRunner::~TweenRunner() {
  // Get returns null for ids of finished tweens, whose records are in pool_ instead, so each
  // record is deleted once. No completion callback runs here.
  for (SlotId id : order_) delete tweens_.Get(id);
  for (Tween* t : pool_) delete t;
}

// Applies nothing yet: the first value is set by a later Advance. The target is kept as an id, so
// Advance can notice that the object has gone and end the tween.
TweenHandle TweenRunner::Start(float duration, std::function<void(float)> apply, Ease ease, const GameObject* target) {
  Tween* t;
  if (!pool_.empty()) {
    t = pool_.back();
    pool_.pop_back();
    *t = Tween{};
  } else {
    t = new Tween{};
  }
  t->duration = duration;
  t->ease = ease;
  t->apply = std::move(apply);
  if (target) {
    t->hasTarget = true;
    t->target = target->Id();
  }
  SlotId id = tweens_.Add(t);
  order_.push_back(id);
  return {id};
}

TweenHandle TweenRunner::Float(float from, float to, float duration, std::function<void(float)> set, Ease ease,
                               const GameObject* target) {
  // From 10 to 20, an eased progress of 0.75 sets 17.5. An ease that overshoots carries the value
  // past the end points.
  return Start(duration, [from, to, set = std::move(set)](float e) { set(from + (to - from) * e); }, ease, target);
}

TweenHandle TweenRunner::Vector(const Vec4& from, const Vec4& to, float duration,
                                std::function<void(const Vec4&)> set, Ease ease, const GameObject* target) {
  return Start(duration, [from, to, set = std::move(set)](float e) { set(from + (to - from) * e); }, ease, target);
}

// The start is read now, not when a delay runs out, and the whole position is rewritten at each
// step. Movement from elsewhere during the tween is therefore overwritten.
TweenHandle TweenRunner::Move(GameObject* o, const Vec3& to, float duration, Ease ease, bool local) {
  const Vec3 from = local ? o->LocalPosition() : o->Position();
  ObjRef ref(o);
  return Start(duration, [ref, from, to, local](float e) {
    if (GameObject* g = ref.Get()) {
      const Vec3 p = from + (to - from) * e;
      local ? g->SetLocalPosition(p) : g->SetPosition(p);
    }
  }, ease, o);
}

// Reads the current position at each step and replaces only y, so x and z can be driven by
// something else at the same time.
TweenHandle TweenRunner::MoveLocalY(GameObject* o, float y, float duration, Ease ease) {
  const float from = o->LocalPosition().y;
  ObjRef ref(o);
  return Start(duration, [ref, from, y](float e) {
    if (GameObject* g = ref.Get()) {
      Vec3 p = g->LocalPosition();
      p.y = from + (y - from) * e;
      g->SetLocalPosition(p);
    }
  }, ease, o);
}

TweenHandle TweenRunner::Rotate(GameObject* o, const Quat& to, float duration, Ease ease, bool local) {
  const Quat from = local ? o->LocalRotation() : o->Rotation();
  ObjRef ref(o);
  return Start(duration, [ref, from, to, local](float e) {
    if (GameObject* g = ref.Get()) {
      // Blends between the two fixed rotations rather than from the current one, so rounding does
      // not build up over the steps.
      const Quat q = glm::slerp(from, to, e);
      local ? g->SetLocalRotation(q) : g->SetRotation(q);
    }
  }, ease, o);
}

TweenHandle TweenRunner::LookAt(GameObject* o, const Vec3& point, float duration, Ease ease) {
  Vec3 d = point - o->Position();
  // Dropping the height leaves a turn about the vertical axis only. A point straight above or
  // below then gives no direction, and the length test below keeps the present rotation as the
  // goal.
  d.y = 0;
  const Quat to = glm::length(d) > 1e-6f ? LookRotation(d) : o->Rotation();
  return Rotate(o, to, duration, ease);
}

TweenHandle TweenRunner::Scale(GameObject* o, const Vec3& to, float duration, Ease ease) {
  const Vec3 from = o->LocalScale();
  ObjRef ref(o);
  return Start(duration, [ref, from, to](float e) {
    if (GameObject* g = ref.Get()) g->SetLocalScale(from + (to - from) * e);
  }, ease, o);
}

void TweenRunner::SetOnComplete(TweenHandle h, std::function<void()> fn) {
  if (Tween* t = tweens_.Get(h.id)) t->onComplete = std::move(fn);
}
// Replaces the delay still left instead of adding to it; negative values become 0. Like the other
// setters it does nothing once the tween has ended.
void TweenRunner::SetDelay(TweenHandle h, float seconds) {
  if (Tween* t = tweens_.Get(h.id)) t->delay = std::max(0.0f, seconds);
}
void TweenRunner::SetUnscaled(TweenHandle h, bool unscaled) {
  if (Tween* t = tweens_.Get(h.id)) t->unscaled = unscaled;
}

// Leaves the value where the last step put it and skips onComplete.
void TweenRunner::Kill(TweenHandle h) { Finish(h.id, false); }
// Jumps to the end value and runs onComplete at once, even if a delay is still pending.
void TweenRunner::Complete(TweenHandle h) { Finish(h.id, true); }

void TweenRunner::KillAll() {
  // Works on a copy because Finish erases from order_ when no Advance is under way.
  std::vector<SlotId> ids = order_;
  for (SlotId id : ids) Finish(id, false);
}

void TweenRunner::Finish(SlotId id, bool complete) {
  Tween* t = tweens_.Get(id);
  if (!t) return;
  tweens_.Remove(id);  // from here the handle reads as not playing
  if (complete) {
    // Applies the exact end of the curve, so the final value does not depend on how far the last
    // frame overshot the duration.
    if (t->apply) t->apply(EaseValue(t->ease, 1.0f));
    if (t->onComplete) t->onComplete();
  }
  t->apply = nullptr;
  t->onComplete = nullptr;
  // Pooled only after the callbacks, so a tween started from onComplete cannot be given this
  // record while it is still in use.
  pool_.push_back(t);
  // During Advance the ids stay in place, since erasing would shift the entries its loop is
  // indexing; Advance erases them at its end.
  if (!advancing_) std::erase_if(order_, [this](SlotId s) { return !tweens_.Valid(s); });
}

void TweenRunner::Advance(float dt, float unscaledDt) {
  advancing_ = true;
  // Callbacks may start tweens, which lie past n and get their first step in the next Advance.
  const size_t n = order_.size();
  World* w = World::Current();
  for (size_t i = 0; i < n; ++i) {
    const SlotId id = order_[i];
    Tween* t = tweens_.Get(id);
    if (!t) continue;
    // A tween whose target no longer resolves ends without a last value or onComplete.
    if (t->hasTarget && (!w || !w->Resolve(t->target))) {
      Finish(id, false);
      continue;
    }
    float step = t->unscaled ? unscaledDt : dt;
    if (t->delay > 0) {
      // Time left over from the delay counts toward the tween: a delay of 0.25 and a step of 0.5
      // leave 0.25 for elapsed. While delay remains, nothing is applied.
      const float used = std::min(t->delay, step);
      t->delay -= used;
      step -= used;
      if (t->delay > 0) continue;
    }
    t->elapsed += step;
    // A duration of zero or less completes on its first step after the delay, which also keeps the
    // division below from dividing by zero. The small tolerance stops summed frame times that
    // round short from costing an extra frame.
    if (t->duration <= 0 || t->elapsed >= t->duration - 1e-6f) {
      Finish(id, true);
    } else if (t->apply) {
      t->apply(EaseValue(t->ease, t->elapsed / t->duration));
    }
  }
  advancing_ = false;
  std::erase_if(order_, [this](SlotId s) { return !tweens_.Valid(s); });
}

}  // namespace ri
