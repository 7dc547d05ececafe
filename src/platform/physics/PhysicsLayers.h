#pragma once
// Named physics layers (up to 32) and the symmetric matrix of which layers
// collide. Layers 0..3 are always "Default", "Floor", "NoFoamFloor" and
// "Unpaintable"; every pair collides until told otherwise.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace ri {

class PhysicsLayers {
 public:
  PhysicsLayers();

  // Index of the layer, registering it when new. Returns -1 (with an error
  // log) when the name is empty or all 32 layers are taken.
  int Register(std::string_view name);
  // Index of a registered layer, or -1.
  int Find(std::string_view name) const;
  // Name of a registered layer; empty for an unknown index.
  std::string_view Name(int layer) const;
  int Count() const { return static_cast<int>(names_.size()); }
  bool IsValid(int layer) const { return layer >= 0 && layer < Count(); }

  // Mask of the named layers; unknown names are skipped with an error log.
  LayerMask Mask(std::initializer_list<std::string_view> names) const;
  LayerMask Mask(std::span<const std::string> names) const;

  // Symmetric: setting (a, b) sets (b, a). Unknown indices are ignored.
  void SetCollide(int a, int b, bool collide);
  bool Collide(int a, int b) const;
  // Layers that layer `a` collides with.
  LayerMask CollideMask(int a) const { return IsValid(a) ? matrix_[a] : 0u; }
  // True when some layer of `a` collides with some layer of `b`.
  bool MasksCollide(LayerMask a, LayerMask b) const;

 private:
  LayerMask MaskOne(std::string_view name) const;

  std::vector<std::string> names_;
  std::array<LayerMask, kMaxPhysicsLayers> matrix_;
};

}  // namespace ri
