/*
 * Forwards the interstitial request to AdManager and overrides nothing else.
 */
#include "services/PlatformServices.h"

#include "services/AdManager.h"

namespace ri {

void PlatformServices::ShowInterstitial() { AdManager::ShowInterstitial(); }

}  // namespace ri
