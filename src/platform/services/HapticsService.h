#pragma once
// The haptics service: vibration by duration and amplitude (Android), and
// the haptic kinds of iOS. Pulses are fire-and-forget.
#include <cstdint>
#include <string_view>

namespace ri {

// Numbered in this order on purpose: the tuning panel's slider picks a kind
// by its number.
enum class HapticKind : int {
  selection = 0,
  success = 1,
  warning = 2,
  failure = 3,
  lightImpact = 4,
  mediumImpact = 5,
  heavyImpact = 6,
  none = 7,
};
inline constexpr int kHapticKindCount = 8;
// "Selection", "Success", ...; "None" for a number outside the kinds.
std::string_view HapticKindName(HapticKind kind);

class HapticsService {
 public:
  virtual ~HapticsService() = default;
  // Vibrates for `milliseconds` at `amplitude` (1..255; the device clamps).
  virtual void Vibrate(int64_t milliseconds, int amplitude) = 0;
  virtual void Haptic(HapticKind kind) = 0;
  // Once per frame on the main loop.
  virtual void Pump() = 0;
};

}  // namespace ri
