#pragma once
// A template: a named function that builds an object tree. Copies are made by
// World::Instantiate, which runs the builder inside a creation batch so every
// object of the copy exists before any OnCreate runs.
#include <functional>
#include <string>

namespace ri {

class GameObject;
class World;

struct Prefab {
  std::string name;
  // Builds the copy's root (named after the prefab unless it renames it) under
  // the given parent (may be null).
  std::function<GameObject*(World&, GameObject* parent)> build;
  explicit operator bool() const { return bool(build); }
};

}  // namespace ri
