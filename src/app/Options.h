#pragma once
// What the command line asks of one run.
#include <cstdint>
#include <string>

namespace ri {

struct AppOptions {
  std::string dataDir = RI_DEFAULT_DATA_DIR;  // the checkout's data/
  std::string prefsFile;
  bool prefsGiven = false;  // --prefs on the command line
  std::string levelsDir;
  int level = 0;  // 0: the saved level
  uint64_t seed = 1;
  bool verbose = false;
  std::string logFile;
  bool showNavMesh = false;  // draw the navigation mesh over the world
  bool testScene = false;    // show the engine test scene instead of a level
  bool actorScene = false;   // the test scene is the rescue actors' showcase
  std::string levelFile;     // a level picture to play instead of the catalogue's
  std::string levelText;     // its text record
  std::string levelJson;     // a JSON level to play instead
  std::string exportFile;    // export: where the built level's JSON goes
  bool dumpGrid = false;     // the report carries the terrain grid
  bool phone = false;        // behave as the phone build (touch input, ads, review prompt)
  std::string serviceLog;    // where the phone services' stand-ins log their calls ("" = nowhere)
  bool levelSelect = false;  // the level-select page opens at start (and the level button toggles it)

  // play
  int windowWidth = 540;
  int windowHeight = 960;
  std::string screenshot;
  int64_t screenshotFrame = 60;
  bool devOverlay = false;  // show the developer overlay from the start
  std::string recordFile;   // write the player's input here as an input script
  int64_t playFrames = -1;  // quit after this many frames (-1: when closed)

  // sim
  bool headless = false;
  float dt = 1.0f / 60.0f;
  int64_t frames = -1;   // -1: not given
  double seconds = -1;   // -1: not given
  std::string inputScript;
  std::string reportFile;
  std::string traceFile;  // one JSON line per 0.1 s of game time with the team's walk
  bool keepCover = false;  // leave the cover page up (sim taps it away)
  bool profile = false;    // frame-time percentiles and the slowest frames (report "profile", stderr)
  bool untilOutcome = false;  // stop when the first attempt is won or lost
};

}  // namespace ri
