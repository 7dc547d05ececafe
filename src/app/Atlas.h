#pragma once
// `rescue-isle atlas --out DIR [--levels DIR]`: a page a designer reads
// before playing, one card per level. It is static (index.html and one PNG a
// level, opened from disk, no server): the island seen from above with the
// solution road and the naive road drawn on it, the theme, the hazards, the
// solver's difficulty, verdict and counts, and whether the level's scripts
// pass (the solution wins its first attempt, the naive road does not). The
// cards sort by number, difficulty or hazard family.
//
// The solver (app/Solve.h) plays each level; the scripts are the ones
// `verify` plays: Level<n>.solution.json and .naive.json in the level folder,
// or in the data bundle's LevelData/src/ for the built-in table.
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/Solve.h"
#include "platform/data/Image.h"
#include "platform/data/Json.h"

namespace ri {

struct AtlasOptions {
  std::string dataDir;    // the data bundle ("": the built-in one)
  std::string levelsDir;  // a level folder instead of the built-in table
  std::string outDir;     // where index.html and the pictures go (must exist)
  int level = 0;          // only Level<level>; 0: all
  int jobs = 0;           // runs at once; 0: one per core
  double budget = 20;     // the solver's wall seconds per level
  std::string program;    // the game program the runs use ("": this one)
};

// What one card shows.
struct AtlasCard {
  std::string name;
  int number = 0;
  std::string theme;
  std::vector<std::string> hazards;  // kinds, as the level places them
  std::string family;                // the distinct kinds joined by "+", "none" without one
  SolveReport solve;
  std::string solutionPath, naivePath;  // "" when there is none
  std::string check;                    // "pass", or why not
  std::string picture;                  // the PNG's file name in the out folder
};

// The island from above, `scale` picture pixels a grid pixel: water, banks,
// paintable ground, road and what stands on it in their own colours; the
// naive road (orange) under the solution road (white); the team (blue), the
// sufferer (red) and each hazard (black) as a dot. Scripts are input events
// with "world": [x, z]; a stroke runs from a "down" to its "up".
Image AtlasPicture(const SolveReport& rep, const Json& solution, const Json& naive, int scale);

// The page for these cards.
std::string AtlasPage(const std::vector<AtlasCard>& cards);

// Builds the cards and writes the page. Exit 0 when written (whatever the
// levels' verdicts), 1 when a file cannot be written, 2 when there is no
// level to show.
int RunAtlas(const AtlasOptions& opts);

// The subcommand on the command line: Add before parsing, then
// `if (atlas.Chosen()) return atlas.Run();`.
class AtlasCommand {
 public:
  explicit AtlasCommand(CLI::App& app, std::string defaultDataDir);
  bool Chosen() const { return cmd_->parsed(); }
  int Run();

 private:
  CLI::App* cmd_ = nullptr;
  AtlasOptions opts_;
  std::string defaultDataDir_;
};

}  // namespace ri
