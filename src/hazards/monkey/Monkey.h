#pragma once
// The monkey sits up on its tree watching a spot on the ground, its target
// point; its head follows the leading rescuer. The first time the leader
// comes within `areaRadius` of that spot (ground distance) it acts, once:
// when the stretcher carries fruit it takes it into its arms and is content
// for the rest of the level; otherwise it jumps down onto the leader (the
// rescuer dies touching it) or, with pattern 0, throws its stone at him.
//
// Fruit lies on the ground; a rescuer walking into it puts it on the
// stretcher. It acts in every phase; its victims die only in rescue.
#include <string_view>

#include "hazards/Hazard.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Random.h"

namespace ri {

class Animator;
class Rigidbody;

class Fruit : public Hazard {
 public:
  Fruit() : Hazard(GimicType::fruit) {}
  void SetJata(const TrapJata& jata) override;
  JsonRecord ToJson() const override { return TransformJson(); }
  // Hides its object (it is in a monkey's arms now).
  void Hide() { Object().SetActive(false); }
  // "idle" on the ground, "carried" on the stretcher, "taken" by a monkey.
  std::string_view StateName() const override;
  std::string_view TypeName() const override { return "Fruit"; }
};

class MonkeyStone : public Component {
 public:
  static constexpr float kDefaultSpeed = 10.0f;
  Ref<Rigidbody> rigid;
  bool isFlying = false;
  ObjRef target;  // not used by the flight
  float stoneSpeed = kDefaultSpeed;

  // Frozen, not flying.
  void Restart();
  void Fly() { isFlying = true; }
  // It hit a rescuer: it stops homing and drops.
  void OnHit();

  std::string_view TypeName() const override { return "MonkeyStone"; }

 protected:
  void OnFrame() override;
};

class Monkey : public Hazard {
 public:
  enum class State : int { idle = 0, shooting = 1, shooted = 2, hug = 3, fall = 4 };
  static constexpr float kDefaultAreaRadius = 2.0f;
  static constexpr float kHugFlightTime = 0.2f;
  static constexpr float kHeartTime = 1.0f;
  static constexpr float kJumpTime = 0.4f;
  static constexpr float kThrowDelay = 0.08f;
  static constexpr float kHeadBlend = 0.2f;

  ObjRef monkey;                 // the model that turns and jumps (tag "Monkey")
  ObjRef monkeyHead, monkeyHand;
  ObjRef banana;                 // the fruit in its arms
  ObjRef targetPosObj;           // "MonkeyTargetPos"
  Ref<MonkeyStone> stone;
  Ref<Animator> anim;
  float areaRadius = kDefaultAreaRadius;
  ObjRef rescuer;                // the leader, taken on the first frame
  State state = State::idle;
  float jumpTick = 0;
  bool isJump = false;
  int pattern = 1;               // 0 throws the stone, 1 jumps down
  AnimationCurve jumpDownCurve{{0.0f, 0.0f}, {0.3f, 1.0f}, {1.0f, 0.0f}};
  ObjRef heartIcon;
  ObjRef areaDisc;               // its area drawn round the target point, until it acts
  Random random;                 // the fidget's rhythm (seeded)

  Monkey() : Hazard(GimicType::monkey) {}

  Vec3 TargetPoint() const { return targetPosObj ? targetPosObj->Position() : Vec3(0); }
  void SetTargetPoint(const Vec3& p);

  void SetJata(const TrapJata& jata) override;
  JsonRecord ToJson() const override;
  void FromJson(const JsonRecord& json) override;
  void Restart() override;
  std::string_view StateName() const override;

  void RefreshRotateHead();
  void CheckIsInArea();
  void Hug(Fruit& fruit);
  void Shoot();
  void JumpDown();

  std::string_view TypeName() const override { return "Monkey"; }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDestroyed() override;

 private:
  Task HugFruit(Ref<Fruit> fruit);
  Task JumpSequence();
  Task ThrowSequence();
  SeqHandle act_;
};

}  // namespace ri
