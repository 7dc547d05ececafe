#pragma once
// A land predator that hunts over the painted road. Its path agent asks it
// twice a second what to hunt, most wanted first: the leading rescuer, the
// sufferer, bait (never for the hunter skin), living hunters, fights, other
// idle or running beasts, caves and rafts leading to any of these; then
// its wander point. It kills what it touches (through the rescuers' and the
// sufferer's contact rules), fights another beast it runs into (both stand
// fighting for good around one fighting smoke), stops to eat bait, and dies
// once of a spear, shark, tornado, whirlpool, steam hole, octopus arm or
// bomb, shrinking away after a delay that depends on the cause.
//
// Until the rescue team module exists, the leader and the sufferer are the
// level builder's `rescuer0` and `suffer` objects.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "hazards/Hazard.h"
#include "hazards/Predator.h"
#include "level/records/SkinNames.h"

namespace ri {

class Animator;
class Collider;
class PathFinderAgent;
class Rigidbody;

class Beast : public Hazard, public IPredator {
 public:
  enum class State : int { idle = 0, run = 1, fight = 2, eat = 3, dead = 4 };
  enum class Skin : int { wolf = 0, puma = 1, bear = 2, yeti = 3, hunter = 4, wani = 5 };
  static constexpr int kSkinCount = 6;
  static constexpr std::array<std::string_view, kSkinCount> kSkinNames = kBeastSkinNames;
  // The skin models' object names under `model`, by skin.
  static constexpr std::array<std::string_view, kSkinCount> kModelNames = {"wolf", "lion",   "bear",
                                                                           "yeti", "hunter", "croco"};
  static constexpr float kBiteBreakTime = 1.0f;  // the pause after a bite
  static constexpr float kMoveEpsilon = 0.01f;   // moved this frame above this distance
  static constexpr float kSmokeSearchRadius = 20.0f;
  static constexpr float kSmokeLift = 0.5f;
  static constexpr float kSwirlReach = 0.8f;     // swallowed inside this fraction of the radius

  ObjRef model;                         // holds the skin models (shrunk on death)
  std::array<ObjRef, kSkinCount> skins; // wolf, lion, bear, yeti, hunter, croco
  ObjRef fightingSmoke;                 // of the fight this beast is in
  Ref<Animator> anim;                   // of the shown skin model
  Vec3 lastPos{0};
  State state = State::idle;
  Ref<Rigidbody> rigid;
  std::vector<Ref<Collider>> colls;     // of itself and its children
  float biteBreakTick = 0.0f;
  Ref<PathFinderAgent> agent;
  ObjRef cave, raft;                    // the portal trigger it stands in
  Skin skin = Skin::wolf;
  int lastSkin = -1;

  Beast() : Hazard(GimicType::beast) {}

  bool isHunter() const { return skin == Skin::hunter; }
  bool isDead() const { return state == State::dead; }
  bool IsHunting() const override { return state == State::idle || state == State::run; }
  bool IsChasing() const override { return state == State::run; }
  GameObject* FightSmoke() const override { return state == State::fight ? fightingSmoke.Get() : nullptr; }
  bool CanStrike() const override { return state != State::fight && state != State::dead; }

  // The skin of a record's skin name (exact case); any other name: wolf,
  // except bear on an ice main theme.
  static Skin SkinOfName(std::string_view name, ThemeMainType theme);

  void SetJata(const TrapJata& jata) override;
  JsonRecord ToJson() const override;
  void FromJson(const JsonRecord& json) override;
  void Restart() override;
  std::string_view StateName() const override;

  // Shows the model of `skin`, hides the other five, takes its animator.
  void RefreshSkin();
  // The pause after biting a rescuer or hunter.
  void Bite() override { biteBreakTick = kBiteBreakTime; }
  // Dies once: state dead, body freed to tumble, dead animation, no more
  // path finding; after `disappearTime` s the model shrinks away. `killer`
  // names the cause in the death log.
  void Dead(float disappearTime, std::string_view killer = "");
  // The targets, most wanted first (hooked to the agent).
  void OnRequestTargets(std::vector<ObjRef>& targets);
  // The end of a path (hooked to the agent): through a cave, onto a raft.
  void OnReachGoal();
  // Marks the road it stands on at the start, and all joined to it, on the
  // island (BeastGroundMarks on the hazard container).
  void MarkGround() const;
  // "beast <n> (<skin>)", n its place among the container's beasts.
  std::string Label() const override;

  std::string_view TypeName() const override { return "Beast"; }

  void OnCollisionEnter(const Contact& c) override;
  void OnTriggerEnter(const Contact& c) override;
  void OnTriggerStay(const Contact& c) override;
  void OnTriggerExit(const Contact& c) override;

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void StartFight(Beast& other);
  void DieOf(const GameObject& hazard, std::string_view tag);
  Task DeathSequence(float disappearTime);
};

}  // namespace ri
