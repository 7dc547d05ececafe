/*
 * Runs a volcano on one clock, `tick`, which `OnFrame` advances and wraps, and which decides when
 * `Fire` sends rocks off. `Fire` takes rocks from the pool or makes them, and gives each a slot in
 * `flights_` with its target and times. `Fly` then carries each used slot through delay, flight
 * and rest, until `RecycleRock` hides the rock and the slot becomes free. Settings arrive through
 * `SetJata` or `FromJson`, and `Restart` clears the clock and calls the rocks back.
 */
#include "hazards/vulcano/Vulcano.h"

#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "level/GimmickModule.h"
#include "level/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

// A period or amount smaller than this counts as not given.
constexpr float kTiny = 1e-4f;

}  // namespace

// The record's `rockAmount` has two meanings: rocks per burst for an eruption, rocks a second
// otherwise. Only the matching field is set. A burst of 7.9 becomes 7 rocks and 0 becomes the
// default 6, while 0.5 rounds down to 0 and the bursts are empty.
void Vulcano::SetJata(const TrapJata& jata) {
  Hazard::SetJata(jata);
  rangeMin = jata.radiusMin;
  rangeMax = jata.radiusMax;
  angleStart = jata.angleMin;
  angleEnd = jata.angleMax;
  pattern = jata.pattern == 1 ? Pattern::continuous : Pattern::eruption;
  eruptTime = jata.interval0;
  sleepTime = jata.interval1;
  if (pattern == Pattern::eruption) {
    if (std::abs(jata.interval0) < kTiny) eruptTime = kDefaultEruptTime;
    rockAmountPerTime = std::abs(jata.rockAmount) < kTiny ? kDefaultRocksPerBurst : int(std::floor(jata.rockAmount));
  } else {
    rockAmount = jata.rockAmount;
  }
}

JsonRecord Vulcano::ToJson() const {
  GimicJson j = TransformJson();
  VulcanoJson v;
  v.radiusMin = rangeMin;
  v.radiusMax = rangeMax;
  v.angleMin = angleStart;
  v.angleMax = angleEnd;
  v.vulcanoPattern = int(pattern);
  v.eruptTime = eruptTime;
  v.sleepTime = sleepTime;
  v.vulcanoRockAmountPerTime = rockAmountPerTime;
  v.vulcanoRockAmount = rockAmount;
  j.SetExtends(v);
  return j;
}

void Vulcano::FromJson(const JsonRecord& json) {
  const auto* j = std::get_if<GimicJson>(&json);
  if (!j) return;
  Hazard::FromJson(json);
  const VulcanoJson v = j->GetExtends<VulcanoJson>();
  rangeMin = v.radiusMin;
  rangeMax = v.radiusMax;
  angleStart = v.angleMin;
  angleEnd = v.angleMax;
  pattern = v.vulcanoPattern == 1 ? Pattern::continuous : Pattern::eruption;
  eruptTime = v.eruptTime;
  sleepTime = v.sleepTime;
  // Unlike in `SetJata`, a count of 0 is kept here and gives empty bursts.
  rockAmountPerTime = v.vulcanoRockAmountPerTime;
  rockAmount = v.vulcanoRockAmount;
  // An eruption period of 0 would burst every frame: the trap record's default.
  if (pattern == Pattern::eruption && std::abs(eruptTime) < kTiny) eruptTime = kDefaultEruptTime;
}

// Slots are only marked free, not erased, so the next rocks reuse them. The counters `rocksFired`
// and `rocksMade` run on.
void Vulcano::Restart() {
  tick = 0;
  for (Flight& f : flights_)
    if (f.used) {
      RecycleRock(f.rock.Get());
      f.used = false;
    }
}

std::string_view Vulcano::StateName() const {
  if (pattern == Pattern::continuous && tick > eruptTime) return "sleeping";
  return "erupting";
}

void Vulcano::ReportFields(Json& entry) const { entry["rocksFired"] = rocksFired; }

int Vulcano::RocksOut() const {
  int n = 0;
  for (const Flight& f : flights_) n += f.used ? 1 : 0;
  return n;
}

Vec3 Vulcano::Target(int i) const {
  // `i` goes down only on used slots, so it counts in slot order, not in order of launch. With
  // slots used, free, used, an `i` of 1 finds the third slot.
  for (const Flight& f : flights_)
    if (f.used && i-- == 0) return f.target;
  return Vec3(0);
}

GameObject* Vulcano::CreateRock() {
  // A pooled rock may have been destroyed in the meantime, so dead entries are dropped until a
  // live one turns up. Only an empty pool leads to a new rock.
  while (!rockPoolList.empty()) {
    GameObject* r = rockPoolList.back().Get();
    rockPoolList.pop_back();
    if (r && !r->IsDestroying()) return r;
  }
  GameObject* r = nullptr;
  if (rockPrefab) r = rockPrefab(GetWorld(), &Object());
  if (r) ++rocksMade;
  return r;
}

