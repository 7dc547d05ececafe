#pragma once
// A collectible lying on the ground: a star, coin, gem or key. It spins
// about the vertical axis; a living rescuer who enters its trigger while the
// level is in phase rescue collects it (the rescuer's contact table calls
// Trigger): it flies to its counter on the top bar, and only on arrival does
// the level's count of its kind go up (StarModule.AddStar). A collected star
// ignores further contacts and is hidden on arrival.
#include "level/records/IJsonObj.h"
#include "platform/data/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ri {

class StarModule;

class Star : public Component, public IJsonObj {
 public:
  enum class Type : int { star = 0, coin = 1, gem = 2, key = 3 };

  static constexpr float kFlightStartSpeed = 2.0f;     // units per second
  static constexpr float kFlightAcceleration = 80.0f;  // units per second squared
  static constexpr float kArriveDistance = 0.1f;       // units
  static constexpr float kDefaultRotateSpeed = 90.0f;  // degrees per second
  // Radius of the pick-up trigger (a sphere resting on the ground). The team
  // walks the shortest line through the painted road, which passes up to
  // about a brush radius beside a coin the stroke went over, so the trigger
  // reaches that far; it stays short of the spacing between a rescuer's
  // start and the nearest collectible a level places, so nothing is touched
  // before the walk.
  static constexpr float kDefaultTriggerRadius = 0.75f;

  ObjRef coin, diamond, key, starModel;  // the looks (the star kind shows starModel)
  Type type = Type::star;
  Type lastType = Type::star;
  float rotateSpeed = kDefaultRotateSpeed;
  bool isDead = false;  // collected
  // The module that counts it on arrival; none: G.stars.
  Ref<StarModule> module;

  void SetType(Type t);
  // Collect: starts the flight (once).
  void Trigger();
  bool HasArrived() const { return arrived_; }

  JsonRecord ToJson() const override;
  void FromJson(const JsonRecord& json) override;

  std::string_view TypeName() const override { return "Star"; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override { isDead = false; }
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  Task Fly();
  StarModule* Module() const;
  bool arrived_ = false;
  bool hidePending_ = false;
};

// Makes `o` a collectible of `type` (0 star, 1 coin, 2 gem, 3 key): the
// component, its trigger and looks from the `star` template's values. For
// collectibles the level builder places.
Star* AttachStar(GameObject& o, int type);

}  // namespace ri
