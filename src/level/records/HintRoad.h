#pragma once
// A level's hint road: its proven winning road, stroke by stroke, each a
// line through island points (x, z). The level tool writes it into the text
// record from the level's solution script:
//   "hintRoad": [[[6.6, 10.33], [6.8, 9.07], ...], [[6.6, 3.4], ...]]
// The hint button shows it as a ghost line on levels without a tutorial.
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/data/Json.h"

namespace ri {

// Most points a hint road keeps, all strokes together; the built-in roads
// hold fewer than 250 and every point is a line drawn each frame.
inline constexpr size_t kMaxHintRoadPoints = 1024;

struct HintStroke {
  std::vector<Vec2> points;  // two or more

  Json Write() const;
  friend bool operator==(const HintStroke&, const HintStroke&) = default;
};

// [[x, z], [x, z], ...]: two or more finite points within the record's
// position range. Anything else is reported as "Wrong Type : <path> ..." and
// leaves `out` alone.
bool ReadJsonValue(const Json& j, HintStroke& out, std::string_view path);

// Drops the strokes a wrong entry left empty and keeps whole strokes up to
// kMaxHintRoadPoints (the cut is logged as for other counts above their max).
void TidyHintRoad(std::vector<HintStroke>& road, std::string_view what);

size_t HintRoadPointCount(const std::vector<HintStroke>& road);

}  // namespace ri
