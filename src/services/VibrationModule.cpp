/*
 * Turns frame time into pulses while the play window is open. PlayVibration only refills the
 * window; OnFrame adds dt to tick, fires Pulse for each full period, then shortens the window. The
 * service is pumped even when nothing plays.
 */
#include "services/VibrationModule.h"

#include <cmath>

#include "core/G.h"
#include "platform/core/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {

void VibrationModule::PlayVibration() {
  playTick = kPlayWindow;
  isPlaying = true;
}

void VibrationModule::Pulse() {
  ++pulses;
  if (!service_) return;
  if (Device::Kind() == PlatformKind::android) service_->Vibrate(androidFreq, androidAmpl);
  else service_->Haptic(iosVibType);
}

void VibrationModule::OnFrame() {
  if (isPlaying) {
    const float dt = GetWorld().GetClock().dt;
    tick += dt;
    const PlatformKind kind = Device::Kind();
    const int64_t periodMs = kind == PlatformKind::android ? 2 * androidFreq : kind == PlatformKind::ios ? iosFreq : 0;
    if (periodMs > 0) {
      const float period = float(periodMs) / 1000.0f;
      int n = 0;
      while (tick >= period && n < kMaxPulsesPerFrame) {
        tick -= period;
        Pulse();
        ++n;
      }
      // With a period of 0.01 s and a tick of 0.125 s, eight pulses leave 0.045 s and this keeps
      // about 0.005 s.
      if (tick >= period) tick = std::fmod(tick, period);
    } else {
      tick = 0;
    }
    playTick -= dt;
    if (playTick <= 0) isPlaying = false;
  }
  if (service_) service_->Pump();
}

}  // namespace ri
