#pragma once
// The entity templates of the bundle "InGameData". Each template is a
// builder set in code (the models, colliders and effects it makes); its
// editor-set values (tags, collider sizes, speeds, curves) are data, read
// from PrefabData.json, one object per template name.
#include <array>
#include <string_view>

#include "level/records/HazardKinds.h"
#include "platform/data/JsonRead.h"
#include "platform/scene/Prefab.h"

namespace ri {

struct PrefabData {
  // Templates that are no hazard kind, in the table's order.
  static constexpr std::array<std::string_view, 17> kOtherNames = {
      "pin",          "helicopter", "steamHole",  "rescuer", "suffer",  "stretcher",     "pathRecorder",
      "pathFinder",   "pathDrawer", "goal",       "stone",   "earthFX", "fightingSmoke", "biteSmoke",
      "spear",        "meatCrumbs", "star"};
  // Every template name: those above, then one per hazard kind in kind order.
  static constexpr auto kNames = [] {
    std::array<std::string_view, kOtherNames.size() + kHazardKinds.size()> names{};
    size_t i = 0;
    for (std::string_view n : kOtherNames) names[i++] = n;
    for (const HazardKind& k : kHazardKinds) names[i++] = k.Name();
    return names;
  }();

  PrefabData();

  Prefab pin;            // plain marker pin
  Prefab helicopter;     // Helicopter
  Prefab steamHole;      // SteamHole
  Prefab rescuer;        // Rescuer
  Prefab suffer;         // Sufferer
  Prefab stretcher;      // Stretcher
  Prefab pathRecorder;   // PathRecorder
  Prefab pathFinder;     // PathFinder
  Prefab pathDrawer;     // PathDrawer
  Prefab goal;           // Goal
  Prefab stone;          // plain object: the rock placed from a level picture
  Prefab earthFX;        // EarthFX
  Prefab fightingSmoke;  // plain object
  Prefab biteSmoke;      // plain object
  Prefab spear;          // Spear
  Prefab meatCrumbs;     // plain object
  Prefab star;           // Star
  // One template per hazard kind, in kind order (rock, vulcano, ...).
  std::array<Prefab, kHazardKinds.size()> hazards;

  // The template of a hazard kind, or null for none and unknown numbers.
  Prefab* Find(GimicType type);
  // The template of that name, or null.
  Prefab* Find(std::string_view name);
  // Editor-set values of a template: an object, empty when none were given.
  const Json& Values(std::string_view name) const;
  // Makes the template `name`, when there is one, build with
  // `build(world, parent, values)`, its editor-set values taken once here.
  template <class F>
  void SetBuilder(std::string_view name, F build) {
    if (Prefab* p = Find(name))
      p->build = [v = Values(name), build](World& w, GameObject* parent) { return build(w, parent, v); };
  }

  // Reads the values of every known template name; each must be an object.
  // A known name without values is reported; unknown names are ignored.
  void Read(const JsonReader& r);

 private:
  Json values_ = Json::object();
};

}  // namespace ri
