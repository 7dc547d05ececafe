#include "app/Solve.h"

#include "app/LevelNames.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <queue>
#include <thread>

#include <fmt/format.h>

#include "core/InGameData.h"
#include "level/records/LevelFileNames.h"
#include "platform/core/Process.h"
#include "platform/data/Files.h"
#include "terrain/TerrainSettings.h"

namespace ri {

namespace {

constexpr int kExitNoWin = 1;
constexpr int kExitUsage = 2;

// Planning: a node every kNodePx picture pixels.
constexpr int kNodePx = 2;
// Game seconds of the probe run that reads the level.
constexpr double kProbeSeconds = 0.5;
// First stroke's time: after the start guard, or after a long stage's opening.
constexpr double kFirstStroke = 1.0;
constexpr double kLongStageFirstStroke = 4.0;
constexpr double kMoveEvery = 0.03;     // seconds between the moves of a stroke
constexpr float kMoveSpacing = 0.25f;   // world units between them, at most
constexpr double kStrokeGap = 0.2;      // seconds between strokes that follow at once
// Planning costs: ground closer than kEdgeClear to what cannot be walked
// costs more, up to (1 + kEdgeCost) a step; water and banks (no paint, the
// stroke goes on) cost kWaterCost a step; a hazard kept wide of costs up to
// kWideCost more within kWideRadius of it.
constexpr float kEdgeClear = 0.8f;
constexpr float kEdgeCost = 3.0f;
constexpr float kWaterCost = 30.0f;
constexpr float kWideRadius = 3.2f;
constexpr float kWideCost = 8.0f;
// What a road touches: within this of the hazard.
constexpr float kTouch = 1.2f;
// Bait waits tried: the beast walks to the meat and eats before the team goes.
constexpr double kBaitWaits[] = {3.0, 6.0};
// The winners measured with 8 shifts.
constexpr int kWinnersShifted = 3;

bool IsBait(const std::string& kind) { return kind == "meat" || kind == "fruit"; }
bool IsBeast(const std::string& kind) { return kind == "beast"; }

struct ProbeHazard {
  std::string kind;
  SolvePoint p;
};

struct Probe {
  int w = 0, h = 0;  // picture pixels
  float s = 0.8f / 6;  // world length of a pixel
  std::vector<uint8_t> cell;  // x + y * w, y from the bottom
  SolvePoint team, sufferer;
  std::vector<ProbeHazard> hazards;
  int mode = 0;
};

float Dist(SolvePoint a, SolvePoint b) { return std::hypot(a.x - b.x, a.z - b.z); }

double RoadLength(const SolveRoad& r) {
  double n = 0;
  for (const SolveStroke& s : r.strokes)
    for (size_t i = 1; i < s.size(); ++i) n += Dist(s[i - 1], s[i]);
  return n;
}

// ---- the planning grid ----

class Planner {
 public:
  explicit Planner(const Probe& p) : p_(p) {
    nw_ = std::max(1, p.w / kNodePx);
    nh_ = std::max(1, p.h / kNodePx);
    walk_.assign(size_t(nw_ * nh_), 0);
    flagged_.assign(size_t(nw_ * nh_), 0);
    road_.assign(size_t(nw_ * nh_), 0);
    for (int j = 0; j < nh_; ++j) {
      for (int i = 0; i < nw_; ++i) {
        bool all = true, anyFlag = false, allRoad = true;
        for (int dy = 0; dy < kNodePx; ++dy) {
          for (int dx = 0; dx < kNodePx; ++dx) {
            const int x = i * kNodePx + dx, y = j * kNodePx + dy;
            if (x >= p.w || y >= p.h) continue;
            const uint8_t c = p.cell[size_t(x + y * p.w)];
            const int ht = c & 0x0F;
            if (c & 16) anyFlag = true;
            if (ht < 7 || (c & 16)) all = false;
            if (ht < 8) allRoad = false;
          }
        }
        walk_[Idx(i, j)] = all;
        flagged_[Idx(i, j)] = anyFlag;
        road_[Idx(i, j)] = all && allRoad;
      }
    }
    // Clearance: distance to the nearest node that cannot be walked (a
    // chamfer pass each way is close enough for a cost).
    clear_.assign(walk_.size(), 0.0f);
    const float big = 1e6f, st = NodeLen(), dg = st * 1.41421f;
    for (size_t k = 0; k < walk_.size(); ++k) clear_[k] = walk_[k] ? big : 0.0f;
    for (int pass = 0; pass < 2; ++pass) {
      for (int jj = 0; jj < nh_; ++jj) {
        const int j = pass == 0 ? jj : nh_ - 1 - jj;
        for (int ii = 0; ii < nw_; ++ii) {
          const int i = pass == 0 ? ii : nw_ - 1 - ii;
          float& c = clear_[Idx(i, j)];
          if (c == 0) continue;
          const int sj = pass == 0 ? -1 : 1;
          const std::array<std::array<int, 3>, 4> nb = {{{-sj, 0, 0}, {0, sj, 0}, {-sj, sj, 1}, {sj, sj, 1}}};
          for (const auto& n : nb) {
            const int a = i + n[0], b = j + n[1];
            const float step = n[2] ? dg : st;
            const float from = Inside(a, b) ? clear_[Idx(a, b)] : 0.0f;
            c = std::min(c, from + step);
          }
        }
      }
    }
  }

