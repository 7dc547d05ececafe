#pragma once
// The mermaid: she sits in the water and, every `heartShootTime` seconds of
// the rescue phase, sends a ring of hearts flying straight outward at a
// fixed height, a fixed step per frame. With two wander stones she also
// dives from one to the other every `swimTime` seconds, withdrawing the
// hearts still in flight. A rescuer touching a heart charms the team (the
// rescue team's charm walk: it turns to her, she sings for good, and the
// rescuers walk straight to her until they leave the ground).
//
// Hearts come from a pool she keeps: a spent heart is hidden and sent
// again, so a volley makes nothing new once the pool has grown to what
// is in flight at once.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "hazards/Hazard.h"
#include "platform/core/AnimationCurve.h"

namespace ri {

class Animator;
class Material;
class Mermaid;

// Marks the stone template (a child of the mermaid) and its copies.
class MermaidStone : public Component {
 public:
  std::string_view TypeName() const override { return "MermaidStone"; }
};

class MermaidHeart : public Component {
 public:
  static constexpr float kHitTime = 0.4f;
  static constexpr float kKillTime = 0.2f;

  Vec3 dir{0, 0, 1};
  float speed = 0;     // units per frame
  Vec3 originPos{0};
  float maxFlyDis = 0;
  Ref<Mermaid> mermaid;  // who sent it (none once she is gone)
  std::shared_ptr<Material> mat;  // its own copy, shared by its parts
  Vec4 color{1};
  ObjRef heart;          // the model
  bool doFly = true;

  // Sent off again from `origin` along `direction` (a pooled heart).
  void Launch(Mermaid& from, const Vec3& origin, const Vec3& direction, float perFrame, float reach);
  // Spent on a rescuer: it swells and fades to white over 0.4 s, then goes.
  void OnHit();
  // Withdrawn by its mermaid: it shrinks away over 0.2 s, then goes.
  void Kill();
  // In flight (sent and neither spent nor gone).
  bool InFlight() const { return doFly && Object().ActiveSelf(); }
  // Gone: hidden until sent again.
  bool IsGone() const { return !Object().ActiveSelf(); }

  std::string_view TypeName() const override { return "MermaidHeart"; }

 protected:
  void OnFrame() override;

 private:
  enum class End { none, hit, kill };
  void Gone();
  End ending_ = End::none;
  float endTime_ = 0;
};

class Mermaid : public Hazard {
 public:
  enum class State : int { idle = 0, sing = 1, swim = 2 };
  static constexpr float kFirstVolley = 0.2f;  // into the rescue phase
  static constexpr float kDiveTime = 2.0f;
  static constexpr float kSurfaceTime = 0.2f;
  static constexpr float kHeartHeight = 0.75f;
  static constexpr float kStoneOffset = 1.0f;
  // Logged once when a record gives a period that would send a volley every frame.
  static constexpr const char* kBadPeriodLog = "Mermaid heartShootTime <= 0: no hearts are sent";

  Ref<Animator> anim;
  ObjRef singObj;
  // Makes one heart under `parent` (editor-set template).
  std::function<GameObject*(World&, GameObject* parent)> mermaidHeartPrefab;
  std::vector<Ref<MermaidHeart>> hearts;  // the hearts of the volleys not yet gone
  ObjRef stone, stone0, stone1;
  // Makes one wander stone (editor-set, the look of `stone`).
  std::function<GameObject*(World&, GameObject* parent)> stonePrefab;
  float shootHeartTick = 0;
  int heartCount = 4;
  float heartBeginAngle = 0;
  float heartFlyDis = 8;
  float heartFlySpeed = 0.12f;
  float heartShootTime = 2;
  float swimTime = 4, swimTick = 0;
  int currPosIdx = 0;
  AnimationCurve swimCurve{{0.0f, 0.4f}, {0.5f, 0.0f}, {1.0f, 0.4f}};
  State state = State::idle;

  Mermaid() : Hazard(GimicType::mermaid) {}

  Vec3 pos0() const { return stone0 ? stone0->Position() : Vec3(0); }
  Vec3 pos1() const { return stone1 ? stone1->Position() : Vec3(0); }

  void SetJata(const TrapJata& jata) override;
  JsonRecord ToJson() const override;
  void FromJson(const JsonRecord& json) override;
  void Restart() override;
  std::string_view StateName() const override;
  // "hearts": the hearts in flight.
  void ReportFields(Json& entry) const override;

  // Makes the missing stones at her position -1 / +1 along x.
  void CreateWanderStones();
  // One ring of `heartCount` hearts (nothing when it is 0 or less).
  void ShootHears();
  // Starts the dive to the other stone (with both stones); her frames carry it.
  void Swim();
  Vec3 GetSwimPos(const Vec3& from, const Vec3& to, float f) const;
  // Charmed the team: she sings for the rest of the level.
  void Sing();
  int HeartsInFlight() const;

  std::string_view TypeName() const override { return "Mermaid"; }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  MermaidHeart* TakeHeart();
  void ApplyValues(int count, float begin, float dis, float speed, float shootTime, float swim);
  void AdvanceSwim(float dt);
  Vec3 diveFrom_{0}, diveTo_{0};
  Quat diveRotation_{1, 0, 0, 0};
  float diveTime_ = 0, surfaceTime_ = 0;
  int diveFrames_ = 0;
  std::vector<Ref<MermaidHeart>> pool_;
  bool badPeriodLogged_ = false;
};

}  // namespace ri
