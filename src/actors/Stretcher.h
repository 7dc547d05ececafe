#pragma once
// The stretcher the two rescuers carry. Every frame after the animation it
// sits between the rescuers' upper bodies, looks at the leader, shortens as
// the follower closes up (never below a fifth of its length) and carries the
// sufferer (turned to face its rear) or an object such as a fruit. Once dead
// it lies where physics leaves it.
//
// The rescuers' distance comes from the team navigation
// (SetRescuerDistances); until it is given the stretcher measures the
// rescuers' ground distance itself against the distance at Attach.
#include "platform/scene/GameObject.h"

namespace ri {

class Collider;
class Rescuer;
class Rigidbody;
class Sufferer;

class Stretcher : public Component {
 public:
  static constexpr float kMinLengthScale = 0.2f;

  Ref<Rescuer> rescuer0, rescuer1;  // leader and follower
  Ref<Sufferer> sufferer;           // the level's sufferer (found on the first frame when unset)
  // Grips: the leader's right and left, the follower's right and left.
  ObjRef handle00, handle01, handle10, handle11;
  Ref<Collider> coll;
  Ref<Rigidbody> rigid;
  bool isCarrySufferer = false;
  ObjRef carriedObj;  // a fruit riding on the stretcher, or none
  bool isDead = false;
  // Skin pages: placed between two display rescuers, never scaled or loaded.
  bool isShowpiece = false;
  Ref<Rescuer> showPieceRescuer0, showPieceRescuer1;

  // Pairs two rescuers with this stretcher: r0 leads, r1 follows r0; both
  // take their grips. Also the measuring origin of the length.
  void Attach(Rescuer* r0, Rescuer* r1);
  // The rescuers' current and original distance (team navigation).
  void SetRescuerDistances(float twoRescuerDis, float originTwoRescuerDis);
  // clamp(two / origin, 0.2, 1); 1 when origin is not positive.
  static float LengthScale(float twoRescuerDis, float originTwoRescuerDis);

  // Level start: nothing carried, alive, solid and frozen again.
  void Restart();
  // The level was lost with the stretcher: it drops and tumbles.
  void Dead();
  // Length, place, and what rides on it (see the class comment).
  void RefreshPosition();

  std::string_view TypeName() const override { return "Stretcher"; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnLateFrame() override;

 private:
  Task RefreshAtEndOfFrames();
  float MeasuredDistance() const;

  float twoDis_ = 0, originDis_ = 0;
  bool distancesGiven_ = false;
};

}  // namespace ri