  float NodeLen() const { return p_.s * float(kNodePx); }
  SolvePoint Centre(int i, int j) const { return {(float(i) + 0.5f) * NodeLen(), (float(j) + 0.5f) * NodeLen()}; }
  bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < nw_ && j < nh_; }
  size_t Idx(int i, int j) const { return size_t(i + j * nw_); }
  std::pair<int, int> NodeOf(SolvePoint q) const {
    return {std::clamp(int(q.x / NodeLen()), 0, nw_ - 1), std::clamp(int(q.z / NodeLen()), 0, nh_ - 1)};
  }

  // The road component a hazard stands on (its den, its beat), within reach.
  std::vector<SolvePoint> HazardArea(const ProbeHazard& hz) const {
    std::vector<SolvePoint> out = {hz.p};
    auto [si, sj] = NodeOf(hz.p);
    std::vector<uint8_t> seen(walk_.size(), 0);
    std::queue<std::pair<int, int>> q;
    // Start from the road nodes near the hazard.
    for (int dj = -2; dj <= 2; ++dj)
      for (int di = -2; di <= 2; ++di)
        if (Inside(si + di, sj + dj) && road_[Idx(si + di, sj + dj)]) {
          seen[Idx(si + di, sj + dj)] = 1;
          q.push({si + di, sj + dj});
        }
    while (!q.empty()) {
      auto [i, j] = q.front();
      q.pop();
      const SolvePoint c = Centre(i, j);
      if (Dist(c, hz.p) > 4.0f) continue;
      // Keep clear of the team's and the sufferer's own road.
      if (Dist(c, p_.team) < 1.5f || Dist(c, p_.sufferer) < 1.5f) continue;
      out.push_back(c);
      for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
          const int a = i + di, b = j + dj;
          if (!Inside(a, b) || seen[Idx(a, b)] || !road_[Idx(a, b)]) continue;
          seen[Idx(a, b)] = 1;
          q.push({a, b});
        }
    }
    return out;
  }

  // The cheapest stroke from a to b; `avoid` are areas to keep wide of.
  // Empty when none (only unpaintable ground, which ends a stroke, between).
  SolveStroke Route(SolvePoint a, SolvePoint b, const std::vector<std::vector<SolvePoint>>& avoid) const {
    std::vector<float> extra(walk_.size(), 0.0f);
    for (const auto& area : avoid) {
      for (int j = 0; j < nh_; ++j)
        for (int i = 0; i < nw_; ++i) {
          const SolvePoint c = Centre(i, j);
          float d = 1e9f;
          for (const SolvePoint& q : area) d = std::min(d, Dist(c, q));
          if (d < kWideRadius) extra[Idx(i, j)] += kWideCost * (kWideRadius - d) / kWideRadius;
        }
    }
    const auto [ai, aj] = NodeOf(a);
    const auto [bi, bj] = NodeOf(b);
    const size_t start = Idx(ai, aj), goal = Idx(bi, bj);
    std::vector<float> g(walk_.size(), std::numeric_limits<float>::infinity());
    std::vector<int> from(walk_.size(), -1);
    using Item = std::pair<float, size_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    const SolvePoint goalC = Centre(bi, bj);
    g[start] = 0;
    open.push({0, start});
    while (!open.empty()) {
      const auto [f, k] = open.top();
      open.pop();
      if (k == goal) break;
      const int i = int(k % size_t(nw_)), j = int(k / size_t(nw_));
      if (f - Dist(Centre(i, j), goalC) > g[k] + 1e-4f) continue;
      for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
          if (!di && !dj) continue;
          const int x = i + di, y = j + dj;
          if (!Inside(x, y)) continue;
          const size_t n = Idx(x, y);
          // The stroke ends on unpaintable ground, so it never crosses it
          // (the start and the goal themselves may lie on such a node).
          if (flagged_[n] && n != goal) continue;
          const float len = (di && dj) ? NodeLen() * 1.41421f : NodeLen();
          float mul = 1.0f + extra[n];
          if (!walk_[n]) mul = kWaterCost;
          else if (clear_[n] < kEdgeClear) mul += kEdgeCost * (kEdgeClear - clear_[n]) / kEdgeClear;
          const float ng = g[k] + len * mul;
          if (ng < g[n]) {
            g[n] = ng;
            from[n] = int(k);
            open.push({ng + Dist(Centre(x, y), goalC), n});
          }
        }
    }
    if (!std::isfinite(g[goal])) return {};
    std::vector<size_t> nodes;
    for (int k = int(goal); k >= 0; k = from[size_t(k)]) nodes.push_back(size_t(k));
    std::reverse(nodes.begin(), nodes.end());
    SolveStroke out = {a};
    for (size_t q = 1; q + 1 < nodes.size(); ++q)
      out.push_back(Centre(int(nodes[q] % size_t(nw_)), int(nodes[q] / size_t(nw_))));
    out.push_back(b);
    return out;
  }

  // The leftmost and rightmost roomy ground of the row at height z that a
  // road from the team can reach without crossing water.
  std::vector<SolvePoint> ShorePoints(float z) const {
    std::vector<uint8_t> reach(walk_.size(), 0);
    auto [ti, tj] = NodeOf(p_.team);
    std::queue<size_t> q;
    if (walk_[Idx(ti, tj)]) {
      reach[Idx(ti, tj)] = 1;
      q.push(Idx(ti, tj));
    }
    while (!q.empty()) {
      const size_t k = q.front();
      q.pop();
      const int i = int(k % size_t(nw_)), j = int(k / size_t(nw_));
      for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
          if (!Inside(i + di, j + dj)) continue;
          const size_t n = Idx(i + di, j + dj);
          if (reach[n] || !walk_[n]) continue;
          reach[n] = 1;
          q.push(n);
        }
    }
    const int j = std::clamp(int(z / NodeLen()), 0, nh_ - 1);
    int lo = -1, hi = -1;
    for (int i = 0; i < nw_; ++i)
      if (reach[Idx(i, j)] && clear_[Idx(i, j)] >= kEdgeClear) {
        if (lo < 0) lo = i;
        hi = i;
      }
    if (lo < 0) return {};
    return {Centre(lo, j), Centre(hi, j)};
  }

 private:
  const Probe& p_;
  int nw_ = 0, nh_ = 0;
  std::vector<uint8_t> walk_, flagged_, road_;
  std::vector<float> clear_;
};

