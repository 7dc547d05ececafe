#pragma once
// Haptics while painting: every paint update calls PlayVibration, which
// opens (or reopens) a play window of 0.05 s; while it is open the module
// pulses at the platform's period, so pulses run while the finger paints
// and stop 0.05 s after the last update.
//   Android: a pulse of androidFreq ms at amplitude androidAmpl, starting
//            every 2 x androidFreq ms;
//   iOS:     the haptic kind iosVibType every iosFreq ms;
//   other platforms have no haptics.
// A frame longer than the period catches up with several pulses (at most
// kMaxPulsesPerFrame; what is beyond that is dropped, so a stalled frame
// never bursts). A period of 0 ms or less pulses nothing.
//
// A level-scene module (G.vibration).
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/services/HapticsService.h"

namespace ri {

class VibrationModule : public Component {
 public:
  static constexpr float kPlayWindow = 0.05f;  // s after the last paint update
  static constexpr int kMaxPulsesPerFrame = 8;

  // `service` outlives the module; null: pulses are only counted.
  explicit VibrationModule(HapticsService* service = nullptr) : service_(service) {}
  std::string_view TypeName() const override { return "VibrationModule"; }

  // ---- tuning (the vibration panel edits these) ----
  int64_t androidFreq = 5;   // ms: pulse length; pulses start every 2 x androidFreq
  int32_t androidAmpl = 4;   // pulse amplitude
  int64_t iosFreq = 110;     // ms: pulse period
  HapticKind iosVibType = HapticKind::success;

  // ---- state ----
  bool isPlaying = false;
  float playTick = 0;  // s left in the play window
  float tick = 0;      // s since the last pulse
  int64_t pulses = 0;  // pulses asked of the service so far

  void PlayVibration();
  void StopVibration() { isPlaying = false; }
  // The platform's haptics (outlives the module); null: pulses are only counted.
  void SetService(HapticsService* service) { service_ = service; }

 protected:
  void OnFrame() override;

 private:
  void Pulse();
  HapticsService* service_;
};

}  // namespace ri
