#pragma once
// A volcano throws fire rocks onto the ground around it, in every phase of
// the level: in bursts of `rockAmountPerTime` rocks every `eruptTime`
// seconds (eruption), or `rockAmount` rocks a second for `eruptTime`
// seconds followed by `sleepTime` quiet ones (continuous). Each rock lands
// at a random world yaw in [angleStart, angleEnd] and a random distance in
// [rangeMin, rangeMax], flying from the crater along a raised curve, lies
// there a moment and goes back to the volcano's pool. A pooled rock is
// hidden and collides with nothing; the volcano moves its flying rocks
// itself, frame by frame.
#include <functional>
#include <string_view>
#include <vector>

#include "hazards/Hazard.h"
#include "platform/core/AnimationCurve.h"

namespace ri {

class Vulcano : public Hazard {
 public:
  enum class Pattern : int { eruption = 0, continuous = 1 };
  static constexpr float kDefaultEruptTime = 2.0f;
  static constexpr int kDefaultRocksPerBurst = 6;
  static constexpr float kFlyMin = 0.4f, kFlyMax = 0.6f;  // flight time
  static constexpr float kLaunchDelayMax = 0.3f;          // a rock leaves after up to this
  static constexpr float kLieTime = 0.2f;                 // on the ground before it goes back
  static constexpr float kArcHeight = 3.0f;               // the curve's value times this
  static constexpr float kRumbleTime = 0.5f;              // the crater shakes this long before a burst

  ObjRef model;
  // Makes one rock for the pool (the template's rock); none: no rocks.
  std::function<GameObject*(World&, GameObject* parent)> rockPrefab;
  Vec3 firePos{0, 1.5f, 0};  // the crater, in the volcano's space
  float rangeMin = 0, rangeMax = 0, angleStart = 0, angleEnd = 360;
  Pattern pattern = Pattern::eruption;
  int rockAmountPerTime = kDefaultRocksPerBurst;
  float rockAmount = 6, eruptTime = kDefaultEruptTime, sleepTime = 0;
  float tick = 0;
  AnimationCurve rockCurve;
  std::vector<ObjRef> rockPoolList;
  int rocksFired = 0, rocksMade = 0;

  Vulcano() : Hazard(GimicType::vulcano) {}

  void SetJata(const TrapJata& jata) override;
  JsonRecord ToJson() const override;
  void FromJson(const JsonRecord& json) override;
  void Restart() override;
  std::string_view StateName() const override;
  void ReportFields(Json& entry) const override;

  // Sends `n` rocks off.
  void Fire(int n);
  // Rocks in the air or lying where they fell.
  int RocksOut() const;
  // Where the rock `i` of those out will land (for tests and drawing).
  Vec3 Target(int i) const;

  std::string_view TypeName() const override { return "Vulcano"; }

 protected:
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  struct Flight {
    ObjRef rock;
    Vec3 target{0};
    float wait = 0, t = 0, flyTime = 0, lie = 0;
    bool shown = false, used = false;
  };
  GameObject* CreateRock();
  void RecycleRock(GameObject* rock);
  void Fly(Flight& f, float dt);
  void Rumble();
  std::vector<Flight> flights_;  // slots reused; grows only to the most rocks out at once
};

}  // namespace ri