SolveStroke Straight(SolvePoint a, SolvePoint b) {
  const int n = std::max(1, int(std::ceil(Dist(a, b) / kMoveSpacing)));
  SolveStroke s;
  for (int i = 0; i <= n; ++i) {
    const float f = float(i) / float(n);
    s.push_back({a.x + (b.x - a.x) * f, a.z + (b.z - a.z) * f});
  }
  return s;
}

SolveStroke Join(SolveStroke a, const SolveStroke& b) {
  if (a.empty() || b.empty()) return {};
  a.insert(a.end(), b.begin() + 1, b.end());
  return a;
}

// ---- child runs ----

std::string JoinArgs(const std::vector<std::string>& argv) {
  std::string s;
  for (const std::string& a : argv) s += (s.empty() ? "" : " ") + a;
  return s;
}

bool RunChild(const SolveLevelRef& level, const SolveSettings& st, const std::vector<std::string>& extra,
              const std::string& tmpPath, Json& report, std::string& error) {
  const std::string program = st.program.empty() ? SelfExecutablePath() : st.program;
  std::vector<std::string> argv = {program, "sim", "--data", st.dataDir};
  argv.insert(argv.end(), level.args.begin(), level.args.end());
  argv.insert(argv.end(), extra.begin(), extra.end());
  const std::string reportPath = tmpPath + ".json", logPath = tmpPath + ".log";
  argv.insert(argv.end(), {"--report", reportPath});
  std::string why;
  const int code = RunProcess(argv, logPath, &why);
  if (code != 0) {
    std::string log;
    ReadFileText(logPath, log);
    while (!log.empty() && log.back() == '\n') log.pop_back();
    const size_t nl = log.find_last_of('\n');
    error = code == kProcessNotStarted ? why
                                       : fmt::format("run failed ({}): {}", code, nl == std::string::npos ? log : log.substr(nl + 1));
    return false;
  }
  std::string text;
  if (!ReadFileText(reportPath, text, &why) || !ParseJson(text, report, &why) || !report.is_object()) {
    error = "no readable report: " + why;
    return false;
  }
  const Json lv = report.value("level", Json::object());
  if (level.number > 0 && lv.value("realIndex", -1) != level.number) {
    error = "the run did not play " + level.name + " (" + JoinArgs(level.args) + ")";
    return false;
  }
  return true;
}

