#pragma once
// The octopus: it sits in one place and guards round areas on the ground,
// its own circle about itself and up to four more, each with its radius,
// drawn as discs. When the leading rescuer (first) or a beast stands in one
// of them it turns to it, rises ("Ready"), lashes its arms out for a second
// ("Attack") and turns back, ready to strike again. Its arms carry triggers
// tagged "TakoHand" that reach out with the strike; whoever touches one
// while the octopus lives dies (the rescuer's and the beast's contact rows).
// Painting right on it while it sits on the walkable floor kills it: it
// bursts, shrinks away and its discs fade.
//
// It acts in every phase of the level; its victims die only in rescue.
// Facing: its forward axis points away from what it faces (the model's
// front is its negative forward axis).
#include <memory>
#include <string_view>
#include <vector>

#include "hazards/BeastBane.h"
#include "hazards/Hazard.h"

namespace ri {

class Animator;
class Collider;
class Material;
class MeshRenderer;

class Tako : public Hazard, public IBeastBane {
 public:
  enum class State : int { idle = 0, ready = 1, attack = 2, dead = 3 };
  enum class Skin : int { red = 0, white = 1 };

  static constexpr float kDefaultAreaRadius = 2.0f;
  static constexpr float kTurnTime = 0.2f;
  static constexpr float kStrikeTime = 1.0f;
  static constexpr float kTurnBackTime = 0.1f;
  static constexpr float kPaintReach = 1.1f;  // a painted point this close kills it
  static constexpr float kDeathTime = 0.4f;
  static constexpr int kMaxTrapAreas = 4;

  // One guarded area: its marker ("TakoTargetPos", under the container's
  // parent) is its centre; the origin when the marker is gone.
  struct TakoArea {
    ObjRef obj;
    float radius = kDefaultAreaRadius;
    ObjRef disc;  // its drawing on the ground
    Vec3 pos() const;
  };

  Ref<Animator> anim;
  State state = State::idle;
  ObjRef deadFX;                 // the burst, hidden until death
  float areaRadius = 0.0f;       // its own circle
  std::vector<TakoArea> areaList;
  ObjRef model;                  // shrunk on death
  ObjRef areaQuad;               // holds the discs
  std::shared_ptr<Material> areaQuadMat;  // the discs' own material, faded on death
  bool doLookAtRange = true;
  ObjRef currTarget;
  std::vector<Ref<MeshRenderer>> renderer;  // the body's parts the skin paints
  Vec4 normalColor{0.86f, 0.24f, 0.22f, 1}, whiteColor{0.95f, 0.92f, 0.9f, 1};
  Skin skin = Skin::red;
  int lastSkin = -1;
  std::vector<Ref<Collider>> armColliders;  // the "TakoHand" triggers
  ObjRef ownDisc;                // its own circle's drawing

  Tako() : Hazard(GimicType::tako) {}

  bool isDead() const { return state == State::dead; }

  void SetJata(const TrapJata& jata) override;
  JsonRecord ToJson() const override;
  void FromJson(const JsonRecord& json) override;
  void Restart() override;
  std::string_view StateName() const override;

  void RefreshSkin();
  // An area of radius 2 with its marker at (x + 2, 0, z); returns it.
  TakoArea& CreateTakoArea();
  // An area at `centre` of `radius`.
  TakoArea& AddArea(const Vec3& centre, float radius);
  // Drops the areas whose marker is gone, from the end to the start.
  void RemoveNullTakoArea();
  // The mean of the area centres; false (and `out` untouched) without areas.
  bool GetAllAreaCenter(Vec3& out) const;
  // Within its own circle, or within an area whose marker exists and whose
  // radius is not 0 (3D distances).
  bool IsInAttackRange(const Vec3& pos) const;
  // A painting move at `mouseWorldPos`: on the floor and within 1.1 of it
  // (at its own height) it dies. Nothing once dead.
  void OnPaintUpdate(const Vec3& mouseWorldPos) override;
  // Final: the strike stops, the burst shows, the model shrinks and the
  // discs fade over 0.4 s; the arms kill no more.
  void Dead();
  // Starts a strike at `target` when idle (what the frame does for the
  // leader or a beast in range).
  void StrikeAt(GameObject& target);

  // ---- IBeastBane: an arm is deadly while the octopus lives ----
  bool IsDanger() const override { return !isDead(); }
  void OnStruck(GameObject&, std::span<Rigidbody* const>) override {}
  Vec3 StrikerPosition() const override { return Object().Position(); }
  std::string_view KillerName() const override { return "octopus"; }

  std::string_view TypeName() const override { return "Tako"; }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDestroyed() override;

 private:
  enum class Phase { none, turn, strike, back };
  void AdvanceStrike(float dt);
  void StrikeStep();
  void BlendForward(const Vec3& from, const Vec3& to, float f);
  // Forward = (octopus - point) without height; false when that is zero.
  bool FaceAwayFrom(const Vec3& point);
  bool AwayFrom(const Vec3& point, Vec3& out) const;
  void PlaceDiscs();
  Phase phase_ = Phase::none;
  float phaseTime_ = 0;
  Vec3 turnFrom_{0, 0, 1}, turnTo_{0, 0, 1};
  bool risen_ = false;
};

}  // namespace ri
