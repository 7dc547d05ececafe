/*
 * Turns planned roads into timed pointer events and handles the resulting scripts. RoadScript
 * makes the down, move and up events; ScriptEnd finds when they are over, ShiftScript makes a
 * nudged copy and WriteScript puts a script on disk. The coordinates that RoadScript and
 * ShiftScript set go through Round3, which keeps them to three decimals.
 */
#include "app/SolveScript.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/Solve.h"
#include "app/SolvePlanner.h"
#include "platform/data/Files.h"

namespace ri {

namespace {

// 2.5004 is printed as 2.500 and stripped to 2.5; -0.0004 is printed as -0.000, stripped to -0 and
// returned as 0.
std::string Round3(float v) {
  std::string s = fmt::format("{:.3f}", v);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

}  // namespace

namespace solve {

// Takes the largest time, not the last entry's, so order does not matter; an empty script gives 0.
double ScriptEnd(const Json& script) {
  double last = 0;
  for (const Json& e : script) last = std::max(last, e.value("t", 0.0));
  return last;
}

bool WriteScript(const std::string& path, const Json& script, std::string& error) {
  std::string text = "[";
  for (size_t k = 0; k < script.size(); ++k) {
    const Json& e = script[k];
    std::string line;
    for (auto it = e.begin(); it != e.end(); ++it) {
      std::string value = it.value().dump();
      if (it.value().is_array() && it.value().size() == 2)
        value = "[" + it.value()[0].dump() + ", " + it.value()[1].dump() + "]";
      line += (line.empty() ? "" : ", ") + Json(it.key()).dump() + ": " + value;
    }
    text += (k ? ",\n " : "") + std::string("{") + line + "}";
  }
  text += "]\n";
  return WriteFileAtomic(path, text, &error);
}

}  // namespace solve

using solve::Dist;
using solve::kMoveEvery;
using solve::kMoveSpacing;
using solve::kStrokeGap;

Json RoadScript(const SolveRoad& road) {
  Json events = Json::array();
  double t = road.start;
  for (size_t k = 0; k < road.strokes.size(); ++k) {
    const SolveStroke& s = road.strokes[k];
    if (s.empty()) continue;
    auto point = [](SolvePoint p) {
      Json w = Json::array();
      w.push_back(Json::parse(Round3(p.x)));
      w.push_back(Json::parse(Round3(p.z)));
      return w;
    };
    auto ev = [&](const char* type, double at) {
      Json e = Json::object();
      // Only the written time is rounded to hundredths. t keeps its full value, so rounding errors
      // do not add up over a long stroke.
      e["t"] = std::round(at * 100) / 100;
      e["type"] = type;
      return e;
    };
    Json down = ev("down", t);
    down["world"] = point(s[0]);
    events.push_back(down);
    // Moves no more than kMoveSpacing apart.
    for (size_t i = 1; i < s.size(); ++i) {
      const float d = Dist(s[i - 1], s[i]);
      // Two points 0.6 apart in a stroke starting at 1.0 give 3 moves, at 1.03, 1.06 and 1.09; up
      // follows at 1.14 and, with no entry in waits, the next stroke at 1.34.
      const int parts = std::max(1, int(std::ceil(d / kMoveSpacing)));
      for (int q = 1; q <= parts; ++q) {
        const float f = float(q) / float(parts);
        t += kMoveEvery;
        Json m = ev("move", t);
        m["world"] = point({s[i - 1].x + (s[i].x - s[i - 1].x) * f, s[i - 1].z + (s[i].z - s[i - 1].z) * f});
        events.push_back(m);
      }
    }
    t += 0.05;
    events.push_back(ev("up", t));
    t += k < road.waits.size() ? road.waits[k] : kStrokeGap;
  }
  return events;
}

Json ShiftScript(const Json& script, float dx, float dz) {
  Json out = script;
  for (size_t k = 0; k < out.size(); ++k) {
    Json& e = out[k];
    if (!e.is_object() || !e.contains("world") || !e["world"].is_array() || e["world"].size() != 2) continue;
    // A stroke's first and last point stay: the finger starts on the team
    // (or the beast) and ends on its goal; the course between moves.
    const bool first = e.value("type", std::string()) == "down";
    // RoadScript gives the up event no point, so a stroke's last point is the move that no other
    // move follows.
    const bool last = k + 1 >= out.size() || !out[k + 1].is_object() || out[k + 1].value("type", std::string()) != "move";
    if (first || last) continue;
    e["world"][0] = Json::parse(Round3(e["world"][0].get<float>() + dx));
    e["world"][1] = Json::parse(Round3(e["world"][1].get<float>() + dz));
  }
  return out;
}

}  // namespace ri
