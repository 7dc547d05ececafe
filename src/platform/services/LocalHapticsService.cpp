/*
 * Counts pulses as they arrive and lets Pump report them. Vibrate and Haptic only add to running
 * totals; Pump writes the difference from the copy taken at the last line, so the totals are never
 * reset.
 */
#include "platform/services/LocalHapticsService.h"

#include <algorithm>

#include "platform/services/ServiceLog.h"

namespace ri {

void LocalHapticsSettings::Read(const JsonReader& r) {
  r.Read("logEveryFrames", logEveryFrames);
  logEveryFrames = std::clamp(logEveryFrames, 1, 3600);
}

void LocalHapticsService::Vibrate(int64_t milliseconds, int amplitude) {
  ++stats_.vibrations;
  stats_.vibrationMs += std::max<int64_t>(0, milliseconds);
  stats_.lastAmplitude = amplitude;
}

void LocalHapticsService::Haptic(HapticKind kind) {
  ++stats_.haptics;
  stats_.lastKind = kind;
}

void LocalHapticsService::Pump() {
  ++frame_;
  if (stats_.Pulses() == logged_.Pulses()) return;
  // -1 means no line yet, so the first pulse is reported at once. With 30, a line at frame 10
  // holds the next until frame 40.
  if (lastLineFrame_ >= 0 && frame_ - lastLineFrame_ < settings_.logEveryFrames) return;
  lastLineFrame_ = frame_;
  if (log_) {
    log_->Write("haptics", "Pulses",
                {{"vibrations", stats_.vibrations - logged_.vibrations},
                 {"ms", stats_.vibrationMs - logged_.vibrationMs},
                 {"amplitude", stats_.lastAmplitude},
                 {"haptics", stats_.haptics - logged_.haptics}});
  }
  logged_ = stats_;
}

}  // namespace ri
