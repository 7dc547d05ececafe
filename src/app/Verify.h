#pragma once
// `rescue-isle verify`: plays every level's scripts headless and judges
// them. Beside each level's files lie its input scripts:
//   Level<n>.solution.json  must win the level's first attempt;
//   Level<n>.naive.json     (puzzle levels) must not win it.
// For a level folder (--levels) the scripts lie in that folder; for the
// built-in table in the data folder's LevelData/src/.
//
// Each script runs in a child process of this program (`sim --until-outcome
// --report`), so every game is its own deterministic world; up to `jobs` run
// at once. A run lasts until the first attempt is won or lost, or
// `timeLimit` game seconds after the script's last event.
//
// Prints one table row per level (level, theme, mode, hazards, solution
// outcome and time, naive outcome, verdict) and a last line naming every
// level that failed. Exit 0 when every level passes, 1 when any solution
// does not win, any naive script wins, a script cannot be read or a run
// fails; 2 on a bad command line or when there is no level to verify. A
// level without a solution script shows "no solution" and fails only when
// `strict`. With `strict` every level is also held to the content rules of
// app/VerifyRules.h (the solver plays it), each failure on a line of its own
// naming the level and the rule, and the table's difficulty column is filled.
#include <string>

namespace ri {

struct VerifyOptions {
  std::string dataDir;    // the data bundle (the built-in table and its scripts)
  std::string levelsDir;  // a level folder instead of the built-in table
  int level = 0;          // only Level<level>; 0: all
  int jobs = 0;           // runs at once; 0: one per core
  bool strict = false;    // a level without a solution script fails; the content rules apply
  double timeLimit = 60;  // game seconds a run may last after its script's last event
  std::string program;    // the game program the runs use ("": this one)
};

int RunVerify(const VerifyOptions& opts);

}  // namespace ri
