#pragma once
// The content rules `verify --strict` holds every level to, beyond its
// scripts winning and losing. Each rule has a name that its failure line
// carries ("Level14: rule needs: ...").
//   naive-loses   a puzzle level (one with a naive script) loses that script
//                 visibly: the first attempt ends "lost", not in a stall;
//   needs         the record's "needs" (any of "meat", "cave", "raft",
//                 "fight") are what the idea needs: the solver finds no
//                 winning road that goes without one of them;
//   slack         the solution still wins with its strokes' courses moved
//                 by the brush's radius (their ends stay on the team and the
//                 goal), in most of the 8 compass directions;
//   outline       no two levels share an island outline (the same picture
//                 size and nearly the same land) unless the later one's
//                 record says "variant": N (or true) and it shares level N's
//                 outline (then it may share it with all who do);
//   hazard-free   at most kMostHazardFree levels without a hazard.
// A rule named in the table folder's VerifyRules.json ({"reportOnly":
// [names]}) is reported, each failure on its own line, without failing.
// The solver's difficulty (1..5, "-" when it found no winning road) comes
// along for the table's difficulty column.
#include <string>
#include <vector>

#include "app/Solve.h"

namespace ri {

inline constexpr int kMostHazardFree = 4;
inline constexpr int kSlackWinsNeeded = 5;  // of kSolveShiftCount

struct RuleLevel {
  SolveLevelRef ref;
  std::string solutionPath;   // "" when there is none
  bool hasNaive = false;
  std::string naiveOutcome;   // "won", "lost", "" (no outcome) or "error"
  bool hazardFree = false;
};

struct RuleVerdicts {
  std::vector<std::string> difficulty;             // per level
  std::vector<std::vector<std::string>> failures;  // per level: "rule <name>: why"
  std::vector<std::string> reported;               // report-only failures, whole lines
};

struct RuleFailure {
  std::string rule;  // "needs", "slack", ...
  std::string why;
};

// The rules one level answers on its own (naive-loses, needs, slack), given
// the solver's report on it; `tmp` a folder for the slack runs ("": slack
// not checked). Outline and hazard-free compare the levels of a table.
std::vector<RuleFailure> CheckLevelRules(const RuleLevel& level, const SolveReport& solved, const SolveSettings& settings,
                                        const std::string& tmp);

// `rulesFile`: the VerifyRules.json to read ("" or missing: every rule counts).
RuleVerdicts CheckContentRules(const std::vector<RuleLevel>& levels, const SolveSettings& settings,
                               const std::string& rulesFile);

}  // namespace ri
