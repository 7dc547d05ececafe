/*
 * Keeps the ordered list of hazard families that kind lookups and template registration walk. When
 * two families claim one kind, the earlier registered one wins. The component maker given to the
 * level builder searches the list on each run, so a family added later takes effect without
 * installing the maker again.
 */
#include "hazards/HazardFamilies.h"

#include <algorithm>
#include <vector>

#include "hazards/Hazard.h"
#include "level/Prefabs.h"

namespace ri {

namespace {

std::vector<const HazardFamily*>& Registered() {
  // Built on first use, so registering works however early it is called.
  static std::vector<const HazardFamily*> families;
  return families;
}

// A stand-in copy of a hazard kind: its family's component, else the base.
void AddKindComponent(GameObject& root, GimicType type) {
  const HazardFamily* f = HazardFamilyOfKind(type);
  if (f && f->addComponent) f->addComponent(root, type);
  else root.AddComponent<Hazard>(type);
}

}  // namespace

void RegisterHazardFamilies() {
  Registered().clear();
  SetHazardComponentMaker(&AddKindComponent);
#define RI_REGISTER_HAZARD_FAMILY(family) RegisterHazardFamily(family##Family());
  RI_HAZARD_FAMILIES(RI_REGISTER_HAZARD_FAMILY)
#undef RI_REGISTER_HAZARD_FAMILY
}

void ForgetHazardFamilies() {
  Registered().clear();
  SetHazardComponentMaker(&AddKindComponent);
}

void RegisterHazardFamily(const HazardFamily& family) {
  std::vector<const HazardFamily*>& all = Registered();
  // Families are compared by address, so two separate values with equal contents are both kept.
  if (std::find(all.begin(), all.end(), &family) == all.end()) all.push_back(&family);
}

std::span<const HazardFamily* const> HazardFamilies() { return Registered(); }

const HazardFamily* HazardFamilyOfKind(GimicType type) {
  for (const HazardFamily* f : Registered())
    if (std::find(f->kinds.begin(), f->kinds.end(), type) != f->kinds.end()) return f;
  return nullptr;
}

void RegisterHazardFamilyTemplates(PrefabData& data) {
  for (const HazardFamily* f : Registered())
    if (f->registerTemplates) f->registerTemplates(data);
}

}  // namespace ri
