#pragma once
// The entity templates of the bundle "InGameData". Each template is a
// builder set in code (the models, colliders and effects it makes); its
// editor-set values (tags, collider sizes, speeds, curves) are data, read
// from PrefabData.json, one object per template name.
#include <array>
#include <string_view>

#include "platform/data/JsonRead.h"
#include "platform/scene/Prefab.h"

namespace ri {

struct PrefabData {
  // Template names, in the table's order.
  static constexpr std::array<std::string_view, 38> kNames = {
      "pin",       "helicopter", "tornado",   "vulcano",       "steam",     "steamHole", "rescuer",
      "suffer",    "stretcher",  "pathRecorder", "pathFinder", "pathDrawer", "goal",     "stone",
      "rock",      "earthFX",    "beast",     "fightingSmoke", "biteSmoke", "spear",     "hunter",
      "meat",      "meatCrumbs", "shark",     "fruit",         "monkey",    "star",      "tako",
      "cave",      "raft",       "mermaid",   "bomb",          "swirl",     "skull",     "fire",
      "fog",       "smoke",      "boiling"};

  PrefabData();

  Prefab pin;            // plain marker pin
  Prefab helicopter;     // Helicopter
  Prefab tornado;        // Tornado
  Prefab vulcano;        // Vulcano
  Prefab steam;          // SteamArea
  Prefab steamHole;      // SteamHole
  Prefab rescuer;        // Rescuer
  Prefab suffer;         // Sufferer
  Prefab stretcher;      // Stretcher
  Prefab pathRecorder;   // PathRecorder
  Prefab pathFinder;     // PathFinder
  Prefab pathDrawer;     // PathDrawer
  Prefab goal;           // Goal
  Prefab stone;          // plain object: the rock placed from a level picture
  Prefab rock;           // Rock: the rock placed from a JSON level
  Prefab earthFX;        // EarthFX
  Prefab beast;          // Beast
  Prefab fightingSmoke;  // plain object
  Prefab biteSmoke;      // plain object
  Prefab spear;          // Spear
  Prefab hunter;         // Hunter
  Prefab meat;           // Meat
  Prefab meatCrumbs;     // plain object
  Prefab shark;          // Shark
  Prefab fruit;          // Fruit
  Prefab monkey;         // Monkey
  Prefab star;           // Star
  Prefab tako;           // Tako
  Prefab cave;           // Cave
  Prefab raft;           // Raft
  Prefab mermaid;        // Mermaid
  Prefab bomb;           // Bomb
  Prefab swirl;          // Swirl
  Prefab skull;          // Skull
  Prefab fire;           // Fire
  Prefab fog;            // Fog
  Prefab smoke;          // Smoke
  Prefab boiling;        // Boiling

  // The template of that name, or null.
  Prefab* Find(std::string_view name);
  // Editor-set values of a template: an object, empty when none were given.
  const Json& Values(std::string_view name) const;

  // Reads the values of every known template name; each must be an object.
  // A known name without values is reported; unknown names are ignored.
  void Read(const JsonReader& r);

 private:
  Json values_ = Json::object();
};

}  // namespace ri
