#pragma once
// Every process-wide value the game keeps outside a World, put back to how a
// fresh process starts: the registry G (whose handles would otherwise resolve
// in the next test's world), the loading phases and timing recorder, the
// device kind and density, the ad manager's instance, the preference store
// behind MyPrefs, the catalogue's format flag, the clock override, the
// shared random stream, the actors' placers and the registered hazard families. Tests that run
// a game or build levels call it before and after.
#include "actors/ActorTemplates.h"
#include "core/G.h"
#include "core/LevelManager.h"
#include "core/LoadingRecorder.h"
#include "core/LoadingScreen.h"
#include "hazards/HazardFamilies.h"
#include "meta/record/MyPrefs.h"
#include "platform/core/DateTime.h"
#include "platform/core/Device.h"
#include "platform/core/Random.h"
#include "services/AdManager.h"

namespace ri::test {

inline void ResetProcessStatics() {
  G::Reset();
  LoadingScreen::ClearPhases();
  LoadingRecorder::Reset();
  LoadingRecorder::SetClock({});
  Device::SetKind(PlatformKind::other);
  Device::SetDensity(1.0f);
  AdManager::ForgetInstance();
  MyPrefs::SetStore(nullptr);
  LevelManager::loadFromOldFormat = false;
  UtcClock::SetOverride({});
  Random::Global().Seed(Random::kDefaultSeed);
  RegisterActorPlacers();
  RegisterHazardFamilies();
}

}  // namespace ri::test