bool ProbeLevel(const SolveLevelRef& level, const SolveSettings& st, const std::string& tmp, Probe& out,
                std::string& error) {
  Json r;
  if (!RunChild(level, st, {"--seconds", fmt::format("{}", kProbeSeconds), "--dump-grid"}, JoinPath(tmp, "probe"), r,
                error))
    return false;
  const TerrainSettings ts = LoadTerrainSettings(JoinPath(st.dataDir, "Terrain.json"));
  out.s = ts.quadScale / float(std::max(1, ts.gridNumPerQuad));
  const Json g = r.value("grid", Json::object());
  out.w = g.value("width", 0);
  out.h = g.value("height", 0);
  const Json rows = g.value("grid", Json::array());
  if (out.w <= 0 || out.h <= 0 || !rows.is_array() || int(rows.size()) != out.h) {
    error = "the level has no terrain grid";
    return false;
  }
  out.cell.assign(size_t(out.w * out.h), 0);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w && x < int(rows[size_t(y)].size()); ++x)
      out.cell[size_t(x + y * out.w)] = uint8_t(rows[size_t(y)][size_t(x)].get<int>());
  const Json team = r.value("team", Json::object());
  const Json a = team.value("leader", Json::array()), b = team.value("follower", Json::array());
  if (a.size() != 3 || b.size() != 3) {
    error = "the level has no team";
    return false;
  }
  out.team = {(a[0].get<float>() + b[0].get<float>()) / 2, (a[2].get<float>() + b[2].get<float>()) / 2};
  bool haveSufferer = false;
  for (const Json& goal : r.value("goals", Json::array())) {
    if (goal.value("index", -1) == 0 && goal.contains("pos")) {
      out.sufferer = {goal["pos"][0].get<float>(), goal["pos"][2].get<float>()};
      haveSufferer = true;
    }
  }
  if (!haveSufferer) {
    error = "the level has no sufferer";
    return false;
  }
  for (const Json& hz : r.value("hazards", Json::array())) {
    const Json pos = hz.value("position", Json::array());
    if (pos.size() != 3) continue;
    out.hazards.push_back({hz.value("kind", std::string("?")), {pos[0].get<float>(), pos[2].get<float>()}});
  }
  out.mode = r.value("level", Json::object()).value("mode", 0);
  return true;
}

// A road's own tags: what it touches.
void TagRoad(const SolveRoad& road, const std::vector<ProbeHazard>& hazards, std::set<std::string>& tags) {
  for (const ProbeHazard& hz : hazards) {
    const std::string tag = IsBait(hz.kind) ? "meat" : hz.kind == "cave" || hz.kind == "raft" ? hz.kind : "";
    if (tag.empty()) continue;
    for (const SolveStroke& s : road.strokes)
      for (const SolvePoint& q : s)
        if (Dist(q, hz.p) < kTouch) tags.insert(tag);
  }
  if (road.family.find("join ") != std::string::npos) tags.insert("fight");
}

void Judge(const Json& report, SolveRun& run) {
  const std::string first = report.value("firstOutcome", std::string());
  run.time = report.value("firstOutcomeTime", 0.0);
  run.outcome = first == "won" ? "won" : first == "lost" ? "lost" : "stall";
  if (run.outcome == "lost") {
    for (const Json& d : report.value("deaths", Json::array())) {
      const std::string killer = d.value("killer", std::string());
      if (killer.empty() || killer == "lost") continue;
      run.detail = d.value("who", std::string("?")) + " killed by " + killer;
      break;
    }
  }
  for (const Json& hz : report.value("hazards", Json::array())) {
    const std::string kind = hz.value("kind", std::string()), state = hz.value("state", std::string());
    if (IsBait(kind) && state == "eaten") run.tags.insert("meat");
    if (IsBeast(kind) && (state == "fighting" || state == "dead")) run.tags.insert("fight");
  }
}

double ScriptEnd(const Json& script) {
  double last = 0;
  for (const Json& e : script) last = std::max(last, e.value("t", 0.0));
  return last;
}

// Runs `count` jobs on up to `jobs` threads; each job is told its index.
void Parallel(size_t count, int jobs, const std::function<void(size_t)>& job) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t n = std::min(count, size_t(jobs > 0 ? unsigned(jobs) : cores));
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (size_t w = 0; w < n; ++w)
    workers.emplace_back([&] {
      for (size_t k = next++; k < count; k = next++) job(k);
    });
  for (std::thread& t : workers) t.join();
}

std::string BaseFamily(const std::string& family) {
  const size_t at = family.find(" shift");
  return at == std::string::npos ? family : family.substr(0, at);
}

std::string Round3(float v) {
  std::string s = fmt::format("{:.3f}", v);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

}  // namespace

std::map<std::string, std::array<int, 3>> SolveReport::Families() const {
  std::map<std::string, std::array<int, 3>> out;
  for (const SolveRun& r : runs) {
    if (r.outcome == "skipped" || r.outcome == "error") continue;
    auto& f = out[BaseFamily(r.road.family)];
    f[r.outcome == "won" ? 0 : r.outcome == "lost" ? 1 : 2]++;
  }
  return out;
}

bool SolveReport::ToolNeeded() const {
  bool any = false;
  for (const SolveRun& r : runs) {
    if (r.outcome != "won") continue;
    if (r.tags.empty()) return false;
    any = true;
  }
  return any;
}

