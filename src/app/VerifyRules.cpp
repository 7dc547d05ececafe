/*
 * Holds levels to the content rules by combining three sources: the marks in a level's record, the
 * solver's report, and the outcomes of the runs already played. CheckContentRules solves the
 * levels one by one and has CheckLevelRules judge each alone. It then applies the outline and
 * hazard-free rules, which compare levels and so need the whole list. Its failures pass through
 * one lambda that sorts them by rule name into failing and report-only, so those names double as
 * keys in the rules file.
 */
#include "app/VerifyRules.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "platform/core/Process.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/input/InputScript.h"

namespace ri {

namespace {

// Two land masks of the same size are one outline when they differ on no
// more than this share of their land.
constexpr double kSameOutline = 0.05;

// These words are compared with the tags on the solver's runs, so they must match them exactly.
// The error text in ReadMarks repeats the list and has to follow a change here.
const std::set<std::string> kNeeds = {"meat", "cave", "raft", "fight"};

// What a level's record declares about itself. An error does not empty the other fields: marks
// that could be read stay in force.
struct RecordMarks {
  std::vector<std::string> needs;
  bool anyVariant = false;  // "variant": true
  int variantOf = 0;        // "variant": n
  std::string error;
};

RecordMarks ReadMarks(const std::string& path) {
  RecordMarks m;
  if (path.empty()) return m;
  std::string text, why;
  Json j;
  if (!ReadFileText(path, text, &why)) return m;  // no record: nothing marked
  if (!ParseJson(text, j, &why) || !j.is_object()) {
    m.error = "the record is not a JSON object";
    return m;
  }
  if (const auto it = j.find("needs"); it != j.end()) {
    if (!it->is_array()) {
      m.error = "\"needs\" is not a list";
    } else {
      for (const Json& n : *it) {
        // A bad entry is noted and skipped, not fatal: ["meat", "boat"] keeps meat as a need and
        // sets the error. With several bad entries the last one is named.
        if (!n.is_string() || !kNeeds.count(n.get<std::string>())) {
          m.error = fmt::format("\"needs\" holds {}, not one of meat, cave, raft, fight", n.dump());
          continue;
        }
        m.needs.push_back(n.get<std::string>());
      }
    }
  }
  if (const auto it = j.find("variant"); it != j.end()) {
    // True exempts the level from the outline rule; a number ties it to one original. False leaves
    // it an ordinary level.
    if (it->is_boolean()) m.anyVariant = it->get<bool>();
    else if (it->is_number_integer()) m.variantOf = it->get<int>();
    else m.error = "\"variant\" is neither true nor a level number";
  }
  return m;
}

// Compares cell by cell, measured against the cells that are land in either mask. With 400 such
// cells the limit is 20, so 12 differing cells still make one outline and 21 do not. A report
// without a mask matches nothing, and neither do two masks with no land at all.
bool SameOutline(const SolveReport& a, const SolveReport& b) {
  if (a.width != b.width || a.height != b.height || a.land.empty() || a.land.size() != b.land.size()) return false;
  size_t differ = 0, land = 0;
  for (size_t k = 0; k < a.land.size(); ++k) {
    differ += a.land[k] != b.land[k];
    land += a.land[k] || b.land[k];
  }
  return land > 0 && double(differ) <= kSameOutline * double(land);
}

// A missing or malformed file gives an empty set, so all rules then count as failures and none is
// merely reported.
std::set<std::string> ReportOnly(const std::string& rulesFile) {
  std::set<std::string> out;
  std::string text;
  Json j;
  if (rulesFile.empty() || !ReadFileText(rulesFile, text) || !ParseJson(text, j) || !j.is_object()) return out;
  for (const Json& n : j.value("reportOnly", Json::array()))
    if (n.is_string()) out.insert(n.get<std::string>());
  return out;
}

}  // namespace

// Judges one level without looking at the others. An empty temporary folder name skips the slack
// rule, which needs room for its files.
std::vector<RuleFailure> CheckLevelRules(const RuleLevel& lv, const SolveReport& rep, const SolveSettings& settings,
                                        const std::string& tmp) {
  std::vector<RuleFailure> out;
  auto fail = [&](const std::string& rule, const std::string& why) { out.push_back({rule, why}); };
  const RecordMarks marks = ReadMarks(lv.ref.recordPath);
  // Does not return: the needs that could be read are still checked below.
  if (!marks.error.empty()) fail("needs", marks.error);
  // naive-loses
  if (lv.hasNaive && lv.naiveOutcome != "lost" && lv.naiveOutcome != "error")
    fail("naive-loses", lv.naiveOutcome == "won" ? "the naive script wins" : "the naive script stalls instead of losing visibly");
  // Without a solver result the needs cannot be judged, so the check stops here; failures found so
  // far are kept.
  if (!rep.error.empty()) {
    fail("needs", "the solver cannot read the level: " + rep.error);
    return out;
  }
  // needs
  for (const std::string& need : marks.needs) {
    if (!rep.WinsWithout(need)) continue;
    // Names the first winning run that lacks the tag, so the message shows which road gets round
    // the need.
    std::string road;
    for (const SolveRun& r : rep.runs)
      if (r.outcome == "won" && !r.tags.count(need)) {
        road = r.road.family;
        break;
      }
    fail("needs", fmt::format("a road without the {} wins ({})", need, road));
  }
  // slack
  if (!lv.solutionPath.empty() && !tmp.empty()) {
    std::string text, why;
    Json script;
    if (ReadFileText(lv.solutionPath, text, &why) && ParseJson(text, script, &why) && script.is_array()) {
      // Replays the solution with its strokes shifted and counts the wins, so a script that works
      // in just one exact position fails.
      const int wins = ShiftedWins(lv.ref, settings, script, tmp);
      if (wins < kSlackWinsNeeded)
        fail("slack", fmt::format("the solution wins only {} of {} shifts by the brush's radius (wants {})", wins,
                                  kSolveShiftCount, kSlackWinsNeeded));
    }
  }
  return out;
}

RuleVerdicts CheckContentRules(const std::vector<RuleLevel>& levels, const SolveSettings& settings,
                               const std::string& rulesFile) {
  RuleVerdicts v;
  // Both lists are sized up front, one entry per level in the order given, because the caller
  // reads them by the same index.
  v.difficulty.assign(levels.size(), "-");
  v.failures.assign(levels.size(), {});
  const std::set<std::string> reportOnly = ReportOnly(rulesFile);
  auto fail = [&](size_t i, const std::string& rule, const std::string& why) {
    const std::string text = fmt::format("rule {}: {}", rule, why);
    // Report-only lines go into one flat list and so carry the level's name; failures are already
    // filed under their level.
    if (reportOnly.count(rule)) v.reported.push_back(fmt::format("{}: {} (report only)", levels[i].ref.name, text));
    else v.failures[i].push_back(text);
  };

  std::string tmp, error;
  // If the folder cannot be made, the slack rule is skipped and the others still run.
  const bool haveTmp = MakeTempFolder("rescue-isle-rules", tmp, &error);
  std::vector<SolveReport> solved(levels.size());
  std::vector<RecordMarks> marks(levels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    marks[i] = ReadMarks(levels[i].ref.recordPath);
    solved[i] = SolveLevel(levels[i].ref, settings);
    for (const RuleFailure& f : CheckLevelRules(levels[i], solved[i], settings, haveTmp ? tmp : std::string()))
      fail(i, f.rule, f.why);
    // A solver error or a difficulty of 0 leaves the dash in place.
    if (solved[i].error.empty() && solved[i].difficulty > 0) v.difficulty[i] = std::to_string(solved[i].difficulty);
  }
  if (haveTmp) RemoveFolder(tmp);

  // outline: each level against the earlier ones. A variant of level N may
  // share N's outline with every level that shares it.
  for (size_t i = 0; i < levels.size(); ++i) {
    // An exempt level is not tested itself, but later levels are still compared with it.
    if (marks[i].anyVariant) continue;
    bool ofItsOriginal = false;
    // The original may stand anywhere in the list, even after its variant. If the outline no
    // longer matches the original's, the level loses its exemption and is tested like any other.
    for (size_t k = 0; k < levels.size(); ++k)
      if (k != i && marks[i].variantOf == levels[k].ref.number) ofItsOriginal = SameOutline(solved[i], solved[k]);
    if (ofItsOriginal) continue;
    // Looking at earlier levels alone charges a shared outline to the later of the two, and the
    // break limits it to one failure per level.
    for (size_t k = 0; k < i; ++k) {
      if (!SameOutline(solved[i], solved[k])) continue;
      fail(i, "outline", fmt::format("shares its island outline with {} (mark it \"variant\": {} or draw a new one)",
                                     levels[k].ref.name, levels[k].ref.number));
      break;
    }
  }

  // hazard-free
  std::vector<size_t> plain;
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i].hazardFree) plain.push_back(i);
  if (plain.size() > size_t(kMostHazardFree)) {
    std::string names;
    for (size_t i : plain) names += (names.empty() ? "" : ", ") + levels[i].ref.name;
    // The first levels in list order use up the allowance and the rest fail: if the limit were 3
    // and five levels had no hazard, the fourth and fifth would be charged.
    for (size_t q = size_t(kMostHazardFree); q < plain.size(); ++q)
      fail(plain[q], "hazard-free",
           fmt::format("{} levels have no hazard ({}); at most {} may", plain.size(), names, kMostHazardFree));
  }
  return v;
}

}  // namespace ri
