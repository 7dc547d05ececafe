#pragma once
// A hunter's weapon: a spear or a boomerang. Held in the hunter's hand it
// is harmless; once the shot starts it is dangerous (a blade kept in hand
// when the target stood within reach); thrown, it flies at its target,
// turning to meet it every frame; spent (it hit something, or its hunter
// died) it drops, shrinks away and kills nothing more. A boomerang that
// loses its target, or flies past its reach from where it was thrown,
// turns back and homes on its hunter's hand (still deadly on the way); in
// the hand again it is held and harmless. A spear flies on.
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
  // Thrown from `home` (the hunter's hand, where a boomerang comes back
  // to); a boomerang turns back beyond `reach` units from its start.
  void Fly(GameObject* home = nullptr, float reach = 0);
  // True while a boomerang flies back to its hunter.
  bool IsReturning() const { return returning_; }
  // Stops the weapon: it falls free (pushed away from `by` when given),
  // shrinks away after a second and kills nothing more. Once only.
  void OnHit(const GameObject* by);
  // "held", "dangerous", "flying", "returning" or "spent".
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
  // Moves `dt` toward `aim` (turning to face it first); true when it got there.
  bool Approach(const Vec3& aim, float dt);

  float spin_ = 0;
  ObjRef home_;
  Vec3 start_{0};
  float reach_ = 0;
  bool returning_ = false;
};

}  // namespace ri