bool SolveReport::WinsWithout(const std::string& need) const {
  for (const SolveRun& r : runs)
    if (r.outcome == "won" && !r.tags.count(need)) return true;
  return false;
}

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
    const bool last = k + 1 >= out.size() || !out[k + 1].is_object() || out[k + 1].value("type", std::string()) != "move";
    if (first || last) continue;
    e["world"][0] = Json::parse(Round3(e["world"][0].get<float>() + dx));
    e["world"][1] = Json::parse(Round3(e["world"][1].get<float>() + dz));
  }
  return out;
}

void PlayScript(const SolveLevelRef& level, const SolveSettings& st, const Json& script, double seconds,
                const std::string& tmpPath, SolveRun& run) {
  std::string error;
  if (!WriteFileAtomic(tmpPath + ".input.json", script.dump() + "\n", &error)) {
    run.outcome = "error";
    run.detail = error;
    return;
  }
  Json report;
  if (!RunChild(level, st,
                {"--seconds", fmt::format("{}", seconds), "--until-outcome", "--input", tmpPath + ".input.json"},
                tmpPath, report, error)) {
    run.outcome = "error";
    run.detail = error;
    return;
  }
  Judge(report, run);
}

int ShiftedWins(const SolveLevelRef& level, const SolveSettings& st, const Json& script, const std::string& tmp) {
  std::array<SolveRun, kSolveShiftCount> runs;
  const double seconds = ScriptEnd(script) + st.timeLimit;
  Parallel(runs.size(), st.jobs, [&](size_t k) {
    const float a = float(k) * 6.2831853f / float(kSolveShiftCount);
    PlayScript(level, st, ShiftScript(script, kSolveShift * std::cos(a), kSolveShift * std::sin(a)), seconds,
               JoinPath(tmp, fmt::format("shift{}", k)), runs[k]);
  });
  return int(std::count_if(runs.begin(), runs.end(), [](const SolveRun& r) { return r.outcome == "won"; }));
}

