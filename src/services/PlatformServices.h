#pragma once
// The game's outside world on this build: the services interface answered by
// the platform wrappers. Set as G::services at start-up; what a wrapper does
// not serve yet stays the interface's no-op.
#include "core/GameServices.h"

namespace ri {

class PlatformServices : public GameServices {
 public:
  // AdManager's paced interstitial (nothing without a live ad manager).
  void ShowInterstitial() override;
};

}  // namespace ri
