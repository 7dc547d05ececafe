/*
 * Builds candidate roads as lists of strokes with a family name; nothing here runs the game.
 * SingleRoads works from the probed level alone, while OrderedRoads and ShiftedRoads build on
 * earlier runs whose outcome is "lost". The family names carry meaning from one step to the next:
 * their beginnings and endings decide which roads get the longer wait, which are shifted, which
 * stroke stays put and which get the "fight" tag. A renamed family therefore has to be changed in
 * each of these tests.
 */
#include "app/SolveCandidates.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "app/SolveScript.h"

namespace ri::solve {

namespace {

// What a road touches: within this of the hazard.
constexpr float kTouch = 1.2f;
// Bait waits tried: the beast walks to the meat and eats before the team goes.
constexpr double kBaitWaits[] = {3.0, 6.0};

SolveRoad MakeRoad(std::string family, std::vector<SolveStroke> strokes, double start, std::vector<double> waits = {}) {
  SolveRoad r;
  r.family = std::move(family);
  r.strokes = std::move(strokes);
  r.waits = std::move(waits);
  r.start = start;
  return r;
}

}  // namespace

// The straight road must stay first, because SolveLevel takes run 0 to be it. Routes are listed
// without checking their length; SolveLevel drops a road that has a stroke of fewer than two
// points.
std::vector<SolveRoad> SingleRoads(const Probe& probe, const Planner& plan, double start) {
  auto road = [&](std::string family, std::vector<SolveStroke> strokes) {
    return MakeRoad(std::move(family), std::move(strokes), start);
  };
  const SolvePoint team = probe.team, suff = probe.sufferer;
  std::vector<std::vector<SolvePoint>> areas;
  for (const ProbeHazard& hz : probe.hazards) areas.push_back(plan.HazardArea(hz));
  std::vector<SolveRoad> rescue;  // the single roads, reused after a bait stroke
  rescue.push_back(road("straight", {Straight(team, suff)}));
  rescue.push_back(road("shortest", {plan.Route(team, suff, {})}));
  for (size_t h = 0; h < probe.hazards.size(); ++h)
    rescue.push_back(road(fmt::format("wide {} {}", probe.hazards[h].kind, h), {plan.Route(team, suff, {areas[h]})}));
  // With a single hazard this would only repeat that hazard's own "wide" road.
  if (probe.hazards.size() > 1) rescue.push_back(road("wide all", {plan.Route(team, suff, areas)}));
  for (const float f : {0.5f, 0.33f, 0.67f}) {
    // f is the share of the way from team to sufferer along z: from z 2 to z 10, 0.5 looks for
    // shore at z 6. The three shares use the same two family names, so their results are grouped
    // together.
    const std::vector<SolvePoint> shore = plan.ShorePoints(team.z + (suff.z - team.z) * f);
    for (size_t side = 0; side < shore.size(); ++side)
      rescue.push_back(road(side == 0 ? "left shore" : "right shore",
                            {Join(plan.Route(team, shore[side], {}), plan.Route(shore[side], suff, {}))}));
  }
  for (size_t h = 0; h < probe.hazards.size(); ++h) {
    const ProbeHazard& hz = probe.hazards[h];
    // The name holds only the hazard entered. Three cave openings give six roads in three
    // families, two exits for each entrance.
    const std::string family = fmt::format("via {} {}", hz.kind, h);
    if (hz.kind == "raft") {
      // A raft road is one joined stroke, whereas a cave road is two, since it goes on from a
      // different opening.
      rescue.push_back(road(family, {Join(plan.Route(team, hz.p, {}), plan.Route(hz.p, suff, {}))}));
    } else if (hz.kind == "cave") {
      // Into this opening, out of each other one.
      for (size_t o = 0; o < probe.hazards.size(); ++o)
        if (o != h && probe.hazards[o].kind == "cave")
          rescue.push_back(road(family, {plan.Route(team, hz.p, {}), plan.Route(probe.hazards[o].p, suff, {})}));
    }
  }
  return rescue;
}

// Puts each first stroke in front of each lost road. With two first strokes and two lost roads,
// "straight" and "left shore", that makes 2 x (2 + 1) = 6 roads, as only the straight one is tried
// with both waits.
std::vector<SolveRoad> OrderedRoads(const Probe& probe, const Planner& plan, const std::vector<SolveRun>& runs,
                                    double start) {
  std::vector<SolveRoad> ordered;
  std::vector<const SolveRun*> reaching;
  for (const SolveRun& r : runs)
    if (r.outcome == "lost") reaching.push_back(&r);
  std::vector<std::pair<std::string, SolveStroke>> firsts;
  for (size_t b = 0; b < probe.hazards.size(); ++b) {
    if (!IsBeast(probe.hazards[b].kind)) continue;
    for (size_t m = 0; m < probe.hazards.size(); ++m) {
      if (IsBait(probe.hazards[m].kind))
        firsts.emplace_back(fmt::format("bait {}>{}", b, m), plan.Route(probe.hazards[b].p, probe.hazards[m].p, {}));
      // m > b takes each pair of beasts once: beasts at 0 and 2 give "join 0+2" but not "join
      // 2+0". Baits need no such test, as a beast may stand before or after the meat in the list.
      if (m > b && IsBeast(probe.hazards[m].kind))
        firsts.emplace_back(fmt::format("join {}+{}", b, m), plan.Route(probe.hazards[b].p, probe.hazards[m].p, {}));
    }
  }
  for (const auto& [name, stroke] : firsts)
    for (const SolveRun* r : reaching)
      for (const double wait : kBaitWaits) {
        if (wait != kBaitWaits[0] && r->road.family != "shortest" && r->road.family != "straight") continue;
        std::vector<SolveStroke> strokes = {stroke};
        strokes.insert(strokes.end(), r->road.strokes.begin(), r->road.strokes.end());
        std::vector<double> waits = {wait};
        // A two-stroke cave road comes without waits of its own. With a bait in front it has three
        // strokes and one wait, so one kStrokeGap is added to reach the strokes - 1 that SolveRoad
        // expects.
        waits.insert(waits.end(), r->road.waits.begin(), r->road.waits.end());
        while (waits.size() + 1 < strokes.size()) waits.push_back(kStrokeGap);
        ordered.push_back(MakeRoad(name + " + " + r->road.family, strokes, start, waits));
      }
  return ordered;
}

std::vector<SolveRoad> ShiftedRoads(const std::vector<SolveRun>& runs) {
  std::vector<SolveRoad> shifted;
  for (const SolveRun& r : runs) {
    if (r.outcome != "lost") continue;
    // Of the ordered roads only those ending in the straight or the
    // shortest rescue road are moved.
    const std::string& f = r.road.family;
    // rfind at position 0 tests for a beginning. A cave road starts with "via " and is shifted
    // although it has two strokes; "bait 0>1 + via cave 2" starts with "bait" and is left out.
    if (r.road.strokes.size() > 1 && f.rfind("via ", 0) != 0 && !f.ends_with("+ straight") && !f.ends_with("+ shortest"))
      continue;
    for (const auto& [dx, dz] : std::array<std::pair<float, float>, 4>{{{kSolveShift, 0}, {-kSolveShift, 0}, {0, kSolveShift}, {0, -kSolveShift}}}) {
      SolveRoad s = r.road;
      s.family += " shift";
      // The rescue stroke moves; a bait stroke stays where it was.
      for (size_t k = s.family.rfind("bait", 0) == 0 || s.family.rfind("join", 0) == 0 ? 1 : 0; k < s.strokes.size(); ++k)
        for (size_t i = 1; i + 1 < s.strokes[k].size(); ++i) {
          // Both ends stay, so the stroke still starts and finishes at its targets: of five
          // points, 1 to 3 move, and a stroke of two points is unchanged.
          s.strokes[k][i].x += dx;
          s.strokes[k][i].z += dz;
        }
      shifted.push_back(std::move(s));
    }
  }
  return shifted;
}

// A road's own tags: what it touches.
void TagRoad(const SolveRoad& road, const std::vector<ProbeHazard>& hazards, std::set<std::string>& tags) {
  // Tags are added to the set, never removed. The distance is measured to the stroke's points and
  // must be under kTouch; hazards that are neither bait, cave nor raft give an empty tag and are
  // passed over.
  for (const ProbeHazard& hz : hazards) {
    const std::string tag = IsBait(hz.kind) ? "meat" : hz.kind == "cave" || hz.kind == "raft" ? hz.kind : "";
    if (tag.empty()) continue;
    for (const SolveStroke& s : road.strokes)
      for (const SolvePoint& q : s)
        if (Dist(q, hz.p) < kTouch) tags.insert(tag);
  }
  // This tag comes from the name, not from a distance, and still holds for shifted copies because
  // " shift" is added at the end.
  if (road.family.find("join ") != std::string::npos) tags.insert("fight");
}

}  // namespace ri::solve
