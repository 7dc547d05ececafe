#pragma once
// What the props and the rescue side see of a predator (a beast) without
// knowing its family: whether it is out hunting and the fight it stands in.
// Caves and rafts ask it which kinds of hunter wait beyond them.
#include <string>

namespace ri {

class GameObject;

class IPredator {
 public:
  virtual ~IPredator() = default;
  // Idle or running: it hunts (and another predator can run into it).
  virtual bool IsHunting() const = 0;
  // Running at something it can reach (not walking its own beat): it has
  // noticed a way to its prey.
  virtual bool IsChasing() const = 0;
  // The fighting smoke of the fight it stands in; null unless fighting.
  virtual GameObject* FightSmoke() const = 0;
  // Neither fighting nor dead (idle, running or eating): it kills a hunter
  // it runs into.
  virtual bool CanStrike() const = 0;
  // The pause after biting someone.
  virtual void Bite() = 0;
  // Its name in the death log ("beast 1 (bear)").
  virtual std::string Label() const = 0;
};

}  // namespace ri
