#pragma once
// A whirlpool sits still in the water, its surface turning. A beast or the
// rescue team that comes close enough to its centre is swallowed: the
// whirlpool erases the walkable ground around it, throws up a splash and
// scraps of ground (only where ground lies), drags everything caught into a
// downward spiral for 1.6 s while it shrinks away, and is spent: it
// swallows nothing again.
#include <span>
#include <string_view>
#include <vector>

#include "hazards/BeastBane.h"
#include "hazards/Hazard.h"

namespace ri {

class Rigidbody;

class Swirl : public Hazard, public IBeastBane {
 public:
  static constexpr float kEraseFactor = 0.7f;  // ground erased within this x radius x scale
  static constexpr int kScrapCount = 10;       // tries
  static constexpr float kFloorProbeY = -0.25f, kFloorProbe = 0.1f;
  static constexpr float kSpin = 360.0f;        // degrees a second
  static constexpr float kTorque = 1600.0f;
  static constexpr float kScrapSink = 4.0f, kScrapPull = 2.0f;   // target depth per second; lerp per second
  static constexpr float kVictimSink = 3.0f, kVictimPull = 7.0f;
  static constexpr float kShrinkDelay = 0.6f, kShrinkTime = 1.0f;
  static constexpr float kTeamReach = 0.7f;     // the team is swallowed within this x radius

  float radius = 1;
  bool isActive = false, isDead = false, doUpdateRigids = false;
  std::vector<Ref<Rigidbody>> rigidsInside;
  std::vector<ObjRef> scraps;
  ObjRef swirlQuad, splash;
  ObjRef trigger;  // the object carrying the trigger, sized by the radius
  float swirlAngle = 0, deadTick = 0;
  // Makes one scrap under `parent` (the template's scrap); none: no scraps.
  GameObject* (*scrapPrefab)(World&, GameObject* parent) = nullptr;

  Swirl() : Hazard(GimicType::swirl) {}

  void SetJata(const TrapJata& jata) override;
  JsonRecord ToJson() const override;
  void FromJson(const JsonRecord& json) override;
  void Restart() override;
  std::string_view StateName() const override;
  void ReportFields(Json& entry) const override;

  // The swallow: `rigids` and the scraps go down the spiral.
  void Active(std::span<Rigidbody* const> rigids);
  // Radius of the ground it erases (and scatters scraps over).
  float EraseRadius() const { return radius * Object().LocalScale().x * kEraseFactor; }
  // Up to `count` scraps where ground lies under random points of the erase
  // circle; their bodies are appended to `out`.
  int CreateScraps(int count, std::vector<Rigidbody*>& out);
  // Ground-plane distance from the centre (heights ignored).
  float GroundDistance(const Vec3& p) const;

  bool IsDanger() const override { return !isDead; }
  void OnStruck(GameObject&, std::span<Rigidbody* const> bodies) override { Active(bodies); }
  Vec3 StrikerPosition() const override { return Object().Position(); }
  std::string_view KillerName() const override { return "whirlpool"; }
  float Radius() const override { return radius; }

  std::string_view TypeName() const override { return "Swirl"; }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnPhysicsStep(float dt) override;
  void OnDestroyed() override;

 private:
  void SizeToRadius();
  void Erase();
  Task Sink();
};

}  // namespace ri
