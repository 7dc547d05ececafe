#pragma once
// A shark swims in one of three patterns (back and forth between two
// points, round a centre, or staying put facing its jump point) and looks
// straight ahead along one level ray. When a rescuer or a beast crosses
// that line it turns dangerous and leaps along its jump curve toward its
// jump point and beyond, then stays where it lands, still dangerous. It
// leaps at most once per level.
#include <array>
#include <string_view>

#include "hazards/BeastBane.h"
#include "hazards/Hazard.h"
#include "hazards/Sight.h"
#include "platform/core/AnimationCurve.h"

namespace ri {

class Animator;
class AttackRange;

class Shark : public Hazard, public IBeastBane {
 public:
  enum class Pattern : int { linear = 0, circle = 1, stay = 2 };
  enum class Phase { swimming, leaping, landed };
  static constexpr float kSightAhead = 1.5f;   // the sight line starts this far in front
  static constexpr float kSightHeight = 0.5f;
  static constexpr float kSightAngle = 30.0f;  // the drawn sector
  static constexpr float kArrive = 0.1f;       // a target point counts as reached within this
  static constexpr float kTurnTime = 0.05f;
  static constexpr float kLeapTime = 0.9f;
  static constexpr float kLeapToJumpPoint = 0.6f;  // reaches the jump point after this
  static constexpr float kLeapLook = 0.02f;
  static constexpr float kCurveLift = 2.0f;     // the curve's value times this is the height
  static constexpr float kAnimSpeed = 4.0f;

  float swimRadius = 2, speed = 1, angle = 0;
  ObjRef jumpPosObj, targetPosObj0, targetPosObj1;
  ObjRef targetObj;
  AnimationCurve jumpCurve;
  Vec3 startJumpPos{0};
  Ref<Animator> anim;
  Ref<AttackRange> attackRange;
  bool isDanger = false;
  Pattern pattern = Pattern::stay;
  int swimDir = 0;
  float viewDistance = 0, lastViewDist = 0;
  Phase phase = Phase::swimming;

  Shark() : Hazard(GimicType::shark) {}

  Vec3 jumpPos() const;
  Vec3 targetPos0() const;
  Vec3 targetPos1() const;
  void CreateTargetPos0();
  void CreateTargetPos1();

  void SetJata(const TrapJata& jata) override;
  JsonRecord ToJson() const override;
  void FromJson(const JsonRecord& json) override;
  void Restart() override;
  std::string_view StateName() const override;

  void RefreshAttackRange();
  void RefreshMove(float dt);
  void CheckTarget();
  // The leap's point at parameter f: the straight line from where it began
  // (0) to the jump point (1), unclamped, raised by twice the jump curve.
  Vec3 GetJumpPos(float f) const;
  // Starts the leap (CheckTarget does when it sees its prey).
  void StartLeap();

  bool IsDanger() const override { return isDanger; }
  void OnStruck(GameObject&, std::span<Rigidbody* const>) override {}
  Vec3 StrikerPosition() const override { return Object().Position(); }
  std::string_view KillerName() const override { return "shark"; }

  std::string_view TypeName() const override { return "Shark"; }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  Task Jump();
  void EnsureJumpPos();
  GameObject* Marker(const char* name, const Vec3& at);
  void Face(const Vec3& dir);

  SightRay sight_;
  bool loggedShortSight_ = false;
};

}  // namespace ri
