#pragma once
// A hunter stands in one place turning through up to four headings on a
// timed cycle and watches a sector (or a straight line) in front of it. The
// first rescuer or beast its sight finds there, or the first rescuer that
// bumps into it, becomes its target: it throws its weapon (which homes in
// on the target) or, with the target within 1 unit, keeps it in hand as a
// blade. It shoots once per level, and dies when an idle, running or eating
// beast runs into it.
#include <array>
#include <string>
#include <string_view>

#include "hazards/Hazard.h"
#include "hazards/Sight.h"
#include "level/records/SkinNames.h"

namespace ri {

class Animator;
class AttackRange;
class Rigidbody;
class Spear;

class Hunter : public Hazard {
 public:
  enum class State : int { idle = 0, shooting = 1, shooted = 2, dead = 3 };
  enum class WeaponType : int { spear = 0, boomerang = 1 };
  static constexpr std::array<std::string_view, 2> kWeaponNames = kHunterWeaponNames;
  static constexpr float kDefaultRadius = 100.0f;
  static constexpr float kModelScale = 0.68f;
  static constexpr float kSightHeight = 1.0f;
  static constexpr float kSightShort = 0.5f;   // rays stop this much short of the reach
  static constexpr int kSectorRays = 24;
  static constexpr float kThrowDistance = 1.0f;  // farther targets get the weapon thrown
  static constexpr float kTurnRate = 5.0f;       // heading lerp factor per second
  static constexpr float kRotateAnimTime = 0.45f;
  static constexpr float kShootDelay = 0.05f;
  static constexpr float kShrinkDelay = 1.0f;

  ObjRef model, rotateLayer, hand;
  Ref<AttackRange> attackRange;
  Ref<Animator> anim;
  Ref<Rigidbody> rigid;
  Ref<Spear> spear;
  bool hasShoot = false;
  State state = State::idle;
  ObjRef targetObj;
  float rotateTick = 0;
  bool hasCollideRescuer = false;
  float angleRange = 0, lastAngleRange = 0;
  float radiusRange = kDefaultRadius, lastRadiusRange = kDefaultRadius;
  std::array<float, 4> rotateInterval{};
  std::array<float, 4> rotation{};
  WeaponType weaponType = WeaponType::spear, lastWeaponType = WeaponType::spear;

  Hunter() : Hazard(GimicType::hunter) {}

  bool isDead() const { return state == State::dead; }
  // The weapon type of a record's name (exact case); any other: spear.
  static WeaponType WeaponOfName(std::string_view name);
  static std::string_view NameOf(WeaponType t) { return kWeaponNames[size_t(t) & 1u]; }

  void SetJata(const TrapJata& jata) override;
  JsonRecord ToJson() const override;
  void FromJson(const JsonRecord& json) override;
  void Restart() override;
  std::string_view StateName() const override;
  void ReportFields(Json& entry) const override;

  void RefreshAttackRange();
  // Looks for a target along its rays (only in phase rescue, while it has none).
  void CheckTarget();
  // The first rescuer or beast within `radius` - 0.5 along a level ray.
  GameObject* RayCastEnemy(const Vec3& origin, const Vec3& dir, float radius);
  // The direction of sector ray i (0..23), or the forward for a line.
  Vec3 RayDirection(int i) const;
  int RayCount() const;
  void RefreshRotate(float dt);
  void PlayRotateAnim();
  // Dies once: the weapon drops, the model shrinks away after a second.
  // `killer` names the cause in the death log.
  void Dead(std::string_view killer = "");
  // "hunter <n>", n its place among the container's hunters.
  std::string Label() const;

  std::string_view TypeName() const override { return "Hunter"; }

  void OnCollisionEnter(const Contact& c) override;

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  Task Shoot(bool throwOut);
  Task RotateAnim();
  Task DeathSequence();
  void SetAnimBool(std::string_view name, bool v);
  void SetYaw(float yaw);
  float Yaw() const;

  SightRay sight_;
  bool loggedShortSight_ = false;
};

}  // namespace ri
