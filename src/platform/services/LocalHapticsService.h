#pragma once
// The local stand-in for the haptics service: it counts pulses and their
// length, and writes them to the service log throttled, one "Pulses" line
// per `logEveryFrames` frames at most with the pulses since the line before
// ({"vibrations":12,"ms":60,"amplitude":4,"haptics":0}). Pulses still
// waiting for their line are written by the next Pump that is due.
#include <cstdint>

#include "platform/data/JsonRead.h"
#include "platform/services/HapticsService.h"

namespace ri {

class ServiceLog;

struct LocalHapticsSettings {
  int logEveryFrames = 30;  // 1..3600
  void Read(const JsonReader& r);
};

class LocalHapticsService final : public HapticsService {
 public:
  LocalHapticsService(LocalHapticsSettings settings, ServiceLog* log) : settings_(settings), log_(log) {}

  void Vibrate(int64_t milliseconds, int amplitude) override;
  void Haptic(HapticKind kind) override;
  void Pump() override;

  struct Stats {
    int64_t vibrations = 0;
    int64_t vibrationMs = 0;
    int64_t haptics = 0;
    int lastAmplitude = 0;
    HapticKind lastKind = HapticKind::none;
    int64_t Pulses() const { return vibrations + haptics; }
  };
  const Stats& GetStats() const { return stats_; }

 private:
  LocalHapticsSettings settings_;
  ServiceLog* log_;
  Stats stats_;
  Stats logged_;  // what the log has been told so far
  int64_t frame_ = 0;
  int64_t lastLineFrame_ = -1;
};

}  // namespace ri
