#pragma once
// Sane maxima for counts and sizes that come from level data and drive loops
// and allocations. Values beyond them are clamped with an error log.
#include <cstddef>
#include <string_view>
#include <vector>

namespace ri {

// Widest and tallest level picture read, in pixels; larger pictures are
// cropped to their lower-left part.
inline constexpr int kMaxLevelPictureSide = 1024;
// Most lumps kept from one picture (all channels together). Built-in levels
// hold fewer than 20, and every lump may become an object that costs each
// frame (4,096 of them made a 23 ms frame and 464 MB).
inline constexpr int kMaxLumps = 512;
// Most hearts a mermaid shoots per volley.
inline constexpr int kMaxHeartCount = 64;
// Most volcano rocks per burst, and per second in the continuous pattern.
inline constexpr int kMaxRockAmount = 100;

// Longest level record text parsed (a picture's text record or a JSON
// level), in bytes. Built-in records are under 1 KB and a JSON level with
// the most hazards below is about 0.2 MB; a longer text is not parsed (its
// JSON would take several times its length in memory) and the record keeps
// its defaults.
inline constexpr size_t kMaxLevelRecordBytes = size_t(2) << 20;
// Most trap records read from one text record, and most hazards read from
// one JSON level; the rest are dropped. Built-in levels hold at most 3, and
// every hazard costs each frame (20,000 of them made a 135 ms frame).
inline constexpr int kMaxTraps = 512;
// Ranges of a level record's values (RecordChecks): distances and radii in
// world units (an island is about 20 across), times in seconds, speeds,
// positions, and an actor's scale.
inline constexpr float kMaxRecordDistance = 1000.0f;
inline constexpr float kMaxRecordSeconds = 3600.0f;
inline constexpr float kMaxRecordSpeed = 100.0f;
inline constexpr float kMaxRecordPosition = 10000.0f;
inline constexpr float kMinRecordScale = 0.01f;
inline constexpr float kMaxRecordScale = 100.0f;
inline constexpr int kMaxJsonHazards = 512;

// True when `text` is at most kMaxLevelRecordBytes long; else logs
// "<name>: level record of <n> bytes is above <max>; using the defaults".
bool LevelRecordTextFits(std::string_view text, std::string_view name);

// Keeps the first `max` entries; logs "<what> holds <n> entries, above <max>;
// keeping the first <max>".
void ReportCountAboveMax(size_t count, int max, std::string_view what);
template <class T>
void ClampCountToMax(std::vector<T>& v, int max, std::string_view what) {
  if (v.size() <= size_t(max)) return;
  ReportCountAboveMax(v.size(), max, what);
  v.resize(size_t(max));
}

// Clamps `v` to at most `max`; logs "<what> <v> is above <max>; using <max>".
void ClampToMax(int& v, int max, std::string_view what);
void ClampToMax(float& v, float max, std::string_view what);

}  // namespace ri
