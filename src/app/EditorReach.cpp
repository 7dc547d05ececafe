/*
 * Turns one trap record into shapes to draw over the map. One pass over the record's fields makes
 * lines from point indices and circles or fans from reach fields, then the kind's template adds
 * circles of its own. Lengths are divided by blockWorld while angles stay in degrees, and nothing
 * is kept between calls.
 */
#include "app/EditorReach.h"

#include <algorithm>

namespace ri {

namespace {

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// "radius", "radius0", "swimRadius", "radiusMax", "heartFlyDis", "viewDistance".
bool NamesAReach(const std::string& key) {
  // Trailing digits go before Min or Max, so "radiusMax2" is read as "radius". The Min and Max
  // test is case sensitive because lowering comes after it.
  std::string k = key;
  while (!k.empty() && k.back() >= '0' && k.back() <= '9') k.pop_back();
  for (const char* end : {"Min", "Max"})
    if (EndsWith(k, end)) k.resize(k.size() - 3);
  std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return EndsWith(k, "radius") || EndsWith(k, "dis") || EndsWith(k, "distance");
}

double Number(const Json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<double>() : 0;
}

}  // namespace

std::vector<ReachShape> HazardReach(const Json& trap, float x, float y, double blockWorld, const std::vector<ReachPoint>& points,
                                    const Json* kind) {
  std::vector<ReachShape> out;
  if (!trap.is_object() || blockWorld <= 0) return out;
  const double yaw = Number(trap, "rotation");
  // A span of angles beside the reach: "angle" a range centred on the
  // heading, "angleMin".."angleMax" a sector of its own.
  const double range = Number(trap, "angle"), lo = Number(trap, "angleMin"), hi = Number(trap, "angleMax");
  for (auto it = trap.begin(); it != trap.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    if (key.rfind("posIdx", 0) == 0 && v.is_number_integer()) {
      const int i = v.get<int>();
      // An index outside the points draws no line.
      if (i < 0 || size_t(i) >= points.size()) continue;
      ReachShape s{ReachShape::Kind::line, key, x, y};
      s.toX = points[size_t(i)].x;
      s.toY = points[size_t(i)].y;
      out.push_back(s);
      continue;
    }
    if (!v.is_number() || v.get<double>() <= 0 || !NamesAReach(key)) continue;
    ReachShape s{ReachShape::Kind::circle, key, x, y, float(v.get<double>() / blockWorld)};
    const bool sector = EndsWith(key, "Min") || EndsWith(key, "Max");
    // Without both angles hi > lo fails or spans from zero; a span of 360 or more stays a full
    // circle.
    if (sector && hi > lo && hi - lo < 360) {
      s.kind = ReachShape::Kind::fan;
      s.from = float(lo);
      s.to = float(hi);
    } else if (key == "radius" && range > 0 && range < 360) {
      // A rotation of 90 with an angle of 60 gives 60 to 120. Nothing is wrapped, so rotation 0
      // gives -30 to 30 and from stays below to.
      s.kind = ReachShape::Kind::fan;
      s.from = float(yaw - range / 2);
      s.to = float(yaw + range / 2);
    }
    out.push_back(s);
  }
  if (!kind || !kind->is_object()) return out;
  auto circle = [&](const std::string& field, const Json& v) {
    if (!v.is_number() || v.get<double>() <= 0) return;
    ReachShape s{ReachShape::Kind::circle, field, x, y, float(v.get<double>() / blockWorld)};
    s.ofKind = true;
    out.push_back(s);
  };
  // Template reaches are full circles, as no angle is read for them.
  for (auto it = kind->begin(); it != kind->end(); ++it)
    if (NamesAReach(it.key()) && !trap.contains(it.key())) circle(it.key(), it.value());
  if (const auto c = kind->find("collider"); c != kind->end() && c->is_object())
    if (const auto r = c->find("radius"); r != c->end()) circle("collider.radius", *r);
  return out;
}

}  // namespace ri
