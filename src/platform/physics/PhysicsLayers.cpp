/*
 * Keeps the named collision layers and which pairs of them collide. A layer's number is its index
 * in names_, its bit in a LayerMask and its row in matrix_.
 */
#include "platform/physics/PhysicsLayers.h"

#include <bit>

#include "platform/core/Log.h"

namespace ri {

// Rows of layers not yet registered are filled too, so a new layer starts out colliding with
// everything.
PhysicsLayers::PhysicsLayers() {
  matrix_.fill(kAllLayers);
  names_ = {"Default", "Floor", "NoFoamFloor", "Unpaintable"};
}

int PhysicsLayers::Register(std::string_view name) {
  if (name.empty()) {
    log::Error("Physics layer name is empty");
    return -1;
  }
  // Looked up before the capacity test, so a known name still gets its number when the table is
  // full.
  if (int found = Find(name); found >= 0) return found;
  if (Count() >= kMaxPhysicsLayers) {
    log::ErrorF("Physics layer \"{}\" not registered: all {} layers are taken", name, kMaxPhysicsLayers);
    return -1;
  }
  names_.emplace_back(name);
  return Count() - 1;
}

int PhysicsLayers::Find(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    if (names_[i] == name) return i;
  }
  return -1;
}

std::string_view PhysicsLayers::Name(int layer) const {
  return IsValid(layer) ? std::string_view(names_[layer]) : std::string_view();
}

LayerMask PhysicsLayers::MaskOne(std::string_view name) const {
  int layer = Find(name);
  if (layer < 0) {
    log::ErrorF("Unknown physics layer \"{}\"", name);
    return 0;
  }
  return LayerMask{1} << layer;
}

// An unknown name logs and adds no bit; the others still count. "Floor" and "Unpaintable" give 2 |
// 8 = 10.
LayerMask PhysicsLayers::Mask(std::initializer_list<std::string_view> names) const {
  LayerMask mask = 0;
  for (std::string_view name : names) mask |= MaskOne(name);
  return mask;
}

LayerMask PhysicsLayers::Mask(std::span<const std::string> names) const {
  LayerMask mask = 0;
  for (const std::string& name : names) mask |= MaskOne(name);
  return mask;
}

// Writes both rows to keep the matrix symmetric, which lets Collide and MasksCollide read just one
// side.
void PhysicsLayers::SetCollide(int a, int b, bool collide) {
  if (!IsValid(a) || !IsValid(b)) return;
  const LayerMask bitA = LayerMask{1} << a;
  const LayerMask bitB = LayerMask{1} << b;
  if (collide) {
    matrix_[a] |= bitB;
    matrix_[b] |= bitA;
  } else {
    matrix_[a] &= ~bitB;
    matrix_[b] &= ~bitA;
  }
}

bool PhysicsLayers::Collide(int a, int b) const {
  if (!IsValid(a) || !IsValid(b)) return false;
  return (matrix_[a] >> b) & 1u;
}

bool PhysicsLayers::MasksCollide(LayerMask a, LayerMask b) const {
  while (a != 0) {
    const int layer = std::countr_zero(a);
    if (matrix_[layer] & b) return true;
    // Clears the lowest set bit: 0b1010 visits layer 1, then layer 3, then ends.
    a &= a - 1;
  }
  return false;
}

}  // namespace ri
