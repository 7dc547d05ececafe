#pragma once
// The entity templates a benchmark scene copies from, as a game starts with
// them: the process values of a fresh game, the shipped PrefabData.json read
// into `prefab`, the actors' and the hazard families' builders registered on
// it, and G.prefab pointing at it. False (the benchmark skipped with the
// reason) when the data cannot be read.
#include <benchmark/benchmark.h>

#include <string>

#include "actors/ActorTemplates.h"
#include "app/ProcessState.h"
#include "core/G.h"
#include "core/PrefabData.h"
#include "hazards/HazardFamilies.h"
#include "platform/data/Files.h"
#include "platform/data/JsonRead.h"

namespace ri::bench {

inline bool LoadGameTemplates(benchmark::State& state, PrefabData& prefab) {
  ResetProcessState();
  std::string text;
  if (!ReadFileText(std::string(RI_DEFAULT_DATA_DIR) + "/InGameData/PrefabData.json", text) ||
      !ReadJsonText(text, prefab, "PrefabData.json")) {
    state.SkipWithError("no PrefabData.json");
    return false;
  }
  RegisterActorTemplates(prefab);
  RegisterHazardFamilyTemplates(prefab);
  G::prefab = &prefab;
  return true;
}

}  // namespace ri::bench
