/*
 * Maps a haptic kind to its fixed name; none and a number outside the enum both leave the switch
 * and share the final return.
 */
#include "platform/services/HapticsService.h"

namespace ri {

std::string_view HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::selection: return "Selection";
    case HapticKind::success: return "Success";
    case HapticKind::warning: return "Warning";
    case HapticKind::failure: return "Failure";
    case HapticKind::lightImpact: return "LightImpact";
    case HapticKind::mediumImpact: return "MediumImpact";
    case HapticKind::heavyImpact: return "HeavyImpact";
    case HapticKind::none: break;
  }
  return "None";
}

}  // namespace ri
