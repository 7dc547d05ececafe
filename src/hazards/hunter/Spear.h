#pragma once
// A hunter's weapon: a spear or a boomerang. Held in the hunter's hand it
// is harmless; once the shot starts it is dangerous (a blade kept in hand
// when the target stood within reach); thrown, it flies at its target,
// turning to meet it every frame; spent (it hit something, or its hunter
// died) it drops, shrinks away and kills nothing more.
#include <string_view>

#include "hazards/BeastBane.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ri {

class Rigidbody;

class Spear : public Component, public IBeastBane {
 public:
  static constexpr float kDefaultSpeed = 24.0f;
  static constexpr float kSpinSpeed = 1800.0f;  // the boomerang, degrees per second about its x axis
  static constexpr float kVanishDelay = 1.0f;

  Ref<Rigidbody> rigid;
  float speed = kDefaultSpeed;
  bool isDanger = false;  // kills a rescuer that touches it
  bool isFlying = false;  // thrown (stays set once spent)
  bool isDead = false;    // spent
  ObjRef target;
  ObjRef model0, model1;  // spear, boomerang

  // "boomerang" shows the boomerang; any other name the spear.
  void SetWeapon(std::string_view weaponName);
  bool IsBoomerang() const;
  // "spear" or "boomerang": the cause a death by it names.
  std::string_view WeaponName() const { return IsBoomerang() ? "boomerang" : "spear"; }
  void Fly() { isFlying = true; }
  // Stops the weapon: it falls free (pushed away from `by` when given),
  // shrinks away after a second and kills nothing more. Once only.
  void OnHit(const GameObject* by);
  // "held", "dangerous", "flying" or "spent".
  std::string_view StateName() const;

  // Deadly to a beast only while flying and not spent.
  bool IsDanger() const override { return isFlying && !isDead; }
  void OnStruck(GameObject& beast, std::span<Rigidbody* const> bodies) override;
  Vec3 StrikerPosition() const override { return Object().Position(); }
  std::string_view KillerName() const override { return WeaponName(); }

  std::string_view TypeName() const override { return "Spear"; }

  void OnTriggerEnter(const Contact& c) override;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  float spin_ = 0;
};

}  // namespace ri
