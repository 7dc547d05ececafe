/*
 * Maps template names and hazard kinds to prefab slots and keeps each template's values as JSON.
 * The constructor names the slots through the lookup by name, so each entry of kNames must resolve
 * there or a null pointer is dereferenced.
 */
#include "core/PrefabData.h"

#include "platform/core/Log.h"

namespace ri {

PrefabData::PrefabData() {
  for (std::string_view n : kNames) Find(n)->name = std::string(n);
}

Prefab* PrefabData::Find(GimicType type) {
  const int v = int(type);
  // Kinds are numbered from 1, so kind 1 is hazards[0]; 0 and numbers past the array give null.
  return (v >= 1 && v <= int(hazards.size())) ? &hazards[size_t(v - 1)] : nullptr;
}

Prefab* PrefabData::Find(std::string_view name) {
  Prefab* others[] = {&pin,        &helicopter, &steamHole, &rescuer, &suffer,  &stretcher,     &pathRecorder,
                      &pathFinder, &pathDrawer, &goal,      &stone,   &earthFX, &fightingSmoke, &biteSmoke,
                      &spear,      &meatCrumbs, &star};
  // Only the counts are checked here; the order must be kept equal to kOtherNames by hand, as the
  // index links name to slot.
  static_assert(std::size(others) == kOtherNames.size());
  for (size_t i = 0; i < kOtherNames.size(); ++i)
    if (kOtherNames[i] == name) return others[i];
  if (const HazardKind* k = HazardKindOfTemplate(name); k && k->Name() == name) return Find(k->type);
  return nullptr;
}

const Json& PrefabData::Values(std::string_view name) const {
  static const Json kEmpty = Json::object();
  const auto it = values_.find(name);
  return it == values_.end() ? kEmpty : *it;
}

void PrefabData::Read(const JsonReader& r) {
  for (std::string_view n : kNames) {
    const Json* v = r.Find(n);
    if (!v) {
      log::ErrorF("{}: no values for the template '{}'", r.Path(), n);
      continue;
    }
    if (!v->is_object()) {
      ReportWrongJsonType(r.KeyPath(n), "an object", *v);
      continue;
    }
    values_[std::string(n)] = *v;
  }
}

}  // namespace ri
