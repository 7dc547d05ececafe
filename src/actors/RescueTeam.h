#pragma once
// The player's side of a level: the leader (rescuer0), the follower
// (rescuer1) and the stretcher between them. Each frame the leader is put
// where the team navigation (G.nav) says along its path and the follower
// on the leader's trail; the team reports each goal it reaches once per
// phase, starts the pick-up 0.4 s after reaching the sufferer, turns about
// with the sufferer on the stretcher and walks back. Deaths are recorded
// with who died and why.
//
// Reached through G.team. The cave or raft the leader stands in (set by the
// leader's triggers) is `cave` / `raft`; a mermaid that has caught the
// team's eye is `mermaid` (the charm walk: CharmTowards).
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "level/records/IJsonObj.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/GameObject.h"

namespace ri {

class Rescuer;
class Stretcher;
class ICaveGate;
class IRaftDock;

class RescueTeam : public Component, public IJsonObj {
 public:
  static constexpr float kDefaultMoveSpeed = 10.0f;
  static constexpr float kPickUpDelay = 0.4f;       // reaching the sufferer to the level's pick-up
  static constexpr float kReachDistSq = 0.04f;      // a goal is reached within 0.2 units
  static constexpr float kCharmSpeedFactor = 0.5f;  // charmed walk, of moveSpeed
  static constexpr float kCharmTurnTime = 0.2f;
  static constexpr float kCharmSingTime = 0.5f;

  Ref<Rescuer> rescuer0, rescuer1;
  ObjRef rescuer0Pos, rescuer1Pos;  // the starting spots of this attempt
  Ref<Stretcher> stretcher;
  float moveSpeed = kDefaultMoveSpeed;
  float backSpeed = kDefaultMoveSpeed;
  int reachGoalIdx = INT_MAX;
  // The cave or raft whose trigger the leader stands in (components that
  // implement ICaveGate / IRaftDock), or none.
  Ref<Component> cave, raft;
  // The mermaid that caught the team's eye, and whether its song has charmed them.
  ObjRef mermaid;
  bool isCharmed = false;
  float animWalkSpeed = 0.0f;
  int currSkinIdx = 0;

  struct Death {
    int who = 0;         // 0 leader, 1 follower
    std::string cause;   // the contact's tag, "fall", or "lost" (killed with the level)
    double time = 0.0;   // game time
  };
  // The deaths since the level was started as new (the first kMaxDeaths:
  // retries never grow it without bound).
  static constexpr size_t kMaxDeaths = 256;
  std::vector<Death> deaths;

  // Makes the two rescuers, the stretcher and the start markers when missing
  // (template copies "rescuer", "stretcher") and pairs them.
  void Build();

  // ---- IJsonObj: a RescuerJson (pos0, eulY0, pos1) ----
  JsonRecord ToJson() const override;
  void FromJson(const JsonRecord& json) override;
  // The builder's placement: leader at pos0 with yaw, follower at pos1, and
  // the start markers with them.
  void Place(const Vec3& pos0, float yaw0, const Vec3& pos1);

  void SetSkin(int skinIdx);
  // The start markers take the rescuers' current places (first stroke).
  void ApplyInitPos();
  // Level start: alive, shown, nothing carried, no goal reported.
  void Restart(bool startAsNew = false);
  // The level's pick-up: stretcher carries the sufferer, the rescuers swap
  // places and turn about.
  void OnPickUpSufferer();
  // The level is lost: both rescuers die (walk animation `finalWalkSpeed`),
  // the stretcher too when `stretcherDead`.
  void Kill(bool stretcherDead, float finalWalkSpeed);
  // At the take-off: rescuers, stretcher and the sufferer on it hidden.
  void Hide();
  // The charm by a mermaid at `target`: the leader turns to it, the song
  // (`sing`, may be empty) plays, then the team walks to it at half speed.
  void CharmTowards(GameObject& target, std::function<void()> sing = {});
  void SetMoveAnimSpeed(float speed);

  // Goal reports, once per phase (see reachGoalIdx).
  void OnReachGoal(int i);
  void OnReachGoalBack(int i);

  ICaveGate* Cave() const;
  IRaftDock* Raft() const;
  GameObject* Leader() const;
  GameObject* Follower() const;

  // One frame of team movement (what OnFrame does).
  void Move();

  std::string_view TypeName() const override { return "RescueTeam"; }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  void MoveForward();
  void MoveBack();
  void MoveCharmed();
  void PlaceFollower(bool copyRotationWhenClose);
  void NoteDeaths();
  Task PickUpAfterDelay();
  Task Charm(ObjRef target, std::function<void()> sing);
  bool noted_[2] = {false, false};
};

}  // namespace ri