SolveReport SolveLevel(const SolveLevelRef& level, const SolveSettings& st) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
  SolveReport rep;
  rep.name = level.name;
  std::string tmp;
  if (!MakeTempFolder("rescue-isle-solve", tmp, &rep.error)) return rep;
  Probe probe;
  if (!ProbeLevel(level, st, tmp, probe, rep.error)) {
    RemoveFolder(tmp);
    return rep;
  }
  rep.childRuns = 1;
  rep.mode = probe.mode;
  rep.width = probe.w;
  rep.height = probe.h;
  rep.land.resize(probe.cell.size());
  for (size_t k = 0; k < probe.cell.size(); ++k) rep.land[k] = (probe.cell[k] & 0x0F) > 3;
  rep.cells = probe.cell;
  rep.pixelWorld = probe.s;
  rep.team = probe.team;
  rep.sufferer = probe.sufferer;
  for (const ProbeHazard& hz : probe.hazards) {
    rep.hazardKinds.push_back(hz.kind);
    rep.hazardPoints.push_back(hz.p);
  }

  const Planner plan(probe);
  const double start = probe.mode == 2 ? kLongStageFirstStroke : kFirstStroke;
  auto road = [&](std::string family, std::vector<SolveStroke> strokes, std::vector<double> waits = {}) {
    SolveRoad r;
    r.family = std::move(family);
    r.strokes = std::move(strokes);
    r.waits = std::move(waits);
    r.start = start;
    return r;
  };
  auto play = [&](std::vector<SolveRoad> roads) {
    // Identical roads are played once.
    std::vector<SolveRoad> fresh;
    for (SolveRoad& r : roads) {
      if (r.strokes.empty() || std::any_of(r.strokes.begin(), r.strokes.end(), [](const SolveStroke& s) { return s.size() < 2; }))
        continue;
      const std::string key = RoadScript(r).dump();
      bool seen = std::any_of(rep.runs.begin(), rep.runs.end(), [&](const SolveRun& x) { return RoadScript(x.road).dump() == key; });
      seen |= std::any_of(fresh.begin(), fresh.end(), [&](const SolveRoad& x) { return RoadScript(x).dump() == key; });
      if (!seen) fresh.push_back(std::move(r));
    }
    const size_t first = rep.runs.size();
    for (SolveRoad& r : fresh) {
      SolveRun run;
      run.road = std::move(r);
      run.length = RoadLength(run.road);
      TagRoad(run.road, probe.hazards, run.tags);
      rep.runs.push_back(std::move(run));
    }
    Parallel(rep.runs.size() - first, st.jobs, [&](size_t k) {
      SolveRun& run = rep.runs[first + k];
      if (elapsed() > st.budget) {
        run.outcome = "skipped";
        return;
      }
      const Json script = RoadScript(run.road);
      PlayScript(level, st, script, ScriptEnd(script) + st.timeLimit, JoinPath(tmp, fmt::format("run{}", first + k)), run);
    });
    for (size_t k = first; k < rep.runs.size(); ++k) rep.childRuns += rep.runs[k].outcome != "skipped";
  };

  // Wave 1: one road each.
  const SolvePoint team = probe.team, suff = probe.sufferer;
  std::vector<std::vector<SolvePoint>> areas;
  for (const ProbeHazard& hz : probe.hazards) areas.push_back(plan.HazardArea(hz));
  std::vector<SolveRoad> rescue;  // the single roads, reused after a bait stroke
  rescue.push_back(road("straight", {Straight(team, suff)}));
  rescue.push_back(road("shortest", {plan.Route(team, suff, {})}));
  for (size_t h = 0; h < probe.hazards.size(); ++h)
    rescue.push_back(road(fmt::format("wide {} {}", probe.hazards[h].kind, h), {plan.Route(team, suff, {areas[h]})}));
  if (probe.hazards.size() > 1) rescue.push_back(road("wide all", {plan.Route(team, suff, areas)}));
  for (const float f : {0.5f, 0.33f, 0.67f}) {
    const std::vector<SolvePoint> shore = plan.ShorePoints(team.z + (suff.z - team.z) * f);
    for (size_t side = 0; side < shore.size(); ++side)
      rescue.push_back(road(side == 0 ? "left shore" : "right shore",
                            {Join(plan.Route(team, shore[side], {}), plan.Route(shore[side], suff, {}))}));
  }
  for (size_t h = 0; h < probe.hazards.size(); ++h) {
    const ProbeHazard& hz = probe.hazards[h];
    const std::string family = fmt::format("via {} {}", hz.kind, h);
    if (hz.kind == "raft") {
      rescue.push_back(road(family, {Join(plan.Route(team, hz.p, {}), plan.Route(hz.p, suff, {}))}));
    } else if (hz.kind == "cave") {
      // Into this opening, out of each other one.
      for (size_t o = 0; o < probe.hazards.size(); ++o)
        if (o != h && probe.hazards[o].kind == "cave")
          rescue.push_back(road(family, {plan.Route(team, hz.p, {}), plan.Route(probe.hazards[o].p, suff, {})}));
    }
  }
  play(rescue);
  rep.straight = 0;

  // Wave 2: strokes in order (bait first, or two beasts joined to fight),
  // then each rescue road that lost on its own (one that stalled will
  // stall after a bait too; one that won needs nothing first).
  std::vector<SolveRoad> ordered;
  std::vector<const SolveRun*> reaching;
  for (const SolveRun& r : rep.runs)
    if (r.outcome == "lost") reaching.push_back(&r);
  std::vector<std::pair<std::string, SolveStroke>> firsts;
  for (size_t b = 0; b < probe.hazards.size(); ++b) {
    if (!IsBeast(probe.hazards[b].kind)) continue;
    for (size_t m = 0; m < probe.hazards.size(); ++m) {
      if (IsBait(probe.hazards[m].kind))
        firsts.emplace_back(fmt::format("bait {}>{}", b, m), plan.Route(probe.hazards[b].p, probe.hazards[m].p, {}));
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
        waits.insert(waits.end(), r->road.waits.begin(), r->road.waits.end());
        while (waits.size() + 1 < strokes.size()) waits.push_back(kStrokeGap);
        ordered.push_back(road(name + " + " + r->road.family, strokes, waits));
      }
  if (!ordered.empty()) play(ordered);

  // Wave 3: small shifts of the roads that lost (a player tries again a
  // little to the side).
  if (st.shifts) {
    std::vector<SolveRoad> shifted;
    for (const SolveRun& r : rep.runs) {
      if (r.outcome != "lost") continue;
      // Of the ordered roads only those ending in the straight or the
      // shortest rescue road are moved.
      const std::string& f = r.road.family;
      if (r.road.strokes.size() > 1 && f.rfind("via ", 0) != 0 && !f.ends_with("+ straight") && !f.ends_with("+ shortest"))
        continue;
      for (const auto& [dx, dz] : std::array<std::pair<float, float>, 4>{{{kSolveShift, 0}, {-kSolveShift, 0}, {0, kSolveShift}, {0, -kSolveShift}}}) {
        SolveRoad s = r.road;
        s.family += " shift";
        // The rescue stroke moves; a bait stroke stays where it was.
        for (size_t k = s.family.rfind("bait", 0) == 0 || s.family.rfind("join", 0) == 0 ? 1 : 0; k < s.strokes.size(); ++k)
          for (size_t i = 1; i + 1 < s.strokes[k].size(); ++i) {
            s.strokes[k][i].x += dx;
            s.strokes[k][i].z += dz;
          }
        shifted.push_back(std::move(s));
      }
    }
    play(shifted);
  }

  // The winners, shortest first (fewest strokes, then painted length).
  std::vector<int> winners;
  for (size_t k = 0; k < rep.runs.size(); ++k)
    if (rep.runs[k].outcome == "won") winners.push_back(int(k));
  std::sort(winners.begin(), winners.end(), [&](int a, int b) {
    const SolveRun &x = rep.runs[size_t(a)], &y = rep.runs[size_t(b)];
    if (x.road.strokes.size() != y.road.strokes.size()) return x.road.strokes.size() < y.road.strokes.size();
    return x.length < y.length;
  });
  if (!winners.empty()) rep.shortestWin = winners[0];
  // Wave 4: the slack of the best few winners.
  if (st.shifts) {
    for (size_t k = 0; k < winners.size() && int(k) < kWinnersShifted && elapsed() < st.budget; ++k) {
      SolveRun& w = rep.runs[size_t(winners[k])];
      w.shiftWins = ShiftedWins(level, st, RoadScript(w.road), tmp);
      rep.childRuns += kSolveShiftCount;
    }
  }
  for (int k : winners) {
    if (rep.best < 0 || rep.runs[size_t(k)].shiftWins > rep.runs[size_t(rep.best)].shiftWins) rep.best = k;
  }
  // The most tempting loser: the straight road, the shortest, then the
  // shortest single road that loses visibly; a stall only when nothing loses.
  for (const char* want : {"straight", "shortest"})
    for (size_t k = 0; k < rep.runs.size() && rep.naive < 0; ++k)
      if (rep.runs[k].road.family == want && rep.runs[k].outcome == "lost") rep.naive = int(k);
  for (size_t k = 0; k < rep.runs.size(); ++k) {
    const SolveRun& r = rep.runs[k];
    if (rep.naive >= 0) break;
    if (r.outcome != "lost" || r.road.strokes.size() != 1) continue;
    if (rep.naive < 0 || r.length < rep.runs[size_t(rep.naive)].length) rep.naive = int(k);
  }
  if (rep.naive < 0 && rep.runs[0].outcome != "won") rep.naive = 0;

  // Verdict and difficulty.
  const auto fams = rep.Families();
  const std::string straightOutcome = rep.runs[0].outcome;
  std::string shortestOutcome;
  for (const SolveRun& r : rep.runs)
    if (r.road.family == "shortest" && shortestOutcome.empty()) shortestOutcome = r.outcome;
  const bool shortestWins = shortestOutcome == "won";
  if (winners.empty()) rep.verdict = "unsolved";
  else if (straightOutcome == "won") rep.verdict = "open";
  else if (!shortestWins && (straightOutcome == "lost" || shortestOutcome == "lost")) rep.verdict = "puzzle";
  else if (straightOutcome == "lost") rep.verdict = "detour";
  else rep.verdict = "maze";
  if (!winners.empty()) {
    if (straightOutcome == "won") {
      rep.difficulty = 1;
    } else {
      int wonFamilies = 0;
      for (const auto& [name, c] : fams) wonFamilies += c[0] > 0;
      bool singleWins = false;
      for (int k : winners) singleWins |= rep.runs[size_t(k)].road.strokes.size() == 1;
      rep.difficulty = 2 + int(!shortestWins) + int(!singleWins) + int(wonFamilies * 4 <= int(fams.size())) +
                       int(rep.best >= 0 && rep.runs[size_t(rep.best)].shiftWins >= 0 &&
                           rep.runs[size_t(rep.best)].shiftWins * 2 <= kSolveShiftCount);
      rep.difficulty = std::min(rep.difficulty, 5);
    }
  }
  RemoveFolder(tmp);
  rep.wallSeconds = elapsed();
  return rep;
}

