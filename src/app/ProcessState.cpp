/*
 * Overwrites process-wide settings, registries and service pointers with fixed starting values in
 * one straight pass, without looking at what they held.
 */
#include "app/ProcessState.h"

#include "core/G.h"
#include "core/LevelManager.h"
#include "core/LoadingRecorder.h"
#include "core/LoadingScreen.h"
#include "actors/ActorTemplates.h"
#include "hazards/HazardFamilies.h"
#include "meta/UIManager.h"
#include "meta/record/MyPrefs.h"
#include "platform/core/DateTime.h"
#include "platform/core/Device.h"
#include "platform/core/Random.h"
#include "services/AdManager.h"
#include "services/AlertDialog.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionReporter.h"

namespace ri {

void ResetProcessState() {
  Device::SetKind(PlatformKind::other);
  Device::SetDensity(1.0f);
  UtcClock::SetOverride({});
  // Reseeding restarts the shared stream, so a game that wants another seed has to set it after
  // this call.
  Random::Global().Seed(Random::kDefaultSeed);

  G::Reset();

  LoadingScreen::ClearPhases();
  LoadingRecorder::Reset();
  LoadingRecorder::SetClock({});

  LevelManager::loadFromOldFormat = false;
  RegisterActorPlacers();
  RegisterHazardFamilies();

  UIManager::bannerTopY = 0;
  MyPrefs::Reset();

  AdManager::ForgetInstance();
  // Null unhooks the service set by an earlier game, so the next one starts with none.
  AnalyticsManager::SetService(nullptr);
  AttributionReporter::Start(nullptr, {});
  AlertDialog::SetCurrentActivity(nullptr);
}

}  // namespace ri
