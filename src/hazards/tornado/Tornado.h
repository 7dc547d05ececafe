#pragma once
// A tornado travels without stopping along a smooth path in the ground
// plane: the curve-point chain nearest its trap point when there is one,
// else back and forth between its two trap points. The first rescue team or
// beast that enters it while it is dangerous is caught: the victim hands
// over its bodies (Active), the tornado stops being dangerous and whirls
// them up and around (a pull of falling strength each physics step and a
// steady lift each frame) while it slows down and shrinks away within 4/3 s.
// The caught bodies stay pulled for the rest of the level.
#include <span>
#include <string_view>
#include <vector>

#include "hazards/BeastBane.h"
#include "hazards/Hazard.h"
#include "platform/core/Bezier.h"

namespace ri {

class Rigidbody;

class Tornado : public Hazard, public IBeastBane {
 public:
  static constexpr float kCatchForce = 50.0f;  // the pull's strength at the catch
  static constexpr float kForceFall = 50.0f;   // ... lowered by this per second, down to 0
  static constexpr float kFrameForce = 30.0f;  // the lift added each frame
  static constexpr float kSpin = 120.0f;       // degrees per second
  static constexpr float kDeadRate = 1.5f;     // deadTick per second after the catch
  static constexpr float kPullTurn = 30.0f;    // the pull turns this far (yaw) off the centre line
  static constexpr float kPullIn = 2.0f;       // weight of the inward part against the upward one

  ObjRef model;      // the turning funnel
  ObjRef pathObj;    // "TornadoPath": the path's origin
  BezierPath path;   // in the path object's space
  float speed = 1;
  float rotate = 0;
  bool isDanger = true, isActive = false;
  std::vector<Ref<Rigidbody>> rigidsInTornado;
  float tornadoForce = 0, deadTick = 0, moveDis = 0;

  Tornado() : Hazard(GimicType::tornado) {}

  void SetJata(const TrapJata& jata) override;
  JsonRecord ToJson() const override;
  void FromJson(const JsonRecord& json) override;
  void Restart() override;
  std::string_view StateName() const override { return isActive ? "caught" : "travelling"; }
  void ReportFields(Json& entry) const override;

  // The catch: `rigids` become the caught bodies (replacing any before).
  void Active(std::span<Rigidbody* const> rigids);
  // The path point `moveDis` along, on the ground (y 0).
  Vec3 PathPoint(float dis) const;
  // Direction of the pull on a body at `body` by a tornado at `centre`:
  // toward the centre in the ground plane, turned by kPullTurn, weighted
  // kPullIn against straight up. False when the body stands at the centre
  // (no direction: that body gets no push this step).
  static bool PullDirection(const Vec3& centre, const Vec3& body, Vec3& out);

  bool IsDanger() const override { return isDanger; }
  void OnStruck(GameObject&, std::span<Rigidbody* const> bodies) override { Active(bodies); }
  Vec3 StrikerPosition() const override { return Object().Position(); }
  std::string_view KillerName() const override { return "tornado"; }

  std::string_view TypeName() const override { return "Tornado"; }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnPhysicsStep(float dt) override;
  void OnDestroyed() override;

 private:
  void Move(float dt);
  Vec3 PathOrigin() const;
};

}  // namespace ri
