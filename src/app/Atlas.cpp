/*
 * Builds a static web page with one card per level, showing how the solver and the level's own
 * scripts fare. RunAtlas goes through the levels one at a time: it runs the solver, reads and
 * plays the solution and naive scripts, draws the picture from the solver's grid, and saves it
 * beside the page. The finished cards are then turned into HTML by AtlasPage and written last, so
 * the index appears only after its pictures were saved. A level that fails its scripts is counted
 * and shown, but a file that cannot be written ends the whole run. AtlasCommand connects this to
 * the command line.
 */
#include "app/Atlas.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>

#include <fmt/format.h>

#include "core/InGameData.h"
#include "level/records/LevelFileNames.h"
#include "platform/core/Process.h"
#include "platform/data/Files.h"

namespace ri {

namespace {

constexpr int kExitWrite = 1;
constexpr int kExitUsage = 2;
// Used both to draw the picture and to state its size in the page, so the two agree. A grid 100
// cells wide gives a picture 300 pixels wide.
constexpr int kPictureScale = 3;      // picture pixels a grid pixel
constexpr int kRoadRadius = 2;        // picture pixels either side of a road's middle
constexpr int kDotRadius = 4;
// Added to the time of a script's last event, so a long script gets a longer run.
constexpr double kScriptTimeLimit = 60;  // game seconds after a script's last event, as `verify`

// The low four bits choose the colour unless bit 16 is set, which wins over them: 7 is paintable
// ground, but 23 (16 + 7) is drawn as rock. Bits above 16 are ignored.
Rgba8 CellColour(uint8_t c) {
  if (c & 16) return {96, 96, 104, 255};  // rock or what else stands there
  const int h = c & 0x0F;
  if (h <= 3) return {58, 120, 196, 255};   // water
  if (h <= 6) return {226, 206, 150, 255};  // bank
  if (h == 7) return {104, 170, 82, 255};   // ground the brush paints
  return {150, 112, 76, 255};               // road
}

// Fills the pixels whose centres lie within about r of the point, measuring from x + 0.5 and y +
// 0.5. With r = 2 and the centre at (10.5, 10.5), rows of 1, 3, 5, 3 and 1 pixels are set, 13 in
// total.
void Dot(Image& img, float cx, float cy, int r, Rgba8 colour) {
  const int x0 = int(std::floor(cx)) - r, y0 = int(std::floor(cy)) - r;
  for (int y = y0; y <= y0 + 2 * r; ++y)
    for (int x = x0; x <= x0 + 2 * r; ++x) {
      // Clips pixel by pixel, so a dot near or beyond the edge is cut off instead of writing
      // outside the image.
      if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
      const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
      if (dx * dx + dy * dy <= float(r * r) + 0.5f) img.At(x, y) = colour;
    }
}

// Draws a thick line as a row of overlapping dots at most one pixel apart. From (0, 0) to (3, 4)
// the length is 5, giving 5 steps and 6 dots.
void Segment(Image& img, float ax, float ay, float bx, float by, Rgba8 colour) {
  const float len = std::hypot(bx - ax, by - ay);
  // At least one step, so a segment of length zero draws its point and does not divide by zero
  // below.
  const int steps = std::max(1, int(std::ceil(len)));
  for (int k = 0; k <= steps; ++k) {
    const float t = float(k) / float(steps);
    Dot(img, ax + (bx - ax) * t, ay + (by - ay) * t, kRoadRadius, colour);
  }
}

// Replays the script as a pen: "down" starts a stroke, "move" and "up" extend it from the previous
// point, and "up" lifts it. With toPixels 4, a down at [1, 2] and an up at [3, 2] draw a line from
// (4, 8) to (12, 8).
void Road(Image& img, const Json& script, float toPixels, Rgba8 colour) {
  // ReadScript can leave a parsed value that is not a list in its output even when it fails, and
  // such a value draws nothing.
  if (!script.is_array()) return;
  bool down = false;
  float px = 0, py = 0;
  for (const Json& e : script) {
    if (!e.is_object()) continue;
    const std::string type = e.value("type", std::string());
    const Json w = e.value("world", Json());
    if (!w.is_array() || w.size() != 2 || !w[0].is_number() || !w[1].is_number()) {
      // An "up" without a usable position still lifts the pen. Otherwise the next "move" would be
      // joined to the old stroke.
      if (type == "up") down = false;
      continue;
    }
    const float x = w[0].get<float>() * toPixels, y = w[1].get<float>() * toPixels;
    if (type == "down") {
      down = true;
      // Marks the start at once, so a stroke without further points is still visible.
      Dot(img, x, y, kRoadRadius, colour);
    } else if ((type == "move" || type == "up") && down) {
      Segment(img, px, py, x, y, colour);
    }
    // Cleared after the segment is drawn, so the stretch leading to the "up" is part of the
    // stroke.
    if (type == "up") down = false;
    // Remembered even while the pen is up, but harmless: a "down" passes through here too and sets
    // the start of its own stroke.
    px = x;
    py = y;
  }
}

// Makes text fit for HTML content and quoted attributes. It works in one pass over the input, so
// the ampersands it adds are not escaped again; text must go through it once, as a second call
// would show the entities themselves.
std::string Escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Succeeds only for a file that holds a JSON list. On failure, why holds text for the card.
bool ReadScript(const std::string& path, Json& out, std::string& why) {
  std::string text;
  if (!ReadFileText(path, text, &why)) return false;
  if (!ParseJson(text, out, &why) || !out.is_array()) {
    // An object or a number can be well-formed JSON and leave no parse error, so the reason is
    // supplied here.
    if (why.empty()) why = "not a list of events";
    return false;
  }
  return true;
}

// Takes the largest time instead of the last entry's, so the events need not be in order. Events
// without a numeric "t" are skipped and an empty script gives 0. With times 1.5 and 4 the result
// is 4, and CheckScripts allows that run 64 game seconds.
double ScriptEndTime(const Json& script) {
  double last = 0;
  for (const Json& e : script)
    if (e.is_object() && e.contains("t") && e["t"].is_number()) last = std::max(last, e["t"].get<double>());
  return last;
}

// `verify`'s judgement of the level's scripts: the solution wins the first
// attempt, the naive road (when there is one) does not.
std::string CheckScripts(const SolveLevelRef& level, const SolveSettings& st, const AtlasCard& card,
                         const Json& solution, const Json& naive) {
  // Without a solution the verdict is settled, so a naive script is not played either.
  if (card.solutionPath.empty()) return "no solution script";
  std::string tmp, why;
  if (!MakeTempFolder("rescue-isle-atlas", tmp, &why)) return "cannot play the scripts: " + why;
  SolveRun sol, nai;
  // Each run gets its own path inside the temporary folder, so the two do not share files.
  PlayScript(level, st, solution, ScriptEndTime(solution) + kScriptTimeLimit, JoinPath(tmp, "solution"), sol);
  std::string verdict = "pass";
  if (sol.outcome != "won")
    verdict = "solution " + sol.outcome + (sol.detail.empty() ? "" : " (" + sol.detail + ")");
  if (!card.naivePath.empty()) {
    PlayScript(level, st, naive, ScriptEndTime(naive) + kScriptTimeLimit, JoinPath(tmp, "naive"), nai);
    // A naive run that ended in an error fails the check as well, because it does not show that
    // the road loses. The reasons are joined: a lost solution and a winning naive road read
    // "solution lost; naive won", plus any details.
    if (nai.outcome == "won" || nai.outcome == "error")
      verdict = (verdict == "pass" ? "" : verdict + "; ") + "naive " + nai.outcome +
                (nai.detail.empty() ? "" : " (" + nai.detail + ")");
  }
  // Removed only after both runs have been played, since both use paths inside it.
  RemoveFolder(tmp);
  return verdict;
}

// Gives the theme's name and index, or the bare index when the bundle is null, the index is out of
// its range or the name is empty. A missing or unreadable record, or one without an integer theme,
// gives "-".
std::string ThemeName(const InGameData* bundle, const std::string& recordPath) {
  if (recordPath.empty()) return "-";
  std::string text, why;
  Json rec;
  if (!ReadFileText(recordPath, text, &why) || !ParseJson(text, rec, &why) || !rec.is_object()) return "-";
  const Json t = rec.value("theme", Json());
  if (!t.is_number_integer()) return "-";
  const int idx = t.get<int>();
  if (bundle && idx >= 0 && size_t(idx) < bundle->themeData.infos.size() && !bundle->themeData.infos[size_t(idx)].name.empty())
    return fmt::format("{} ({})", bundle->themeData.infos[size_t(idx)].name, idx);
  return std::to_string(idx);
}

// Puts each road family in exactly one class by its best result: one win makes it won, however
// many runs lost; a loss without a win makes it lost; the remainder count as stalled. The three
// numbers therefore add up to the number of families.
std::string CountsText(const SolveReport& rep) {
  int won = 0, lost = 0, stalled = 0;
  for (const auto& [name, c] : rep.Families()) {
    if (c[0] > 0) ++won;
    else if (c[1] > 0) ++lost;
    else ++stalled;
  }
  return fmt::format("{} road families: {} won, {} lost, {} stalled; {} runs in {:.1f} s", won + lost + stalled, won,
                     lost, stalled, rep.childRuns, rep.wallSeconds);
}

// Appended as plain text and never passed to fmt, so the braces of the style sheet need no
// doubling. The key's colours repeat those used in AtlasPicture, for example #f08c1e for {240,
// 140, 30}, and have to be changed together with them.
const char* kPageHead = R"(<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<link rel="icon" href="data:,">
<title>Level atlas</title>
<style>
body { font: 14px/1.4 sans-serif; margin: 16px; background: #f4f1ea; color: #222; }
#sort button { margin-right: 6px; }
#sort button.on { font-weight: bold; }
#cards { display: flex; flex-wrap: wrap; gap: 12px; margin-top: 12px; }
.card { background: #fff; border: 1px solid #ccc; border-radius: 6px; padding: 8px; width: 300px; }
.card h2 { font-size: 16px; margin: 0 0 6px; }
.card img { display: block; image-rendering: pixelated; max-width: 100%; }
.card dl { display: grid; grid-template-columns: auto 1fr; gap: 2px 8px; margin: 6px 0 0; }
.card dt { color: #666; }
.card dd { margin: 0; }
.fail { color: #b00; font-weight: bold; }
.key span { display: inline-block; width: 12px; height: 12px; margin: 0 4px 0 10px; vertical-align: middle; }
</style>
</head>
<body>
<h1>Level atlas</h1>
<p class="key">Roads:<span style="background:#fff;border:1px solid #888"></span>solution<span style="background:#f08c1e"></span>naive.
Dots:<span style="background:#2850dc"></span>team<span style="background:#dc2828"></span>sufferer<span style="background:#111"></span>hazard</p>
<div id="sort">Sort by
<button type="button" data-key="number" class="on">number</button>
<button type="button" data-key="difficulty">difficulty</button>
<button type="button" data-key="family">family</button>
</div>
<div id="cards">
)";

// The script reads the data attributes that AtlasPage puts on each card, so the button keys must
// match those names. Families compare as text, the rest as numbers, and ties fall back to the
// level number. Appending a card that is already in the box moves it, which is how the order
// changes.
const char* kPageTail = R"(</div>
<script>
(function () {
  var box = document.getElementById('cards');
  function sortBy(key) {
    var cards = Array.prototype.slice.call(box.children);
    cards.sort(function (a, b) {
      var x = a.dataset[key], y = b.dataset[key];
      var c = key === 'family' ? x.localeCompare(y) : Number(x) - Number(y);
      return c || Number(a.dataset.number) - Number(b.dataset.number);
    });
    cards.forEach(function (c) { box.appendChild(c); });
    document.querySelectorAll('#sort button').forEach(function (b) {
      b.classList.toggle('on', b.dataset.key === key);
    });
  }
  document.querySelectorAll('#sort button').forEach(function (b) {
    b.addEventListener('click', function () { sortBy(b.dataset.key); });
  });
})();
</script>
</body>
</html>
)";

}  // namespace

Image AtlasPicture(const SolveReport& rep, const Json& solution, const Json& naive, int scale) {
  // The cells must fill the grid exactly, or the lookup below could read past their end. RunAtlas
  // saves no picture when the result is empty, and the page then leaves the image out.
  if (rep.width <= 0 || rep.height <= 0 || rep.cells.size() != size_t(rep.width) * size_t(rep.height)) return {};
  Image img(rep.width * scale, rep.height * scale);
  // Each grid cell becomes a block of scale by scale pixels through integer division: at scale 3,
  // picture columns 3 to 5 all read grid column 1. Cells are stored row by row.
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      img.At(x, y) = CellColour(rep.cells[size_t(x / scale) + size_t(y / scale) * size_t(rep.width)]);
  // Converts world units to picture pixels: with scale 3 and 0.5 world units per grid pixel, one
  // unit is 6 pixels. World z becomes the picture's vertical axis.
  const float toPixels = rep.pixelWorld > 0 ? float(scale) / rep.pixelWorld : 0;
  // Later drawing covers earlier, so the solution stays visible where the roads overlap, and the
  // dots lie on top of both.
  Road(img, naive, toPixels, {240, 140, 30, 255});
  Road(img, solution, toPixels, {255, 255, 255, 255});
  for (const SolvePoint& p : rep.hazardPoints) Dot(img, p.x * toPixels, p.z * toPixels, kDotRadius, {17, 17, 17, 255});
  Dot(img, rep.team.x * toPixels, rep.team.z * toPixels, kDotRadius, {40, 80, 220, 255});
  Dot(img, rep.sufferer.x * toPixels, rep.sufferer.z * toPixels, kDotRadius, {220, 40, 40, 255});
  return img;
}

std::string AtlasPage(const std::vector<AtlasCard>& cards) {
  std::string page = kPageHead;
  for (const AtlasCard& c : cards) {
    const SolveReport& r = c.solve;
    std::string hazards;
    for (const std::string& h : c.hazards) hazards += (hazards.empty() ? "" : ", ") + h;
    if (hazards.empty()) hazards = "none";
    const bool pass = c.check == "pass";
    const std::string difficulty = r.difficulty > 0 ? std::to_string(r.difficulty) : "-";
    // The sort needs a number, so a level without a difficulty carries 9 here while its card shows
    // "-".
    page += fmt::format("<div class=\"card\" data-number=\"{}\" data-difficulty=\"{}\" data-family=\"{}\">\n", c.number,
                        r.difficulty > 0 ? r.difficulty : 9, Escape(c.family));
    page += fmt::format("<h2>{}</h2>\n", Escape(c.name));
    if (!c.picture.empty())
      page += fmt::format("<img src=\"{}\" alt=\"{} from above\" width=\"{}\" height=\"{}\">\n", Escape(c.picture),
                          Escape(c.name), r.width * kPictureScale, r.height * kPictureScale);
    page += "<dl>\n";
    // Escapes the value but not the key or the class, so those two must be plain literals, as they
    // are in the calls below.
    auto row = [&](std::string_view key, const std::string& value, std::string_view cls = "") {
      page += fmt::format("<dt>{}</dt><dd{}>{}</dd>\n", key, cls.empty() ? "" : fmt::format(" class=\"{}\"", cls),
                          Escape(value));
    };
    row("theme", c.theme);
    row("hazards", hazards);
    // When the solver failed, its error takes the place of the difficulty, verdict and road rows.
    if (!r.error.empty()) {
      row("solver", "cannot solve: " + r.error, "fail");
    } else {
      row("difficulty", difficulty);
      row("verdict", r.verdict);
      row("solver", CountsText(r));
      // A negative index means there is no such run, so the test has to come before the lookup.
      // The same holds for naive below.
      if (r.best >= 0) {
        const SolveRun& b = r.runs[size_t(r.best)];
        row("best road", b.road.family + (b.shiftWins >= 0 ? fmt::format(", {} of {} shifts win", b.shiftWins, kSolveShiftCount) : ""));
      }
      if (r.naive >= 0) row("tempting loser", r.runs[size_t(r.naive)].road.family);
    }
    row("scripts", c.check, pass ? "" : "fail");
    page += "</dl>\n</div>\n";
  }
  page += kPageTail;
  return page;
}

int RunAtlas(const AtlasOptions& o) {
  // The atlas options are copied into the solver's struct so that SolveLevelRefs can pick the
  // levels, using the same data folder, level folder and level number.
  SolveOptions so;
  so.dataDir = o.dataDir;
  so.levelsDir = o.levelsDir;
  so.level = o.level;
  std::vector<SolveLevelRef> levels;
  std::string error;
  if (!SolveLevelRefs(so, levels, error)) {
    std::fprintf(stderr, "rescue-isle atlas: %s\n", error.c_str());
    return kExitUsage;
  }
  SolveSettings st;
  st.program = o.program;
  st.dataDir = o.dataDir;
  st.jobs = o.jobs;
  st.budget = o.budget;
  st.timeLimit = kScriptTimeLimit;
  // An empty program means running this executable again, so its path must be known before work
  // starts.
  if (st.program.empty() && SelfExecutablePath().empty()) {
    std::fprintf(stderr, "rescue-isle atlas: cannot tell this program's path to run the levels with\n");
    return kExitUsage;
  }
  const std::unique_ptr<InGameData> bundle = InGameDataLoad::LoadNow(o.dataDir);
  // A level folder keeps its scripts beside the levels; the built-in table has them in the src
  // folder of the bundle's level data.
  const std::string scriptDir = o.levelsDir.empty() ? JoinPath(JoinPath(o.dataDir, kLevelDataFolder), "src") : o.levelsDir;
  const auto started = std::chrono::steady_clock::now();
  std::vector<AtlasCard> cards;
  int failed = 0;
  for (const SolveLevelRef& level : levels) {
    AtlasCard c;
    c.name = level.name;
    c.number = level.number;
    c.theme = ThemeName(bundle.get(), level.recordPath);
    SolveSettings solveSt = st;
    // The solver's copy goes back to the default time limit, since the limit set in st is meant
    // for playing scripts.
    solveSt.timeLimit = SolveSettings{}.timeLimit;
    c.solve = SolveLevel(level, solveSt);
    c.hazards = c.solve.hazardKinds;
    // The set drops repeats and sorts, so levels with the same kinds share one family whatever the
    // placement order: "b", "a", "b" becomes "a+b". The hazards list keeps its repeats.
    const std::set<std::string> kinds(c.hazards.begin(), c.hazards.end());
    for (const std::string& k : kinds) c.family += (c.family.empty() ? "" : "+") + k;
    if (c.family.empty()) c.family = "none";
    // Starting as empty lists means that a missing script draws no road.
    Json solution = Json::array(), naive = Json::array();
    std::string why;
    const std::string solPath = JoinPath(scriptDir, level.name + ".solution.json");
    const std::string naivePath = JoinPath(scriptDir, level.name + ".naive.json");
    if (StampOfFile(solPath).exists) {
      if (ReadScript(solPath, solution, why)) c.solutionPath = solPath;
      else c.check = "unreadable solution script: " + why;
    }
    if (StampOfFile(naivePath).exists) {
      if (ReadScript(naivePath, naive, why)) c.naivePath = naivePath;
      else c.check = "unreadable naive script: " + why;
    }
    // The scripts are played only if no read error has already filled the verdict.
    if (c.check.empty()) c.check = CheckScripts(level, st, c, solution, naive);
    if (c.check != "pass") ++failed;
    const Image picture = AtlasPicture(c.solve, solution, naive, kPictureScale);
    if (!picture.Empty()) {
      // Stored as a bare file name because the page lies in the same folder, which keeps its links
      // valid when the folder is moved.
      c.picture = level.name + ".png";
      if (!SavePng(JoinPath(o.outDir, c.picture), picture, &why)) {
        std::fprintf(stderr, "rescue-isle atlas: cannot write %s: %s\n", JoinPath(o.outDir, c.picture).c_str(), why.c_str());
        return kExitWrite;
      }
    }
    std::printf("%s: difficulty %s, %s, scripts %s\n", c.name.c_str(),
                c.solve.difficulty ? std::to_string(c.solve.difficulty).c_str() : "-",
                c.solve.error.empty() ? c.solve.verdict.c_str() : ("cannot solve: " + c.solve.error).c_str(), c.check.c_str());
    // Flushed per level, so progress is visible even when stdout is a pipe or a file.
    std::fflush(stdout);
    // The card is moved from here, so this must stay after the last use of c.
    cards.push_back(std::move(c));
  }
  const std::string index = JoinPath(o.outDir, "index.html");
  // Written in one go after the loop; a picture that could not be saved has already ended the run
  // without a new index.
  if (std::string why; !WriteFileAtomic(index, AtlasPage(cards), &why)) {
    std::fprintf(stderr, "rescue-isle atlas: cannot write %s: %s\n", index.c_str(), why.c_str());
    return kExitWrite;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("atlas: %zu levels in %.1f s, %d whose scripts do not pass; %s\n", cards.size(), wall, failed, index.c_str());
  return 0;
}

// The options are bound to members of this object by reference, so it must stay at the same
// address from here until after the parse; a copy would not receive the values.
AtlasCommand::AtlasCommand(CLI::App& app, std::string defaultDataDir) : defaultDataDir_(std::move(defaultDataDir)) {
  cmd_ = app.add_subcommand("atlas", "Write a static page with one card per level: its island, roads and verdicts");
  cmd_->add_option("--out", opts_.outDir, "Folder for index.html and the pictures")->required()->check(CLI::ExistingDirectory);
  cmd_->add_option("--data", opts_.dataDir, "Built-in data bundle folder")->check(CLI::ExistingDirectory);
  cmd_->add_option("--levels", opts_.levelsDir, "Folder of level files with their scripts beside them")
      ->check(CLI::ExistingDirectory);
  cmd_->add_option("--level", opts_.level, "Only Level<N>")->check(CLI::Range(0, 1000000));
  cmd_->add_option("--jobs", opts_.jobs, "Runs at once (default: one per core)")->check(CLI::Range(1, 256));
  cmd_->add_option("--budget", opts_.budget, "The solver's wall seconds per level")->check(CLI::Range(0.0, 36000.0));
}

int AtlasCommand::Run() {
  // The default is filled in after parsing, so an empty dataDir can still be told from one that
  // was given.
  if (opts_.dataDir.empty()) opts_.dataDir = defaultDataDir_;
  return RunAtlas(opts_);
}

}  // namespace ri