namespace {

std::string RunText(const SolveRun& r) {
  std::string s = r.outcome;
  if (r.outcome == "won" || r.outcome == "lost") s += fmt::format(" at {:.1f} s", r.time);
  if (!r.detail.empty()) s += " (" + r.detail + ")";
  return s;
}

// One event a line, in the form the level tool writes: {"t": 1.0, "type": "down", "world": [x, z]}.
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

}  // namespace

bool SolveLevelRefs(const SolveOptions& o, std::vector<SolveLevelRef>& out, std::string& error) {
  if (!o.levelJson.empty() || !o.levelFile.empty()) {
    SolveLevelRef r;
    if (!o.levelJson.empty()) {
      r.name = FileStem(o.levelJson);
      r.args = {"--json", o.levelJson};
    } else {
      r.name = FileStem(o.levelFile);
      r.args = {"--file", o.levelFile};
      if (!o.levelText.empty()) r.args.insert(r.args.end(), {"--txt", o.levelText});
      r.recordPath = o.levelText;
    }
    out.push_back(std::move(r));
    return true;
  }
  std::vector<std::string> names;
  const std::string recordDir = o.levelsDir.empty() ? JoinPath(o.dataDir, kLevelDataFolder) : o.levelsDir;
  if (!LevelNamesInOrder(o.dataDir, o.levelsDir, names, error)) return false;
  for (size_t i = 0; i < names.size(); ++i) {
    SolveLevelRef r;
    r.name = names[i];
    if (!ParseNumberedName(r.name, kLevelFilePrefix, "", r.number)) continue;
    if (o.level > 0 && r.number != o.level) continue;
    if (!o.levelsDir.empty()) r.args = {"--levels", o.levelsDir};
    r.args.insert(r.args.end(), {"--level", std::to_string(i + 1)});
    r.recordPath = JoinPath(recordDir, r.name + ".txt");
    out.push_back(std::move(r));
  }
  if (out.empty()) {
    error = o.level > 0 ? fmt::format("no level Level{} to solve", o.level) : "no level to solve";
    return false;
  }
  return true;
}

