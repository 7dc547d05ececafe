/*
 * Flies icons to a target and recycles them. Bunch takes icons from the pool or creates them,
 * hooks up onReach and calls Set, which starts the timed Flight sequence. That sequence shows the
 * icon and then lets OnFrame move it. On arrival the group returns the icon to the pool and
 * credits it.
 */
#include "meta/FlyIcon.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {

void FlyIcon::Set(int iconType, Vec3 target, float delayTime) {
  type = iconType;
  targetPos = target;
  tick = 0;
  reached_ = false;
  moving_ = false;
  flying_ = true;
  // Seeding from the object's index and the frame gives icons launched together different starting
  // angles.
  yaw_ = Random(uint64_t(Id().index) * 7919u + uint64_t(GetWorld().GetClock().frame)).Float(0, 360);
  if (coin) coin->SetActive(false);
  if (gem) gem->SetActive(false);
  // A recycled icon may still have a sequence waiting; left running, it would set moving_ in the
  // middle of the new flight.
  StopSequence(flight_);
  flight_ = StartSequence(Flight(delayTime));
}

Task FlyIcon::Flight(float delayTime) {
  co_await WaitSeconds{delayTime};
  if (coin) coin->SetActive(type == kCoin);
  if (gem) gem->SetActive(type == kGem);
  co_await WaitSeconds{1.0};
  moving_ = true;
}

void FlyIcon::OnFrame() {
  const float dt = GetWorld().GetClock().dt;
  if (rotate) {
    yaw_ = std::fmod(yaw_ + rotateSpeed * dt, 360.0f);
    rotate->SetLocalEuler({0, yaw_, 0});
  }
  if (!moving_ || reached_) return;
  tick += dt;
  const Vec3 here = Object().LocalPosition() / unit;
  // The speed grows with the moving time: at tick 0.5 it is 0.5 * 40 + 3 = 23 flight units per
  // second.
  const Vec3 next = MoveTowards(here, targetPos, (tick * 40 + 3) * dt);
  Object().SetLocalPosition(next * unit);
  const Vec3 d = next - targetPos;
  // Compares squared lengths, so arrival means within 0.01 flight units.
  if (glm::dot(d, d) < 0.0001f) {
    reached_ = true;
    moving_ = false;
    flying_ = false;
    if (onReach) onReach(*this);
  }
}

void FlyIconGroup::Bunch(Vec3 from, Vec3 target, int type, int count, Random& random, float spread) {
  for (int i = 0; i < count; ++i) {
    FlyIcon* icon = nullptr;
    // Pooled references can outlive their icons, so dead ones are dropped until a live one turns
    // up.
    while (!pool_.empty() && !icon) {
      icon = pool_.back().Get();
      pool_.pop_back();
    }
    if (!icon && create) icon = create();
    if (!icon) return;
    icon->onReach = [this](FlyIcon& f) { OnReach(f); };
    icon->Object().SetActive(true);
    flying_.push_back(icon);
    Vec3 offset = random.InsideUnitSphere() * random.Value() * spread;
    offset.z = 0;
    icon->Object().SetLocalPosition((from + offset) * icon->unit);
    // With 10 icons, number 5 waits 0.08 * 5 + 1 = 1.4 s before it shows, then the further second
    // in Flight.
    icon->Set(type, target, 0.8f / float(count) * float(i) + 0.4f + 0.6f);
  }
}

void FlyIconGroup::OnReach(FlyIcon& icon) {
  auto it = std::find(flying_.begin(), flying_.end(), Ref<FlyIcon>(&icon));
  if (it == flying_.end()) return;  // credited already
  // Leaving the flying list before the credit call is what makes a second arrival of the same icon
  // count for nothing.
  flying_.erase(it);
  icon.onReach = nullptr;
  icon.Object().SetActive(false);
  pool_.push_back(&icon);
  if (credit) credit(icon.type);
}

void FlyIconGroup::RemoveAllFlyingIcons() {
  // Copy: crediting takes each icon off the flying list.
  const std::vector<Ref<FlyIcon>> still = flying_;
  for (const Ref<FlyIcon>& r : still) {
    if (FlyIcon* f = r.Get()) OnReach(*f);
  }
  // Clears what the loop skipped: references whose icon no longer exists.
  flying_.clear();
}

}  // namespace ri
