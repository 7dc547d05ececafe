#include "core/PrefabData.h"

#include "platform/core/Log.h"

namespace ri {

PrefabData::PrefabData() {
  for (std::string_view n : kNames) Find(n)->name = std::string(n);
}

Prefab* PrefabData::Find(std::string_view name) {
  Prefab* all[] = {&pin,       &helicopter, &tornado,  &vulcano,       &steam,     &steamHole, &rescuer,
                   &suffer,    &stretcher,  &pathRecorder, &pathFinder, &pathDrawer, &goal,    &stone,
                   &rock,      &earthFX,    &beast,    &fightingSmoke, &biteSmoke, &spear,     &hunter,
                   &meat,      &meatCrumbs, &shark,    &fruit,         &monkey,    &star,      &tako,
                   &cave,      &raft,       &mermaid,  &bomb,          &swirl,     &skull,     &fire,
                   &fog,       &smoke,      &boiling};
  static_assert(std::size(all) == kNames.size());
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return all[i];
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
