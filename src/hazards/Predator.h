#pragma once
// What the props and the rescue side see of a predator (a beast) without
// knowing its family: whether it is out hunting and the fight it stands in.
// Caves and rafts ask it which kinds of hunter wait beyond them.
namespace ri {

class GameObject;

class IPredator {
 public:
  virtual ~IPredator() = default;
  // Idle or running: it hunts (and another predator can run into it).
  virtual bool IsHunting() const = 0;
  // The fighting smoke of the fight it stands in; null unless fighting.
  virtual GameObject* FightSmoke() const = 0;
};

}  // namespace ri
