/*
 * Turns a platform kind into its fixed text; a value outside the enumerators also falls through to
 * "other".
 */
#include "platform/core/Device.h"

namespace ri {

std::string_view Device::KindName(PlatformKind k) {
  switch (k) {
    case PlatformKind::android: return "android";
    case PlatformKind::ios: return "ios";
    case PlatformKind::macPlayer: return "macPlayer";
    case PlatformKind::windowsPlayer: return "windowsPlayer";
    case PlatformKind::other: break;
  }
  return "other";
}

}  // namespace ri
