#pragma once
// Sane maxima for counts and sizes that come from level data and drive loops
// and allocations. Values beyond them are clamped with an error log.
#include <string_view>

namespace ri {

// Widest and tallest level picture read, in pixels; larger pictures are
// cropped to their lower-left part.
inline constexpr int kMaxLevelPictureSide = 1024;
// Most lumps kept from one picture (all channels together).
inline constexpr int kMaxLumps = 4096;
// Most hearts a mermaid shoots per volley.
inline constexpr int kMaxHeartCount = 64;
// Most volcano rocks per burst, and per second in the continuous pattern.
inline constexpr int kMaxRockAmount = 100;

// Clamps `v` to at most `max`; logs "<what> <v> is above <max>; using <max>".
void ClampToMax(int& v, int max, std::string_view what);
void ClampToMax(float& v, float max, std::string_view what);

}  // namespace ri
