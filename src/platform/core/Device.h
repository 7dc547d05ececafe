#pragma once
// What the game runs on. Many paths of the game differ between a phone and
// a desktop player (touch or mouse, ads, review prompt, level files); they
// all ask here. The desktop build runs as `other` unless configured to act
// as a phone (the command line's --phone, or a test).
#include <string_view>

namespace ri {

enum class PlatformKind { android, ios, macPlayer, windowsPlayer, other };

class Device {
 public:
  static PlatformKind Kind() { return kind_; }
  static void SetKind(PlatformKind k) { kind_ = k; }
  // Android or iOS.
  static bool OnPhone() { return kind_ == PlatformKind::android || kind_ == PlatformKind::ios; }

  // Display density: physical pixels per density-independent pixel (1 on a
  // plain desktop monitor). Non-finite or non-positive values read as 1.
  static float Density() { return density_; }
  static void SetDensity(float d) { density_ = d > 0 && d < 1e4f ? d : 1.0f; }

  static std::string_view KindName(PlatformKind k);

 private:
  static inline PlatformKind kind_ = PlatformKind::other;
  static inline float density_ = 1.0f;
};

}  // namespace ri
