/*
 * Reads, writes and trims the hint road, a list of strokes made of [x, z] points. Reading limits
 * each stroke on its own; TidyHintRoad then limits the points of all strokes together.
 */
#include "level/records/HintRoad.h"

#include <cmath>

#include "level/records/LevelLimits.h"
#include "platform/data/JsonRead.h"

namespace ri {

Json HintStroke::Write() const {
  Json a = Json::array();
  for (const Vec2& p : points) a.push_back(Json::array({JsonFloat(p.x), JsonFloat(p.y)}));
  return a;
}

bool ReadJsonValue(const Json& j, HintStroke& out, std::string_view path) {
  auto fits = [](const Json& v) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::abs(d) <= kMaxRecordPosition;
  };
  // Everything is checked before out is touched, so a rejected stroke leaves it unchanged.
  bool ok = j.is_array() && j.size() >= 2 && j.size() <= kMaxHintRoadPoints;
  for (size_t i = 0; ok && i < j.size(); ++i) {
    const Json& p = j[i];
    ok = p.is_array() && p.size() == 2 && fits(p[0]) && fits(p[1]);
  }
  if (!ok) {
    ReportWrongJsonType(path, "a stroke of two or more [x, z] points", j);
    return false;
  }
  out.points.clear();
  out.points.reserve(j.size());
  for (const Json& p : j) out.points.push_back({p[0].get<float>(), p[1].get<float>()});
  return true;
}

size_t HintRoadPointCount(const std::vector<HintStroke>& road) {
  size_t n = 0;
  for (const HintStroke& s : road) n += s.points.size();
  return n;
}

void TidyHintRoad(std::vector<HintStroke>& road, std::string_view what) {
  // Runs before the count so that dropped strokes use up none of the limit.
  std::erase_if(road, [](const HintStroke& s) { return s.points.size() < 2; });
  const size_t total = HintRoadPointCount(road);
  if (total <= kMaxHintRoadPoints) return;
  ReportCountAboveMax(total, int(kMaxHintRoadPoints), what);
  // Keeps whole strokes from the front and stops at the first that does not fit: with a limit of
  // 10, strokes of 4, 5 and 3 points keep two.
  size_t kept = 0, n = 0;
  while (kept < road.size() && n + road[kept].points.size() <= kMaxHintRoadPoints) n += road[kept++].points.size();
  road.resize(kept);
}

}  // namespace ri