void Vulcano::RecycleRock(GameObject* rock) {
  if (!rock || rock->IsDestroying()) return;
  // In flight the rock hangs under another parent; taking it back makes it a child of the volcano
  // again.
  rock->SetParent(&Object(), true);
  rock->SetActive(false);
  rockPoolList.emplace_back(rock);
}

void Vulcano::Fire(int n) {
  Random& rng = Random::Global();
  const GimmickModule* gm = G::gimmick.Get();
  GameObject* minor = gm ? gm->minor.Get() : nullptr;
  const Vec3 at = Object().Position();
  for (int i = 0; i < n; ++i) {
    GameObject* rock = CreateRock();
    if (!rock) return;
    const float a = rng.Float(angleStart, angleEnd);
    const float d = rng.Float(rangeMin, rangeMax);
    Flight* slot = nullptr;
    for (Flight& f : flights_)
      if (!f.used) {
        slot = &f;
        break;
      }
    // Growing the vector can move the slots and break references to them. `OnFrame` therefore
    // fires before it starts its loop over `flights_`.
    if (!slot) slot = &flights_.emplace_back();
    *slot = Flight{};
    slot->rock = rock;
    // Yaw 0 points along world +z whatever way the volcano faces, and the target lies at the
    // volcano's own height.
    slot->target = at + AngleAxis(a, {0, 1, 0}) * Vec3(0, 0, d);
    slot->flyTime = rng.Float(kFlyMin, kFlyMax);
    slot->wait = rng.Float(0, kLaunchDelayMax);
    slot->used = true;
    rock->SetActive(false);
    rock->SetParent(minor, true);
    rock->SetRotation(rng.Rotation());
    rock->SetPosition(Object().TransformPoint(firePos));
    ++rocksFired;
  }
}

// Ends the slot at once if its rock has been destroyed. The steps fall through: with a `wait` of
// 0.01 and a `dt` of 0.016 the rock appears and takes its first position in the same frame.
void Vulcano::Fly(Flight& f, float dt) {
  GameObject* rock = f.rock.Get();
  if (!rock || rock->IsDestroying()) {
    f.used = false;
    return;
  }
  if (f.wait > 0) {
    f.wait -= dt;
    if (f.wait > 0) return;
  }
  if (!f.shown) {
    f.shown = true;
    rock->SetActive(true);
  }
  if (f.t < f.flyTime) {
    const float u = f.t / f.flyTime;
    // The start is worked out each frame and so follows a moving volcano, while the target stays
    // as chosen in `Fire`.
    const Vec3 from = Object().TransformPoint(firePos);
    rock->SetPosition(from + (f.target - from) * u + Vec3(0, kArcHeight * rockCurve.Evaluate(u), 0));
    f.t += dt;
    return;
  }
  // The last flight step had `u` below 1, so the rock is put exactly on its end point before it
  // lies still.
  if (f.lie == 0) rock->SetPosition(f.target + Vec3(0, kArcHeight * rockCurve.Evaluate(1), 0));
  f.lie += dt;
  if (f.lie >= kLieTime) {
    RecycleRock(rock);
    f.used = false;
  }
}

// Shakes the model shortly before rocks come. A continuous volcano does so only in its pause: with
// 1.5 s on and 1.5 s off, from tick 2.5 to 3. Outside that time the offset is 0, which also puts
// the model back.
void Vulcano::Rumble() {
  GameObject* m = model.Get();
  if (!m) return;
  const float left = pattern == Pattern::eruption ? eruptTime - tick : eruptTime + sleepTime - tick;
  const bool shaking = pattern == Pattern::eruption ? left < kRumbleTime : tick > eruptTime && left < kRumbleTime;
  const float s = shaking ? 0.04f * std::sin(tick * 90.0f) : 0.0f;
  m->SetLocalPosition({s, 0, -s});
}

void Vulcano::OnFrame() {
  const float dt = GetWorld().GetClock().dt;
  const float t0 = tick;
  tick += dt;
  if (pattern == Pattern::eruption) {
    if (tick >= eruptTime) {
      // Subtracting the period instead of zeroing keeps the overshoot, so bursts don't drift
      // later. One frame gives at most one burst.
      tick -= eruptTime;
      Fire(rockAmountPerTime);
    }
  } else {
    // A rock leaves when `tick * rockAmount` passes a whole number. At 4 rocks a second, going
    // from 0.24 to 0.26 takes the product from 0.96 to 1.04 and fires one; a long frame that
    // passes several still fires one.
    if (tick <= eruptTime && std::floor(tick * rockAmount) != std::floor(t0 * rockAmount)) Fire(1);
    if (tick >= eruptTime + sleepTime && eruptTime + sleepTime > 0) tick -= eruptTime + sleepTime;
  }
  for (Flight& f : flights_)
    if (f.used) Fly(f, dt);
  Rumble();
}

// Rocks that are out are not children of the volcano, so they have to be destroyed here. Pooled
// rocks are its children and are left alone.
void Vulcano::OnDestroyed() {
  for (Flight& f : flights_)
    if (GameObject* r = f.rock.Get(); f.used && r && !r->IsDestroying()) GetWorld().Destroy(r);
  flights_.clear();
  Hazard::OnDestroyed();
}

}  // namespace ri
