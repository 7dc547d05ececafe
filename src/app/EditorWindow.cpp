/*
 * Runs the level editor's window: the map drawn as coloured blocks, the tools that change it, the
 * side panel with its forms, and playing the level in the same window. RunEditWindow owns the
 * window, the panels and the frame loop; each pass it either steps the running game or hands input
 * to EditorUi::Frame, which reads keys, lays out and draws the map, handles the pointer and then
 * builds the panel. Edits go through the session's document, which answers with success or a
 * reason, and that becomes the status line. Solver results are picked up at the start of an
 * editing frame and stay until the next solve starts. Play is only asked for inside EditorUi; the
 * loop starts and stops it between frames.
 */
#include "app/EditorWindow.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include <fmt/format.h>

#include "app/EditorReach.h"
#include "app/FrameProfile.h"
#include "app/Game.h"
#include "level/records/HazardKinds.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/ToolUi.h"
#include "platform/app/Window.h"
#include "platform/components/RenderSystem.h"
#include "platform/data/Files.h"
#include "platform/data/Image.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSettings.h"
#include "terrain/TerrainSettings.h"

namespace ri {

namespace {

constexpr float kPanelWidth = 430;
constexpr float kMargin = 10;
// Seconds per frame: the length of a game step, the pace of the editing loop and the unit of the
// input script's clock.
constexpr double kStep = 1.0 / 60.0;
constexpr double kTurnStep = 45;

enum class Tool { brush, marker, hazard, select };

// The brush's characters and the markers, with what the panel calls them.
struct Choice {
  char ch;
  const char* name;
};
// The panel's choice index is used directly as an index into these tables, so their order matters:
// brush_ starts at 1, which is road here.
constexpr Choice kBrushes[] = {{'.', ". ground"}, {'#', "# road"}, {'~', "~ water"}, {'1', "1 low bank"},
                               {'2', "2 bank"},    {'3', "3 high bank"}, {'x', "x unpaintable ground"}};
constexpr Choice kMarkers[] = {{'R', "R rescuer (two)"}, {'H', "H helicopter"}, {'S', "S sufferer"}, {'O', "O rock"},
                               {'D', "D gem"},           {'C', "C coin"},       {'K', "K key"},       {'a', "a goal 1"},
                               {'b', "b goal 2"},        {'c', "c goal 3"},     {'d', "d goal 4"},    {'e', "e goal 5"},
                               {'f', "f goal 6"},        {'g', "g goal 7"},     {'h', "h goal 8"},    {'i', "i goal 9"},
                               {'P', "P point on ground"}, {'p', "p point on water"}, {'*', "* curve point"},
                               {'E', "E curve end"},     {'+', "+ curve cross"}};

// Keeps the table's order, so that an index chosen from the names picks the matching character.
std::vector<std::string> Names(const Choice* c, size_t n) {
  std::vector<std::string> out;
  for (size_t i = 0; i < n; ++i) out.emplace_back(c[i].name);
  return out;
}

// Scales components from 0..1 to 0..255, cutting the fraction off: 0.5 becomes 127. The fourth
// component is not used.
ToolColor ColorOf(const Vec4& c) { return Rgba(int(c.x * 255), int(c.y * 255), int(c.z * 255)); }

// What a block looks like from above: the ground a marker stands on.
ToolColor CellColor(char c, const Json& legend) {
  // The fixed characters come before the legend, so a legend entry cannot recolour them. R, H, S
  // and the goals get the road's colour, p the water's.
  switch (c) {
    case '~': case 't': case 'p': return Rgba(38, 92, 168);
    case '1': return Rgba(128, 132, 112);
    case '2': return Rgba(152, 154, 134);
    case '3': return Rgba(178, 178, 160);
    case '#': case 'R': case 'H': case 'S': return Rgba(226, 170, 92);
    case 'x': return Rgba(86, 112, 66);
    default: break;
  }
  if (c >= 'a' && c <= 'i') return Rgba(226, 170, 92);
  // Only a legend entry that is an array of exactly three values counts as a colour; any other
  // shape falls through to the green below.
  if (const auto it = legend.find(std::string(1, c)); it != legend.end() && it->is_array() && it->size() == 3)
    return Rgba((*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>());
  // Plain ground, and whatever neither the switch nor the legend names.
  return Rgba(104, 168, 78);
}

// A marker's disc colour (none for land and water).
std::optional<ToolColor> MarkerColor(char c) {
  // Besides colouring discs, this decides what can be dragged: the select tool starts a drag on a
  // block that has a marker colour here or holds a hazard.
  switch (c) {
    case 'R': return Rgba(240, 120, 20);
    case 'H': return Rgba(200, 200, 210);
    case 'S': return Rgba(240, 90, 160);
    case 'O': return Rgba(120, 120, 124);
    case 'D': return Rgba(90, 220, 240);
    case 'C': return Rgba(250, 210, 40);
    case 'K': return Rgba(200, 150, 40);
    case 'P': case 'p': return Rgba(250, 250, 250);
    case '*': case 'E': case '+': return Rgba(160, 100, 220);
    default: break;
  }
  if (c >= 'a' && c <= 'i') return Rgba(250, 240, 90);
  return std::nullopt;
}

// Strings come out without their JSON quotes; other values as JSON text.
std::string Dump(const Json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

// The editor's state between frames and the drawing of one editing frame. It keeps references to
// the session and the panels, so both must outlive it. Tool, selection, hover and stroke live
// here; the level itself lives in the session's document.
class EditorUi {
 public:
  EditorUi(EditorSession& s, ToolUi& ui, const EditOptions& o) : s_(s), ui_(ui), opts_(o) {
    hazardTypes_ = EditorDocument::HazardTypes();
    brushNames_ = Names(kBrushes, std::size(kBrushes));
    markerNames_ = Names(kMarkers, std::size(kMarkers));
    const TerrainSettings ts = LoadTerrainSettings(o.dataDir + "/Terrain.json");
    // World size of one terrain grid step: a quad of 10 split into 100 gives 0.1. The lower bound
    // of 1 keeps a grid number of zero from dividing by zero.
    pixelWorld_ = double(ts.quadScale) / double(std::max(1, ts.gridNumPerQuad));
    // The kinds' templates, for what every copy of a kind reaches.
    std::string text;
    // If the file cannot be read, templates_ stays an empty object and DrawReach passes no
    // template along.
    if (ReadFileText(o.dataDir + "/InGameData/PrefabData.json", text)) ParseJson(text, templates_);
    if (!o.newSize.empty()) Say(fmt::format("a blank {} island; ctrl+s saves it as {}", o.newSize, s.LayoutPath()));
    else Say("editing " + s.LayoutPath());
  }

  // One frame of editing: the keys, the map and the panel.
  void Frame(InputState& in, int width, int height) {
    // Taken before anything is drawn, so the new roads and results show in this same frame.
    if (s_.SolveReady()) {
      solved_ = s_.TakeSolved();
      Say(fmt::format("solver: {} roads tried, verdict {}", solved_->report.runs.size(), solved_->report.verdict));
    }
    Keys(in);
    // Must come before DrawMap and Pointer: both turn blocks into pixels, or back, with the cell
    // size and origin set here.
    Layout(width, height);
    // The map is drawn before Pointer runs, so the hovered block and an edit made with the pointer
    // show on the map one frame later.
    DrawMap();
    // A stroke or a drag let go over the panel still ends.
    if (!in.MouseHeld() && !in.MousePressed()) {
      // Everything the stroke painted since strokeDepth_ is folded together here, since Pointer
      // may not run this frame.
      if (stroking_) Doc().FoldSince(strokeDepth_);
      stroking_ = false;
      // Only over the panel is the drag dropped here. Over the map, Pointer still needs dragging_
      // set to notice the release and make the move.
      if (dragging_ && ui_.WantsMouse()) dragging_ = false;
    }
    if (!ui_.WantsMouse()) Pointer(in, height);
    Panel(width, height);
  }

  bool PlayAsked() {
    // Reading the request clears it, so one key press or click starts play once.
    const bool a = playAsked_;
    playAsked_ = false;
    return a;
  }
  bool Painting() const { return stroking_; }
  void Say(std::string line, bool bad = false) {
    // The line stays in the panel until the next one replaces it. Failures go to stderr as well,
    // where a scripted run can show them.
    status_ = std::move(line);
    bad_ = bad;
    if (bad) std::fprintf(stderr, "rescue-isle edit: %s\n", status_.c_str());
  }

 private:
  EditorDocument& Doc() { return s_.Doc(); }

  // The reason is taken by reference on purpose. Callers pass a string that the call in the first
  // argument fills, and C++ does not fix the order in which arguments are evaluated; a copy could
  // be made while the string is still empty.
  void Did(bool ok, const std::string& why, const std::string& what) {
    if (ok) Say(what);
    else Say(why, true);
  }

  void Keys(InputState& in) {
    // While a panel field takes the keyboard no shortcut works, so typing an s in the weather
    // field does not switch tools.
    if (ui_.WantsKeys()) return;
    const bool ctrl = in.KeyHeld(Key::leftCtrl) || in.KeyHeld(Key::rightCtrl);
    // One chain, so at most one of these acts per frame. Ctrl is tested each time because s means
    // save with it and select without it.
    if (ctrl && in.KeyPressed(Key::z)) Did(Doc().Undo(), "nothing to undo", "undone");
    else if (ctrl && in.KeyPressed(Key::y)) Did(Doc().Redo(), "nothing to redo", "redone");
    else if (ctrl && in.KeyPressed(Key::s)) Save();
    else if (!ctrl && in.KeyPressed(Key::b)) tool_ = Tool::brush;
    else if (!ctrl && in.KeyPressed(Key::m)) tool_ = Tool::marker;
    else if (!ctrl && in.KeyPressed(Key::h)) tool_ = Tool::hazard;
    else if (!ctrl && in.KeyPressed(Key::s)) tool_ = Tool::select;
    if (in.KeyPressed(Key::f5)) playAsked_ = true;
    if (in.KeyPressed(Key::f7)) Solve();
    // Removing clears the selection, so the two turns below are skipped if their keys come in the
    // same frame.
    if (selX_ >= 0 && in.KeyPressed(Key::backspace)) RemoveSelected();
    if (selX_ >= 0 && in.KeyPressed(Key::q)) TurnSelected(-kTurnStep);
    if (selX_ >= 0 && in.KeyPressed(Key::e)) TurnSelected(kTurnStep);
  }

  void Save() {
    std::string why;
    if (s_.Save(&why)) Say(s_.LayoutPath() + " saved; picture and record rebuilt");
    else Say(why, true);
  }

  void Solve() {
    std::string why;
    if (s_.StartSolve(&why)) {
      // The old result is dropped only once a new solve has started; if the start is refused, the
      // roads on the map stay.
      solved_.reset();
      Say("solving the level as it stands...");
    } else {
      Say(why, true);
    }
  }

  void RemoveSelected() {
    std::string why;
    // The message is built from the selection, so the selection may be cleared only after this
    // call. It is cleared even when the removal is refused.
    Did(Doc().Remove(selX_, selY_, &why), why, fmt::format("took away what stood at ({}, {})", selX_, selY_));
    selX_ = selY_ = -1;
  }
  void TurnSelected(double by) {
    std::string why;
    Did(Doc().Turn(selX_, selY_, by, &why), why, fmt::format("turned by {:+g} degrees", by));
  }

  void Layout(int width, int height) {
    // Three margins are taken from the width: left of the map, between map and panel, and right of
    // the panel.
    const float areaW = float(width) - kPanelWidth - 3 * kMargin, areaH = float(height) - 2 * kMargin;
    const int w = std::max(1, Doc().Width()), h = std::max(1, Doc().Height());
    // The largest whole-pixel cell that fits both ways, at least 2. In a 1280 by 720 window the
    // area is 820 by 700; a map of 100 by 80 blocks gives min(8.2, 8.75), so 8. At the lower limit
    // a big map may run past the area.
    cell_ = std::max(2.0f, std::floor(std::min(areaW / float(w), areaH / float(h))));
    // Centres the map on whole pixels: in that example 10 + (820 - 800) / 2 = 20 across and 10 +
    // (700 - 640) / 2 = 40 down.
    x0_ = kMargin + std::floor((areaW - cell_ * float(w)) / 2);
    y0_ = kMargin + std::floor((areaH - cell_ * float(h)) / 2);
  }

  // Takes pixels counted from the top left. The block is written even when the answer is false, so
  // callers must check the result before using it.
  bool CellAt(float px, float py, int& cx, int& cy) const {
    // Floor rather than a plain cast: half a cell left of the map must give -1, while a cast would
    // round it to block 0.
    cx = int(std::floor((px - x0_) / cell_));
    cy = int(std::floor((py - y0_) / cell_));
    return cx >= 0 && cy >= 0 && cx < s_.Doc().Width() && cy < s_.Doc().Height();
  }

  void DrawMap() {
    EditorDocument& d = Doc();
    const Json& legend = d.Legend();
    const int w = d.Width(), h = d.Height();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float px = x0_ + float(x) * cell_, py = y0_ + float(y) * cell_;
        const char c = d.At(x, y);
        ui_.FillRect(px, py, px + cell_, py + cell_, CellColor(c, legend));
        if (const std::optional<ToolColor> m = MarkerColor(c)) {
          ui_.Disc(px + cell_ / 2, py + cell_ / 2, cell_ * 0.42f, *m);
          ui_.Label(px + cell_ * 0.3f, py + (cell_ - ui_.TextHeight()) / 2, Rgba(20, 20, 20), std::string(1, c));
        }
      }
    // Below 6 pixels a cell the grid lines would cover too much of the blocks.
    if (cell_ >= 6)
      for (int x = 0; x <= w; ++x) ui_.Line(x0_ + float(x) * cell_, y0_, x0_ + float(x) * cell_, y0_ + float(h) * cell_, Rgba(0, 0, 0, 28));
    if (cell_ >= 6)
      for (int y = 0; y <= h; ++y) ui_.Line(x0_, y0_ + float(y) * cell_, x0_ + float(w) * cell_, y0_ + float(y) * cell_, Rgba(0, 0, 0, 28));
    // Hazards: each lump in its kind's stand-in colour, named, with its pairing number.
    const std::vector<EditorDocument::TrapLump> lumps = d.TrapLumps();
    // Lump i belongs to trap i of the record; the colours, the names, DrawReach and DrawHeadings
    // all lean on that shared order.
    for (size_t i = 0; i < lumps.size(); ++i) {
      const std::string type = d.Trap(int(i)).value("type", std::string("?"));
      const HazardKind* k = HazardKindOfTrap(type);
      // A type that matches no known kind shows in magenta instead of being left out.
      const ToolColor col = k ? ColorOf(k->standIn.color) : Rgba(255, 0, 255);
      for (int c : lumps[i].cells) {
        // Cells are numbered row by row: with a map 50 wide, cell 123 is column 23 of row 2.
        const float px = x0_ + float(c % w) * cell_, py = y0_ + float(c / w) * cell_;
        ui_.FillRect(px + 2, py + 2, px + cell_ - 2, py + cell_ - 2, col);
        ui_.FrameRect(px + 2, py + 2, px + cell_ - 2, py + cell_ - 2, Rgba(0, 0, 0, 200), 2);
      }
      // The name above the lump, clear of the arrow of its heading.
      const float lx = x0_ + float(lumps[i].minX) * cell_, ly = y0_ + float(lumps[i].minY) * cell_ - ui_.TextHeight() - 1;
      // The backing's width is an estimate of 8 pixels a character, with 3 characters for the
      // number and the space: a five-letter type gets 64.
      ui_.FillRect(lx - 1, ly, lx + 8 * float(type.size() + 3), ly + ui_.TextHeight(), Rgba(0, 0, 0, 150));
      ui_.Label(lx, ly, Rgba(255, 255, 255), fmt::format("{} {}", i, type));
    }
    DrawReach(lumps);
    DrawHeadings();
    DrawRoads();
    if (selX_ >= 0) {
      const float px = x0_ + float(selX_) * cell_, py = y0_ + float(selY_) * cell_;
      ui_.FrameRect(px - 2, py - 2, px + cell_ + 2, py + cell_ + 2, Rgba(255, 255, 255), 3);
    }
    // The half block reaches to the edge of the outermost block: radius 0 rings one block, radius
    // 1 rings three across.
    if (hoverX_ >= 0 && tool_ == Tool::brush)
      ui_.Circle(x0_ + (float(hoverX_) + 0.5f) * cell_, y0_ + (float(hoverY_) + 0.5f) * cell_, (float(radius_) + 0.5f) * cell_,
                 Rgba(255, 255, 255, 200), 2);
    // While dragging, the block under the pointer is framed as the place where the move would
    // land.
    if (dragging_ && hoverX_ >= 0) {
      const float px = x0_ + float(hoverX_) * cell_, py = y0_ + float(hoverY_) * cell_;
      ui_.FrameRect(px, py, px + cell_, py + cell_, Rgba(255, 255, 0), 2);
    }
  }

  // How far each hazard reaches, from its record's fields: circles, fans
  // and lines to its points, in a pale tint of the kind's colour.
  void DrawReach(const std::vector<EditorDocument::TrapLump>& lumps) {
    EditorDocument& d = Doc();
    // World size of one block, handed to HazardReach along with centres in blocks; the shapes it
    // returns are treated as being in blocks.
    const double blockWorld = pixelWorld_ * d.Scale();
    // Rebuilt on every draw, so moved or removed points take effect at once; the vector keeps its
    // memory between frames.
    points_.clear();
    for (const EditorDocument::TrapLump& p : d.PointLumps())
      points_.push_back({float(p.minX + p.maxX) / 2 + 0.5f, float(p.minY + p.maxY) / 2 + 0.5f});
    auto sx = [&](float bx) { return x0_ + bx * cell_; };
    auto sy = [&](float by) { return y0_ + by * cell_; };
    for (size_t i = 0; i < lumps.size(); ++i) {
      const Json& trap = d.Trap(int(i));
      const HazardKind* k = HazardKindOfTrap(trap.value("type", std::string()));
      const Vec4 c = k ? k->standIn.color : Vec4(1, 0, 1, 1);
      // Lifts each component into the range 127 to 255, so that even a black kind gives a visible
      // grey.
      const ToolColor tint = Rgba(int(127 + c.x * 128), int(127 + c.y * 128), int(127 + c.z * 128), 230);
      const float cx = float(lumps[i].minX + lumps[i].maxX) / 2 + 0.5f, cy = float(lumps[i].minY + lumps[i].maxY) / 2 + 0.5f;
      // Stays null when the kind is unknown or has no template. Otherwise it points into
      // templates_, which does not change after construction.
      const Json* kind = nullptr;
      if (k && templates_.is_object())
        if (const auto t = templates_.find(std::string(k->Name())); t != templates_.end()) kind = &*t;
      for (const ReachShape& s : HazardReach(trap, cx, cy, blockWorld, points_, kind)) {
        switch (s.kind) {
          // Shapes marked ofKind are drawn with a thinner line than the rest.
          case ReachShape::Kind::circle: ui_.Circle(sx(s.x), sy(s.y), s.radius * cell_, tint, s.ofKind ? 1.0f : 2.0f); break;
          case ReachShape::Kind::line:
            ui_.Line(sx(s.x), sy(s.y), sx(s.toX), sy(s.toY), tint, 2);
            ui_.Circle(sx(s.toX), sy(s.toY), cell_ * 0.5f, tint, 2);
            break;
          case ReachShape::Kind::fan: {
            constexpr double kRad = 3.14159265358979 / 180.0;
            // About one segment for every 6 degrees, never fewer than two: a fan of 90 degrees
            // gets 15.
            const int steps = std::max(2, int((s.to - s.from) / 6));
            // Starting at the centre makes the first pass draw the straight edge out to the arc;
            // the line after the loop closes the other edge.
            float px = sx(s.x), py = sy(s.y);
            for (int k2 = 0; k2 <= steps; ++k2) {
              const double a = (s.from + (s.to - s.from) * float(k2) / float(steps)) * kRad;
              // Angles run clockwise from the top, so sine goes to x, and cosine is subtracted
              // because screen y grows downward.
              const float qx = sx(s.x + float(std::sin(a)) * s.radius), qy = sy(s.y - float(std::cos(a)) * s.radius);
              ui_.Line(px, py, qx, qy, tint, 2);
              px = qx, py = qy;
            }
            ui_.Line(px, py, sx(s.x), sy(s.y), tint, 2);
            break;
          }
        }
      }
    }
  }

  // Which way the team, the helicopter, the sufferer and each hazard face
  // (their record's rotation, degrees of yaw: 0 toward the top of the map,
  // 90 toward the right).
  void DrawHeadings() {
    EditorDocument& d = Doc();
    const Json& rec = d.Record();
    auto arrow = [&](float cx, float cy, const Json& entity) {
      // An entity without a numeric rotation gets no arrow, which covers records that leave the
      // field out.
      if (!entity.is_object() || !entity.contains("rotation") || !entity["rotation"].is_number()) return;
      const double a = entity["rotation"].get<double>() * 3.14159265358979 / 180.0;
      const float len = cell_ * 0.9f;
      const float ex = cx + float(std::sin(a)) * len, ey = cy - float(std::cos(a)) * len;
      ui_.Line(cx, cy, ex, ey, Rgba(20, 20, 20), 3);
      ui_.Disc(ex, ey, std::max(2.0f, cell_ * 0.12f), Rgba(20, 20, 20));
    };
    for (int y = 0; y < d.Height(); ++y)
      for (int x = 0; x < d.Width(); ++x) {
        const char c = d.At(x, y);
        const char* entity = c == 'R' ? "rescuer" : c == 'H' ? "helicopter" : c == 'S' ? "sufferer" : nullptr;
        if (entity && rec.contains(entity))
          arrow(x0_ + (float(x) + 0.5f) * cell_, y0_ + (float(y) + 0.5f) * cell_, rec[entity]);
      }
    // A hazard may cover several blocks, so its arrow starts at the middle of the lump and not at
    // one block.
    const std::vector<EditorDocument::TrapLump> lumps = d.TrapLumps();
    for (size_t i = 0; i < lumps.size(); ++i)
      arrow(x0_ + (float(lumps[i].minX + lumps[i].maxX) / 2 + 0.5f) * cell_,
            y0_ + (float(lumps[i].minY + lumps[i].maxY) / 2 + 0.5f) * cell_, d.Trap(int(i)));
  }

  // The solver's roads: winners green, losers red, stalls grey; the best
  // winner and the most tempting loser drawn wide.
  void DrawRoads() {
    // A report without a positive pixel size cannot be placed on the map, as the points are
    // divided by it.
    if (!solved_ || solved_->report.pixelWorld <= 0) return;
    const SolveReport& r = solved_->report;
    // Report pixels per block: a report 200 wide over a map of 50 blocks gives 4.
    const double scale = Doc().Width() > 0 ? double(r.width) / Doc().Width() : 4;
    auto at = [&](const SolvePoint& p, float& sx, float& sy) {
      const double px = p.x / r.pixelWorld, pyUp = p.z / r.pixelWorld;
      sx = x0_ + float(px / scale) * cell_;
      // World z grows up the map and screen y grows down, so the height is flipped: with height
      // 160, pixel size 0.1 and scale 4, z = 4 is pixel 40 from the bottom, 120 from the top, row
      // 30.
      sy = y0_ + float((double(r.height) - pyUp) / scale) * cell_;
    };
    // The ordinary roads go in the first pass and the best and naive ones in the second, so that
    // the wide lines end up on top.
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = 0; i < r.runs.size(); ++i) {
        const SolveRun& run = r.runs[i];
        const bool key = int(i) == r.best || int(i) == r.naive;
        // Roads whose family contains " shift" are left off the map, as they are from the list in
        // Results.
        if ((pass == 1) != key || run.road.family.find(" shift") != std::string::npos) continue;
        const ToolColor col = run.outcome == "won"    ? Rgba(40, 230, 90, key ? 255 : 150)
                              : run.outcome == "lost" ? Rgba(240, 50, 50, key ? 255 : 150)
                                                      : Rgba(200, 200, 200, 110);
        for (const SolveStroke& st : run.road.strokes)
          for (size_t k = 1; k < st.size(); ++k) {
            float ax, ay, bx, by;
            at(st[k - 1], ax, ay);
            at(st[k], bx, by);
            ui_.Line(ax, ay, bx, by, col, key ? 4.0f : 1.5f);
          }
      }
  }

  void Pointer(InputState& in, int height) {
    const glm::vec2 m = in.MousePosition();
    int cx = -1, cy = -1;
    // The pointer's y counts from the bottom of the window and the map's from the top.
    const bool on = CellAt(m.x, float(height) - m.y, cx, cy);
    hoverX_ = on ? cx : -1;
    hoverY_ = on ? cy : -1;
    std::string why;
    switch (tool_) {
      case Tool::brush: {
        // The press is tested too, so a click that is already over by the time the frame is
        // handled still paints.
        const bool held = in.MouseHeld() || in.MousePressed();
        if (held && on) {
          if (!stroking_) {
            stroking_ = true;
            // The depth before the first block is painted marks where FoldSince starts when the
            // stroke ends.
            strokeDepth_ = Doc().UndoDepth();
            // Without this the first blocks would be joined by a line to where the previous stroke
            // ended.
            lastX_ = cx, lastY_ = cy;
          }
          const char ch = in.KeyHeld(Key::leftShift) || in.KeyHeld(Key::rightShift) ? '~' : kBrushes[size_t(brush_)].ch;
          // Every block between this frame's point and the last one's.
          const int steps = std::max(std::abs(cx - lastX_), std::abs(cy - lastY_));
          for (int k = 0; k <= steps; ++k) {
            const int px = lastX_ + (steps ? (cx - lastX_) * k / steps : 0), py = lastY_ + (steps ? (cy - lastY_) * k / steps : 0);
            if (!Doc().Paint(ch, px, py, radius_, &why)) Say(why, true);
          }
          // Updated only on the map: a stroke that leaves it and comes back with the button still
          // held is joined from the last block painted.
          lastX_ = cx, lastY_ = cy;
        }
        // Lies outside the test for the map, so a stroke also ends when the button is let go
        // beyond its edge.
        if (stroking_ && (!in.MouseHeld() || in.MouseReleased())) {
          stroking_ = false;
          Doc().FoldSince(strokeDepth_);
        }
        break;
      }
      case Tool::marker:
        if (in.MousePressed() && on)
          Did(Doc().Place(kMarkers[size_t(marker_)].ch, cx, cy, &why), why, fmt::format("placed '{}' at ({}, {})", kMarkers[size_t(marker_)].ch, cx, cy));
        break;
      case Tool::hazard:
        // The range check matters because the list of types comes from the document class and
        // hazard_ starts at 0 even if the list is empty.
        if (in.MousePressed() && on && hazard_ >= 0 && size_t(hazard_) < hazardTypes_.size())
          Did(Doc().PlaceHazard(hazardTypes_[size_t(hazard_)], cx, cy, &why), why,
              fmt::format("placed a {} at ({}, {})", hazardTypes_[size_t(hazard_)], cx, cy));
        break;
      case Tool::select:
        if (in.MousePressed() && on) {
          selX_ = cx, selY_ = cy;
          // Any block can be selected, but only one with a marker or a hazard starts a drag.
          dragging_ = MarkerColor(Doc().At(cx, cy)).has_value() || Doc().TrapAt(cx, cy) >= 0;
        }
        if (dragging_ && in.MouseReleased()) {
          dragging_ = false;
          // Letting go off the map or on the starting block moves nothing, so a plain click only
          // selects.
          if (on && (cx != selX_ || cy != selY_)) {
            if (Doc().Move(selX_, selY_, cx, cy, &why)) {
              Say(fmt::format("moved ({}, {}) to ({}, {})", selX_, selY_, cx, cy));
              // The selection follows what was moved; after a refused move it stays at the old
              // block.
              selX_ = cx, selY_ = cy;
            } else {
              Say(why, true);
            }
          }
        }
        break;
    }
  }

  void Panel(int width, int height) {
    EditorDocument& d = Doc();
    ui_.BeginPanel("Level editor", float(width) - kPanelWidth - kMargin, kMargin, kPanelWidth, float(height) - 2 * kMargin);
    ui_.Text(fmt::format("{}{}  {} x {}", s_.Name(), s_.Unsaved() ? " (not saved)" : "", d.Width(), d.Height()));
    if (ui_.Button("Undo")) Did(d.Undo(), "nothing to undo", "undone");
    ui_.SameLine();
    if (ui_.Button("Redo")) Did(d.Redo(), "nothing to redo", "redone");
    ui_.SameLine();
    if (ui_.Button("Save")) Save();
    ui_.SameLine();
    if (ui_.Button("Play (F5)")) playAsked_ = true;
    ui_.SameLine();
    // While a solve runs the button still shows, with other words, but a click on it does nothing.
    if (ui_.Button(s_.Solving() ? "Solving..." : "Solve (F7)") && !s_.Solving()) Solve();
    ui_.ColoredText(bad_ ? Rgba(255, 110, 100) : Rgba(150, 220, 150), status_);
    // Hover is updated only when Pointer runs, so this line keeps naming the last block while the
    // mouse is over the panel.
    if (hoverX_ >= 0) {
      const int t = d.TrapAt(hoverX_, hoverY_);
      ui_.Text(fmt::format("block ({}, {}): '{}'{}", hoverX_, hoverY_, d.At(hoverX_, hoverY_),
                           t >= 0 ? fmt::format("  hazard {} {}", t, d.Trap(t).value("type", std::string())) : ""));
    }
    ui_.Separator();
    if (ui_.Toggle("Brush (b)", tool_ == Tool::brush)) tool_ = Tool::brush;
    ui_.SameLine();
    if (ui_.Toggle("Marker (m)", tool_ == Tool::marker)) tool_ = Tool::marker;
    ui_.SameLine();
    if (ui_.Toggle("Hazard (h)", tool_ == Tool::hazard)) tool_ = Tool::hazard;
    ui_.SameLine();
    if (ui_.Toggle("Select (s)", tool_ == Tool::select)) tool_ = Tool::select;
    ui_.ItemWidth(-150);
    switch (tool_) {
      case Tool::brush:
        ui_.Choice("block", brush_, brushNames_);
        ui_.IntField("radius", radius_);
        // Typed values are limited before the next frame paints with them or draws the brush ring.
        radius_ = std::clamp(radius_, 0, 12);
        ui_.Text("left button paints; with shift held, water");
        break;
      case Tool::marker: ui_.Choice("marker", marker_, markerNames_); break;
      case Tool::hazard: ui_.Choice("kind", hazard_, hazardTypes_); break;
      case Tool::select: ui_.Text("click picks, drag moves; q/e turn, backspace takes away"); break;
    }
    Selection();
    RecordForm();
    Results();
    ui_.EndPanel();
  }

  void Selection() {
    EditorDocument& d = Doc();
    if (selX_ < 0 || !ui_.Section("Selected", true)) return;
    const char c = d.At(selX_, selY_);
    ui_.Text(fmt::format("({}, {}): '{}'", selX_, selY_, c));
    if (ui_.Button("Turn -45")) TurnSelected(-kTurnStep);
    ui_.SameLine();
    if (ui_.Button("Turn +45")) TurnSelected(kTurnStep);
    ui_.SameLine();
    if (ui_.Button("Take away")) {
      RemoveSelected();
      // The selection is gone now, so the reads of its block below must not run.
      return;
    }
    const char* entity = c == 'R' ? "rescuer" : c == 'H' ? "helicopter" : c == 'S' ? "sufferer" : nullptr;
    if (entity && d.Record().contains(entity)) ui_.Text(fmt::format("{}: {}", entity, d.Record()[entity].dump()));
    const int t = d.TrapAt(selX_, selY_);
    if (t < 0) return;
    std::string why;
    // A copy, because the widgets below change the document's trap while this one is still being
    // walked.
    const Json trap = d.Trap(t);
    // Stays -1 when the trap's type is not in the list, so the index matches no entry; it is used
    // only after a choice is made.
    int type = -1;
    for (size_t i = 0; i < hazardTypes_.size(); ++i)
      if (hazardTypes_[i] == trap.value("type", std::string())) type = int(i);
    // Sets this hazard's fields apart from those of other hazards, which share the same names, and
    // from the record form, which uses 2000.
    ui_.PushId(1000 + t);
    if (ui_.Choice("type", type, hazardTypes_)) Did(d.SetTrapField(t, "type", hazardTypes_[size_t(type)], &why), why, "kind set");
    const Json& defaults = EditorDocument::TrapFieldDefaults();
    for (auto it = trap.begin(); it != trap.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      const auto def = defaults.find(key);
      bool changed = false;
      Json value = it.value();
      // A key without a default has no known type, so it is shown as text and cannot be edited
      // here.
      if (def == defaults.end()) {
        ui_.Text(fmt::format("{}: {} (not a trap field)", key, Dump(value)));
        continue;
      }
      // The default's type picks the widget, not the type of the value at hand. A value of another
      // type shows as unticked, 0 or its JSON text, and the record changes only if the field is
      // edited.
      if (def->is_boolean()) {
        bool b = value.is_boolean() && value.get<bool>();
        if ((changed = ui_.CheckField(key, b))) value = b;
      } else if (def->is_string()) {
        std::string v = value.is_string() ? value.get<std::string>() : value.dump();
        if ((changed = ui_.TextField(key, v))) value = v;
      } else if (def->is_number_integer()) {
        int v = value.is_number_integer() ? value.get<int>() : 0;
        if ((changed = ui_.IntField(key, v))) value = v;
      } else {
        double v = value.is_number() ? value.get<double>() : 0;
        if ((changed = ui_.NumberField(key, v))) value = v;
      }
      ui_.SameLine();
      if (ui_.Button("x##" + key)) {
        // An empty Json stands for removal of the field.
        Did(d.SetTrapField(t, key, Json(), &why), why, key + " taken out");
        // One change per frame is enough: the copy being walked is now out of date, and the next
        // frame reads the trap afresh.
        break;
      }
      if (changed) {
        Did(d.SetTrapField(t, key, value, &why), why, fmt::format("{} = {}", key, value.dump()));
        break;
      }
    }
    // Only fields the trap lacks are offered, and a chosen one starts with its default value.
    std::vector<std::string> missing;
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
      if (!trap.contains(it.key())) missing.push_back(it.key());
    int add = -1;
    if (ui_.Choice("add field", add, missing) && add >= 0)
      Did(d.SetTrapField(t, missing[size_t(add)], defaults[missing[size_t(add)]], &why), why, missing[size_t(add)] + " added");
    ui_.PopId();
  }

  void RecordForm() {
    EditorDocument& d = Doc();
    if (!ui_.Section("Level record", true)) return;
    const Json& r = d.Record();
    std::string why;
    ui_.PushId(2000);
    for (const char* key : {"theme", "weight", "cameraFollow", "tutorID"}) {
      // A missing or non-integer field shows as 0; nothing is written to the record until the
      // field is edited.
      int v = r.contains(key) && r[key].is_number_integer() ? r[key].get<int>() : 0;
      if (ui_.IntField(key, v)) Did(d.SetField(key, v, s_.ThemeCount(), &why), why, fmt::format("{} = {}", key, v));
    }
    std::string weather = r.contains("weather") && r["weather"].is_string() ? r["weather"].get<std::string>() : "";
    if (ui_.TextField("weather", weather)) Did(d.SetField("weather", weather, s_.ThemeCount(), &why), why, "weather = " + weather);
    ui_.Text("needs:");
    // A copy of the list, so setting the field inside the loop does not disturb the remaining
    // checks; a missing list counts as empty.
    const Json needs = r.contains("needs") && r["needs"].is_array() ? r["needs"] : Json::array();
    for (const char* n : {"meat", "cave", "raft", "fight"}) {
      ui_.SameLine();
      bool on = std::find(needs.begin(), needs.end(), Json(n)) != needs.end();
      if (ui_.CheckField(n, on)) {
        Json next = Json::array();
        // Rebuilds the list from these four names in this order, the ticked one with its new state
        // and the others as they were: ticking meat when the list holds raft gives meat, raft.
        for (const char* m : {"meat", "cave", "raft", "fight"})
          if ((std::string(m) == n) ? on : std::find(needs.begin(), needs.end(), Json(m)) != needs.end()) next.push_back(m);
        Did(d.SetField("needs", next, s_.ThemeCount(), &why), why, "needs = " + next.dump());
      }
    }
    ui_.PopId();
  }

  void Results() {
    if (!solved_ || !ui_.Section("Solver and rules", true)) return;
    const SolveReport& r = solved_->report;
    ui_.Text(fmt::format("{}: {} runs, difficulty {}", r.verdict.empty() ? "-" : r.verdict, r.runs.size(), r.difficulty));
    for (const CheckItem& c : solved_->checklist)
      ui_.ColoredText(c.pass ? Rgba(140, 230, 140) : Rgba(255, 110, 100),
                      fmt::format("[{}] {}{}{}", c.pass ? "ok" : "X", c.rule, c.why.empty() ? "" : ": ", c.why));
    ui_.Text("roads (green won, red lost, grey stalled; wide: best and naive):");
    // Looks at the first 40 runs; the shifted ones count toward that limit although they are
    // skipped.
    for (size_t i = 0; i < r.runs.size() && i < 40; ++i) {
      const SolveRun& run = r.runs[i];
      if (run.road.family.find(" shift") != std::string::npos) continue;
      ui_.Text(fmt::format("  {} {}{}", run.outcome, run.road.family, run.detail.empty() ? "" : " (" + run.detail + ")"));
    }
  }

  EditorSession& s_;
  ToolUi& ui_;
  EditOptions opts_;
  std::vector<std::string> hazardTypes_, brushNames_, markerNames_;
  Tool tool_ = Tool::brush;
  int brush_ = 1, radius_ = 1, marker_ = 0, hazard_ = 0;
  // A selection or hover of -1 means none; the x value is the one tested. lastX_ and lastY_ mean
  // something only during a stroke.
  int selX_ = -1, selY_ = -1, hoverX_ = -1, hoverY_ = -1, lastX_ = 0, lastY_ = 0;
  bool stroking_ = false, dragging_ = false, playAsked_ = false;
  // Undo depth at the start of the stroke, meaningful only while stroking_ is set.
  size_t strokeDepth_ = 0;
  float cell_ = 8, x0_ = 0, y0_ = 0;
  double pixelWorld_ = 0.1;
  std::vector<ReachPoint> points_;
  Json templates_ = Json::object();
  std::string status_;
  bool bad_ = false;
  // The last finished solve. Edits do not clear it, so the drawn roads show the level as it was
  // when solved.
  std::optional<SolveOutcome> solved_;
};

// The input script's events due by `time`, played into `in` and the panels
// (screen points as fractions of the window, y up; keys tapped). `last` is
// where the scripted pointer is.
void PlayDue(InputScript& script, double time, InputState& in, ToolUi& ui, int width, int height, glm::vec2& last) {
  size_t first = 0;
  // The due events are the n entries of the script from index first on.
  const size_t n = script.Take(time, &first);
  for (size_t i = first; i < first + n; ++i) {
    const ScriptEvent& e = script.Events()[i];
    if (e.type == ScriptEvent::Type::key) {
      // Press and release go in together, so a scripted key is a tap and cannot be held down
      // across frames.
      in.Push(InputEvent::KeyEvent(e.key, true));
      in.Push(InputEvent::KeyEvent(e.key, false));
      continue;
    }
    // An event in another space leaves the pointer where it was, which is why last is kept by the
    // caller between calls.
    if (e.space == ScriptEvent::Space::screen) last = {e.point.x * float(width), e.point.y * float(height)};
    if (e.type == ScriptEvent::Type::down) {
      in.MouseMove(last);
      in.MouseButton(true, last);
    } else if (e.type == ScriptEvent::Type::move) {
      in.MouseMove(last);
    } else if (e.type == ScriptEvent::Type::up) {
      in.MouseButton(false, last);
    }
    // The panels count y from the top: in a window 720 high, a point at 0.25 is 180 from the
    // bottom and 540 for them. The button counts as down on a press, and on a move while it is
    // held.
    ui.ScriptPointer(last.x, float(height) - last.y, e.type == ScriptEvent::Type::down || (e.type == ScriptEvent::Type::move && in.MouseHeld()));
  }
}

}  // namespace

// Returns 0 on a normal end, 1 when the window, the panels, the screenshot or the report fails,
// and 2 when the input script cannot be loaded.
int RunEditWindow(EditorSession& session, const EditOptions& opts) {
  Window window;
  WindowOptions wo;
  wo.title = "Rescue Isle level editor: " + session.Name();
  wo.width = opts.windowWidth;
  wo.height = opts.windowHeight;
  std::string err;
  if (!window.Open(wo, &err)) {
    std::fprintf(stderr, "rescue-isle edit: cannot open a window: %s\n", err.c_str());
    return 1;
  }
  ToolUi ui;
  if (!ui.Init(window)) {
    std::fprintf(stderr, "rescue-isle edit: the editor's panels could not start\n");
    return 1;
  }
  InputScript script;
  if (!opts.inputScript.empty() && !script.Load(opts.inputScript, &err)) {
    std::fprintf(stderr, "rescue-isle edit: %s\n", err.c_str());
    return 2;
  }
  // Asks about the GL context, so it comes after the window has been opened.
  const int samples = LoadRenderSettings(opts.dataDir + "/Render.json").SamplesFor(GlRenderer::ContextIsSoftware());
  EditorUi editor(session, ui, opts);
  InputState editInput;
  // A scripted run is the script's alone: the real pointer and keys (another
  // window mapped over this one, a pointer left on the screen) reach nothing.
  const bool scripted = !opts.inputScript.empty();
  // Takes the real events during a scripted run; they still have to be pumped for the window to
  // keep responding.
  InputState unscripted;
  if (scripted) ui.ScriptPointer(-1, -1, false);
  const bool capture = !opts.screenshot.empty();
  int64_t frame = 0;
  int exitCode = 0;
  using Clock = std::chrono::steady_clock;
  std::vector<double> editMs, paintMs, playMs;
  // Room for 16384 frames, about four and a half minutes at 60 a second, so that storing a time
  // seldom reallocates in the middle of a measured run.
  editMs.reserve(1 << 14);
  paintMs.reserve(1 << 14);
  playMs.reserve(1 << 14);
  auto last = Clock::now();
  double owed = 0;
  bool closeWarned = false;
  glm::vec2 scriptPointer{0};
  RunFrameLoop([&]() -> bool {
    const auto t0 = Clock::now();
    // Script time counts frames, not the clock, so a script reaches the same frames on a slow
    // machine as on a fast one.
    const double time = double(frame) * kStep;
    const int w = window.PixelWidth(), h = window.PixelHeight();
    if (capture && frame >= opts.screenshotFrame) session.WaitForSolve();  // the picture shows the finished solve
    Game* game = session.Playing();
    bool backToEditing = false;
    if (game) {
      // The level plays at the fixed step, as in the game's own window.
      owed += std::min(0.25, std::chrono::duration<double>(t0 - last).count());
      // Between 1 and 4 steps a frame: 40 ms owed gives 2 steps and leaves about 6.7 ms for the
      // next frame. A capture takes exactly one step per frame, so its picture does not depend on
      // the machine's speed.
      int steps = capture ? 1 : std::clamp(int(owed / kStep), 1, 4);
      owed = capture ? 0 : std::max(0.0, owed - double(steps) * kStep);
      RenderSystem& rs = game->GetWorld().System<RenderSystem>();
      for (int s = 0; s < steps; ++s) {
        // Only the last step of the frame is drawn; the earlier ones just move the game on.
        rs.skipRender = s + 1 < steps;
        game->Frame(float(kStep), [&](InputState& in) {
          unscripted.BeginFrame();
          window.PumpEvents(scripted ? unscripted : in);
          if (window.TakeResized()) game->SetScreenSize(window.PixelWidth(), window.PixelHeight());
          PlayDue(script, time, in, ui, w, h, scriptPointer);
        });
        // Tested after each step, so that a press seen in an early step is not missed.
        if (game->Input().KeyPressed(Key::f6)) backToEditing = true;
      }
      rs.skipRender = false;
      ui.BeginFrame();
      ui.BeginPanel("Playing", kMargin, kMargin, 420, 84);
      ui.Text(fmt::format("Playing {} as it stands{}", session.Name(),
                          game->FirstOutcome().empty() ? "" : " (" + game->FirstOutcome() + ")"));
      if (ui.Button("Back to editing (F6)")) backToEditing = true;
      ui.EndPanel();
    } else {
      editInput.BeginFrame();
      unscripted.BeginFrame();
      window.PumpEvents(scripted ? unscripted : editInput);
      // Called only to clear the flag: the size is read from the window at the top of each pass,
      // and the layout follows it.
      window.TakeResized();
      PlayDue(script, time, editInput, ui, w, h, scriptPointer);
      ui.BeginFrame();
      ToolUi::ClearScreen(Rgba(24, 28, 36));
      editor.Frame(editInput, w, h);
    }
    ui.EndFrame();
    // Read before Swap, since the back buffer's contents are undefined afterwards. The loop ends
    // here whether or not the picture could be written.
    if (capture && frame >= opts.screenshotFrame) {
      Image shot;
      if (!ToolUi::ReadScreen(w, h, shot) || !SavePng(opts.screenshot, shot, &err)) {
        std::fprintf(stderr, "rescue-isle edit: cannot write screenshot %s: %s\n", opts.screenshot.c_str(), err.c_str());
        exitCode = 1;
      }
      return false;
    }
    window.Swap();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    (game ? playMs : editor.Painting() ? paintMs : editMs).push_back(ms);
    // The start of this frame rather than its end, so that the time spent drawing, swapping and
    // waiting counts toward the game's next steps.
    last = t0;
    // Play stops only now, after the last use of game in this pass. Below, the pointer is only
    // compared with null, so play cannot start again in the same pass.
    if (backToEditing) {
      session.StopPlay();
      editor.Say("back to editing: the island as it was before the play");
    }
    // The request is read only while editing.
    if (!game && editor.PlayAsked()) {
      std::string why;
      const bool ok = session.StartPlay(
          [&](Game& g) {
            if (auto gl = GlRenderer::Create(w, h, samples, &why)) g.SetRenderer(std::move(gl));
            g.SetScreenSize(w, h);
          },
          &why);
      if (ok) editor.Say("playing");
      else editor.Say(why, true);
      // Play starts with no time owed from before.
      owed = 0;
    }
    ++frame;
    // A negative frame count means no limit.
    if (opts.frames >= 0 && frame >= opts.frames) return false;
    // Only editing is held to the step here: a frame that took 6 ms waits about 10.7 more. Play
    // keeps its own account of time, and a capture runs as fast as it can.
    if (!capture && !game) WaitForNextFrame(std::max(0.0, kStep - ms / 1000.0));
    if (window.CloseRequested() && session.Unsaved() && !closeWarned) {
      // Changes are not thrown away by one click: the second close does that.
      window.ClearCloseRequest();
      closeWarned = true;
      editor.Say("the layout is not saved: ctrl+s saves it, closing again leaves it unsaved", true);
    }
    return !window.CloseRequested();
  });
  // Ends a running play while the window its renderer was made for is still open.
  session.StopPlay();
  if (session.Solving()) {
    // The solver cannot be stopped part way: the window goes at once and the
    // solve ends out of sight (its runs are bounded by the solver's budget).
    ui.Shutdown();
    window.Close();
    std::fprintf(stderr, "rescue-isle edit: the window is closed; the solve under way ends first\n");
  }
  // Reached on each way out of the loop, so the session is not left with a solve still running.
  session.WaitForSolve();
  if (!opts.reportFile.empty()) {
    Json timing = Json::object();
    auto put = [&](const char* name, const std::vector<double>& v) {
      // Times are kept apart by what the frame was doing, as painting and playing cost differently
      // from idle editing; the 100th percentile is the slowest frame.
      timing[name] = {{"frames", v.size()},
                      {"medianMs", FrameProfile::Percentile(v, 50)},
                      {"p95Ms", FrameProfile::Percentile(v, 95)},
                      {"maxMs", FrameProfile::Percentile(v, 100)}};
    };
    put("editing", editMs);
    put("painting", paintMs);
    put("playing", playMs);
    Json report = {{"frames", frame}, {"layout", session.Doc().Text()}, {"timing", timing}};
    if (!WriteFileAtomic(opts.reportFile, report.dump(2) + "\n", &err)) {
      std::fprintf(stderr, "rescue-isle edit: cannot write %s: %s\n", opts.reportFile.c_str(), err.c_str());
      exitCode = 1;
    }
  }
  return exitCode;
}

}  // namespace ri
