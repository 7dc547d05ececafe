#pragma once
// A coin or gem flying to the top bar: after a delay it shows its look,
// waits a second, then speeds towards its target (from 3 units per second,
// 40 faster every second), spinning about its vertical axis all the while.
// Positions are the object's position in UI units divided by `unit` (the
// canvas units per flight unit).
//
// onReach fires once per Set, on the frame the icon arrives; the move never
// passes the target. A new Set (recycling) cancels a flight under way.
#include <functional>
#include <vector>

#include "platform/core/Random.h"
#include "platform/scene/Component.h"

namespace ri {

class FlyIcon : public Component {
 public:
  std::string_view TypeName() const override { return "FlyIcon"; }

  static constexpr int kCoin = 1;
  static constexpr int kGem = 2;

  GameObject* rotate = nullptr;
  GameObject* coin = nullptr;
  GameObject* gem = nullptr;
  Vec3 targetPos{0};
  std::function<void(FlyIcon&)> onReach;
  float tick = 0;
  float rotateSpeed = 360;  // degrees per second
  int type = kCoin;
  // Canvas units per flight unit.
  float unit = 100;

  void Set(int iconType, Vec3 target, float delayTime);
  bool IsFlying() const { return flying_; }
  bool HasReached() const { return reached_; }

 protected:
  void OnFrame() override;

 private:
  Task Flight(float delayTime);
  SeqHandle flight_;
  bool flying_ = false;  // between Set and the arrival
  bool moving_ = false;  // the moving phase of the flight
  bool reached_ = false;
  float yaw_ = 0;
};

// The icons of one page: an idle pool, the flying list, and the crediting
// of each icon exactly once, whether it lands or is landed at once.
class FlyIconGroup {
 public:
  // Makes a new icon (hidden) when the pool is empty.
  std::function<FlyIcon*()> create;
  // Credits one arrived icon of a type.
  std::function<void(int type)> credit;

  // `count` icons of a type from `from` (flight units) to `target`, the
  // n-th starting 0.8 / count x n + 1 s later; `spread` scatters the starts.
  void Bunch(Vec3 from, Vec3 target, int type, int count, Random& random, float spread = 0.5f);
  // Lands every icon still flying: each is credited (once) and pooled.
  void RemoveAllFlyingIcons();
  size_t FlyingCount() const { return flying_.size(); }

 private:
  void OnReach(FlyIcon& icon);
  std::vector<Ref<FlyIcon>> pool_, flying_;
};

}  // namespace ri
