#pragma once
// `rescue-isle solve`: plays a level the way a determined player would, with
// the deterministic headless game as the judge. Every road it tries is an
// input script run in a child `sim` of this program (a start-up costs a few
// hundredths of a second, a run a tenth or so, so children beat the care an
// in-process world would need), up to `jobs` at once.
//
// A short first run reads the level: the terrain grid (paintable ground,
// banks, water, rocks), the team, the sufferer and the hazards. The roads are
// planned on that grid, a node every two picture pixels, over ground the
// brush can paint or road already there, kept clear of the edges:
//   straight    the stroke from the middle of the team to the sufferer;
//   shortest    the shortest road round what cannot be painted;
//   wide <h>    kept wide of one hazard (and of the road it stands on), and
//               "wide all" of every hazard at once;
//   left/right  along either shore (through the leftmost or rightmost ground
//               halfway between team and sufferer);
//   via <h>     through a cave or a raft (one stroke to it, one from the far
//               side when the water parts the two);
//   bait / join several strokes in order: a bait stroke from a beast to the
//               meat (or one joining two beasts so they fight), a wait, then
//               the rescue road of each family above that lost on its own;
//   ... shift   the roads that lost, their course moved by the brush's radius.
// Runs come in waves and later waves are pruned by the earlier: orders are
// tried only with rescue roads that lost alone (a stall stays a stall, a
// win needs nothing first), shifts only of roads that lost (of the ordered
// ones, those ending in the straight or shortest road), and the best
// winners are shifted 8 ways to measure their slack.
// Nothing is started once `budget` wall seconds have passed.
//
// Each run ends won, lost (who was killed, by what), or stalled (the first
// attempt neither won nor lost within the time limit). A run is tagged with
// what it used: "meat" (a bait was eaten or its road touched), "fight" (a
// beast fought or a join stroke was painted), "cave", "raft" (its road
// touched one).
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace ri {

// One level as a child `sim` reaches it.
struct SolveLevelRef {
  std::string name;               // "Level14", or the file's stem
  int number = 0;                 // the level's realIndex to expect (0: not checked)
  std::vector<std::string> args;  // the child's arguments naming the level
  std::string recordPath;         // its text record ("" when there is none to read)
};

struct SolveSettings {
  std::string program;       // the game program (this one when empty)
  std::string dataDir;       // the data bundle
  int jobs = 0;              // runs at once (0: one per core)
  double budget = 20;        // wall seconds per level before no new run starts
  double timeLimit = 30;     // game seconds a run may last after its last stroke
  bool shifts = true;        // shift the losers and the best winners
};

struct SolvePoint {
  float x = 0, z = 0;
};
using SolveStroke = std::vector<SolvePoint>;

struct SolveRoad {
  std::string family;               // "straight", "shortest", "wide beast 0", "bait 0>1 + left", ...
  std::vector<SolveStroke> strokes;  // in order
  std::vector<double> waits;         // seconds before each stroke after the first ends (size strokes - 1)
  double start = 1.0;                // game time of the first stroke
};

struct SolveRun {
  SolveRoad road;
  std::string outcome;  // "won", "lost", "stall", "error", "skipped"
  std::string detail;   // who was killed by what, or the error
  double time = 0;      // game time of the outcome
  std::set<std::string> tags;
  double length = 0;    // world length of all strokes
  int shiftWins = -1;   // of 8 shifted copies, how many won (-1: not measured)
};

struct SolveReport {
  std::string name;
  std::string error;  // the level could not be read
  int mode = 0;       // 2: long stage
  std::vector<std::string> hazardKinds;
  std::vector<SolvePoint> hazardPoints;  // where each of hazardKinds starts
  SolvePoint team, sufferer;             // the team's middle, the sufferer
  std::vector<SolveRun> runs;
  int straight = -1;      // index of the straight road's run
  int shortestWin = -1;   // the shortest winning road (by painted length, fewest strokes first)
  int best = -1;          // the best winning road (most shifts won, then shortest)
  int naive = -1;         // the most tempting losing road
  int difficulty = 0;     // 1..5; 0 when nothing won
  // "open": the straight road wins; "puzzle": neither it nor the shortest
  // road round wins and one of them loses visibly; "detour": the straight
  // road loses, the shortest wins; "maze": the obvious roads only stall (or
  // the straight one stalls and the shortest wins); "unsolved": nothing wins.
  std::string verdict;
  // Land mask of the picture (1 where not water), rows bottom first.
  int width = 0, height = 0;
  std::vector<uint8_t> land;
  // The terrain grid itself, as land: height in the low four bits (0..3
  // water, 4..6 banks, 7 paintable ground, 8 and up road), 16 where
  // something stands that the brush cannot paint over.
  std::vector<uint8_t> cells;
  float pixelWorld = 0;  // world length of a grid pixel (world x, z = pixel * pixelWorld)
  double wallSeconds = 0;
  int childRuns = 0;

  // Families by outcome: family (the road's name up to " shift") -> {won, lost, stall}.
  std::map<std::string, std::array<int, 3>> Families() const;
  // True when something won and every winning road carries a tag.
  bool ToolNeeded() const;
  // True when some winning road does not carry the tag `need`.
  bool WinsWithout(const std::string& need) const;
};

// Plays the level's candidate roads and judges them.
SolveReport SolveLevel(const SolveLevelRef& level, const SolveSettings& settings);

// A road as an input script: each stroke a down, moves no more than a
// quarter unit apart every 0.03 s, and an up.
Json RoadScript(const SolveRoad& road);
// The course of every stroke of a script moved by (dx, dz): each stroke's
// first and last point stay where they were.
Json ShiftScript(const Json& script, float dx, float dz);

// Plays one script on the level (its run files under `tmpPath`.*); fills
// outcome, detail, time and the tags the run report shows.
void PlayScript(const SolveLevelRef& level, const SolveSettings& settings, const Json& script, double seconds,
                const std::string& tmpPath, SolveRun& run);

// The 8 shifts (ShiftScript by the brush's radius in the 8 compass
// directions) of a script that must mostly win; the number that won.
int ShiftedWins(const SolveLevelRef& level, const SolveSettings& settings, const Json& script, const std::string& tmp);

inline constexpr float kSolveShift = 0.8f;  // the brush's radius (FarmPaint::fingerSize)
inline constexpr int kSolveShiftCount = 8;

struct SolveOptions {
  std::string dataDir;
  std::string levelsDir;
  int level = 0;
  std::string levelFile, levelText, levelJson;
  int jobs = 0;
  double budget = 20;
  std::string outDir;
  std::string program;
};

// The levels the options name (the built-in table, a folder, or one file);
// false with a reason when there is none.
bool SolveLevelRefs(const SolveOptions& opts, std::vector<SolveLevelRef>& out, std::string& error);

// The command: one block per level, the scripts into `outDir` when given.
// Exit 0 when every level has a winning road, 1 when one has none, 2 on a bad
// command line.
int RunSolve(const SolveOptions& opts);

}  // namespace ri