int RunSolve(const SolveOptions& o) {
  std::vector<SolveLevelRef> levels;
  std::string error;
  if (!SolveLevelRefs(o, levels, error)) {
    std::fprintf(stderr, "rescue-isle solve: %s\n", error.c_str());
    return kExitUsage;
  }
  SolveSettings st;
  st.program = o.program;
  st.dataDir = o.dataDir;
  st.jobs = o.jobs;
  st.budget = o.budget;
  if (st.program.empty() && SelfExecutablePath().empty()) {
    std::fprintf(stderr, "rescue-isle solve: cannot tell this program's path to run the levels with\n");
    return kExitUsage;
  }
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::string> unsolved;
  int puzzles = 0, toolPuzzles = 0;
  for (const SolveLevelRef& level : levels) {
    const SolveReport rep = SolveLevel(level, st);
    std::string out;
    if (!rep.error.empty()) {
      out = fmt::format("{}: cannot solve: {}\n", level.name, rep.error);
      unsolved.push_back(level.name);
      std::fwrite(out.data(), 1, out.size(), stdout);
      std::fflush(stdout);
      continue;
    }
    const auto fams = rep.Families();
    std::string wonNames, lostNames;
    int won = 0;
    for (const auto& [name, c] : fams) {
      if (c[0] > 0) {
        ++won;
        wonNames += (wonNames.empty() ? "" : ", ") + name;
      } else {
        lostNames += (lostNames.empty() ? "" : ", ") + name + (c[1] > 0 ? "" : " (stalled)");
      }
    }
    out += fmt::format("{}: {} candidate families: {} won{}, {} lost{}\n", level.name, fams.size(), won,
                       wonNames.empty() ? "" : " (" + wonNames + ")", fams.size() - size_t(won),
                       lostNames.empty() ? "" : " (" + lostNames + ")");
    out += fmt::format("  straight road: {}\n", RunText(rep.runs[size_t(rep.straight)]));
    if (rep.shortestWin >= 0) {
      const SolveRun& w = rep.runs[size_t(rep.shortestWin)];
      out += fmt::format("  shortest winning road: {} ({} stroke{}, {:.1f} units), {}\n", w.road.family,
                         w.road.strokes.size(), w.road.strokes.size() == 1 ? "" : "s", w.length, RunText(w));
    } else {
      out += "  no winning road\n";
      unsolved.push_back(level.name);
    }
    if (rep.best >= 0) {
      const SolveRun& b = rep.runs[size_t(rep.best)];
      out += fmt::format("  best winning road: {}{}\n", b.road.family,
                         b.shiftWins >= 0 ? fmt::format(", {} of {} shifts win", b.shiftWins, kSolveShiftCount) : "");
    }
    if (rep.naive >= 0) out += fmt::format("  most tempting losing road: {}, {}\n", rep.runs[size_t(rep.naive)].road.family, RunText(rep.runs[size_t(rep.naive)]));
    out += fmt::format("  difficulty {}, {}; {} runs in {:.1f} s\n", rep.difficulty ? std::to_string(rep.difficulty) : "-",
                       rep.verdict, rep.childRuns, rep.wallSeconds);
    puzzles += rep.verdict == "puzzle";
    toolPuzzles += rep.verdict == "puzzle" && rep.ToolNeeded();
    if (!o.outDir.empty()) {
      std::string why;
      if (rep.best >= 0 && !WriteScript(JoinPath(o.outDir, level.name + ".solution.json"), RoadScript(rep.runs[size_t(rep.best)].road), why))
        out += "  cannot write the solution: " + why + "\n";
      if (rep.naive >= 0 && !WriteScript(JoinPath(o.outDir, level.name + ".naive.json"), RoadScript(rep.runs[size_t(rep.naive)].road), why))
        out += "  cannot write the naive script: " + why + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::string last = fmt::format("solve: {} levels in {:.1f} s, {} puzzles ({} where every winning road uses meat, a fight, a cave or a raft)",
                                 levels.size(), wall, puzzles, toolPuzzles);
  if (!unsolved.empty()) {
    last += fmt::format("; no winning road on {}:", unsolved.size());
    for (const std::string& n : unsolved) last += " " + n;
  }
  last += "\n";
  std::fwrite(last.data(), 1, last.size(), stdout);
  return unsolved.empty() ? 0 : kExitNoWin;
}

}  // namespace ri
