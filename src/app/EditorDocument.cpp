/*
 * Holds a level layout as comment lines, a JSON header and a map of equally long rows, and changes
 * it through checked edits. An edit copies header and rows into a State, alters the copy and gives
 * it to Commit, which puts the old pair on the undo stack; a refused edit returns before that and
 * leaves the document as it was. Hazards are tied to their records by order alone: entry n of
 * record.traps belongs to lump n of trap cells counted by column, so edits that add, move or
 * remove a lump must change the list in step. Play drives the same edits from a JSON list.
 */
#include "app/EditorDocument.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "level/records/HazardKinds.h"
#include "level/records/TrapJata.h"

namespace ri {

namespace {

// The level tool's own map characters.
constexpr std::string_view kBaseLegend = "~123.#xRHSODCKTtPp*E+abcdefghi";
// SetField asks only for a whole number in these fields and sets no range, unlike theme and
// weight.
constexpr std::string_view kRecordInts[] = {"tutorID", "cameraFollow", "helpMeDirH", "helpMeDirV"};
constexpr std::string_view kNeeds[] = {"meat", "cave", "raft", "fight"};
constexpr int kMaxWeight = 5;

// The result is false in every case, so a check can refuse and report in one return statement. A
// null error just drops the text.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// What a marker stands on: the cell it leaves behind.
char Underneath(char marker) {
  if (marker == 't' || marker == 'p') return '~';
  if (marker == 'R' || marker == 'H' || marker == 'S' || (marker >= 'a' && marker <= 'i')) return '#';
  return '.';
}

// Banks count as land here but 'x' does not, so Place, Remove and the target check in Move name
// 'x' beside this test.
bool IsLand(char ch) { return std::string_view("~123.#").find(ch) != std::string_view::npos; }
bool IsTrapLetter(char ch) { return ch == 'T' || ch == 't'; }
// What a cell of land or water becomes under a trap.
char TrapOn(char land) { return land == '~' ? 't' : 'T'; }
// Cells a marker may stand on (not banks: the level tool's lumps sit on ground, road or water).
bool TakesMarker(char ch) { return ch == '~' || ch == '.' || ch == '#' || ch == 'x'; }

// A final newline adds no empty line: "a\nb\n" and "a\nb" both give two lines. Empty lines in
// between are kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t from = 0;
  while (from <= text.size()) {
    const size_t nl = text.find('\n', from);
    if (nl == std::string::npos) {
      if (from < text.size()) out.push_back(text.substr(from));
      break;
    }
    out.push_back(text.substr(from, nl - from));
    from = nl + 1;
  }
  // A '\r' left from a CRLF file would count as a map character and make row widths differ.
  for (std::string& l : out)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  return out;
}

std::string Trim(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

}  // namespace

// Everything is parsed into locals, and the members are replaced only after the last check, so a
// failed load keeps the former document together with its undo history.
bool EditorDocument::Load(const std::string& text, std::string* error) {
  const std::vector<std::string> lines = Lines(text);
  const auto sep = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return Trim(l) == "---"; });
  if (sep == lines.end()) return Fail(error, "missing the '---' line between header and map");
  std::vector<std::string> comments;
  std::string head;
  for (auto it = lines.begin(); it != sep; ++it) {
    // Comment lines are taken out because the rest must parse as JSON. This holds only above the
    // separator: below it '#' is a map cell.
    if (Trim(*it).rfind('#', 0) == 0) comments.push_back(*it);
    else head += *it + "\n";
  }
  Json header = Json::object();
  std::string why;
  if (!Trim(head).empty() && !ParseJson(head, header, &why)) return Fail(error, "header is not JSON: " + why);
  if (!header.is_object()) return Fail(error, "header must be a JSON object");
  std::vector<std::string> rows;
  for (auto it = sep + 1; it != lines.end(); ++it) {
    std::string r = *it;
    while (!r.empty() && (r.back() == ' ' || r.back() == '\t')) r.pop_back();
    rows.push_back(r);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  if (rows.empty()) return Fail(error, "empty map");
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].size() != rows[0].size())
      return Fail(error, fmt::format("map row {} has {} characters, the first has {}", i + 1, rows[i].size(), rows[0].size()));
  comments_ = std::move(comments);
  header_ = std::move(header);
  rows_ = std::move(rows);
  // The stored states belong to the former document; undoing into them would mix two levels.
  undo_.clear();
  redo_.clear();
  return true;
}

// Writes the form that Load reads. Comments that stood between header lines are gathered at the
// top, and the header is laid out anew with an indent of 2.
std::string EditorDocument::Text() const {
  std::string out;
  for (const std::string& c : comments_) out += c + "\n";
  out += header_.dump(2) + "\n---\n";
  for (const std::string& r : rows_) out += r + "\n";
  return out;
}

// The '\0' for a place off the map doubles as the bounds test of the edits, so they call this
// before they index rows_ directly.
char EditorDocument::At(int x, int y) const {
  if (y < 0 || y >= Height() || x < 0 || x >= Width()) return '\0';
  return rows_[size_t(y)][size_t(x)];
}

// A missing or malformed record reads as a shared empty object, so readers can look up keys
// without testing first. Edits do not write through it; they change the header copy in their
// State.
const Json& EditorDocument::Record() const {
  static const Json kEmpty = Json::object();
  const auto it = header_.find("record");
  return it != header_.end() && it->is_object() ? *it : kEmpty;
}

// A legend colour whose blue is 255 is a trap block too (a den on road, say).
bool EditorDocument::IsTrapBlock(char ch) const {
  if (IsTrapLetter(ch)) return true;
  const auto it = Legend().find(std::string(1, ch));
  return it != Legend().end() && it->is_array() && it->size() == 3 && (*it)[2] == 255;
}

// What a legend block stands on follows its green (0 water, 150 road), else the tool's own rule.
char EditorDocument::UnderneathOf(char marker) const {
  const auto it = Legend().find(std::string(1, marker));
  if (it != Legend().end() && it->is_array() && it->size() == 3 && (*it)[1].is_number_integer()) {
    const int g = (*it)[1].get<int>();
    return g == 0 ? '~' : g == 150 ? '#' : '.';
  }
  return Underneath(marker);
}

const Json& EditorDocument::Legend() const {
  static const Json kEmpty = Json::object();
  const auto it = header_.find("legend");
  return it != header_.end() && it->is_object() ? *it : kEmpty;
}

bool EditorDocument::InLegend(char ch) const {
  if (ch != '\0' && kBaseLegend.find(ch) != std::string_view::npos) return true;
  const auto it = header_.find("legend");
  return it != header_.end() && it->is_object() && it->contains(std::string(1, ch));
}

bool EditorDocument::IsPointBlock(char ch) const {
  if (ch == 'P' || ch == 'p') return true;
  const auto it = Legend().find(std::string(1, ch));
  return it != Legend().end() && it->is_array() && it->size() == 3 && (*it)[2] == 127;
}

// The traps name `pos` points by their place in column order (posIdx0..3):
// when a change moves, adds or takes away a point, each index is turned to
// name the same point as before (-1 when it is gone).
void EditorDocument::KeepPointsNamed(State& next) const {
  // Points are matched by their exact cells, first between the old and the new map. With points A,
  // B, C at 0, 1, 2 and A moved right of C, the new order is B, C, A, so to becomes {2, 0, 1} and
  // a trap that named 0 now names 2.
  const std::vector<TrapLump> before = LumpsOf(rows_, true), after = LumpsOf(next.rows, true);
  std::vector<int> to(before.size(), -1);
  std::vector<bool> taken(after.size(), false);
  for (size_t i = 0; i < before.size(); ++i)
    for (size_t j = 0; j < after.size(); ++j)
      if (!taken[j] && before[i].cells == after[j].cells) {
        to[i] = int(j);
        taken[j] = true;
        break;
      }
  // One point left its place and one stands somewhere new: it moved.
  std::vector<size_t> gone, fresh;
  for (size_t i = 0; i < before.size(); ++i)
    if (to[i] < 0) gone.push_back(i);
  for (size_t j = 0; j < after.size(); ++j)
    if (!taken[j]) fresh.push_back(j);
  // Only one lost and one new point can be paired without guessing. This also covers a point whose
  // shape changed, as its cells no longer match. In other cases the lost points keep -1.
  if (gone.size() == 1 && fresh.size() == 1) to[gone[0]] = int(fresh[0]);
  // With the same count and each point at its old place no index can change, so the records are
  // left alone.
  bool same = before.size() == after.size();
  for (size_t i = 0; same && i < to.size(); ++i) same = to[i] == int(i);
  if (same || !next.header.contains("record") || !next.header["record"].is_object()) return;
  Json& traps = next.header["record"]["traps"];
  if (!traps.is_array()) return;
  for (Json& t : traps) {
    if (!t.is_object()) continue;
    for (const char* key : {"posIdx0", "posIdx1", "posIdx2", "posIdx3"}) {
      if (!t.contains(key) || !t[key].is_number_integer()) continue;
      const int idx = t[key].get<int>();
      // An index outside the old list, -1 included, names no point and is kept as it is.
      if (idx >= 0 && size_t(idx) < to.size()) t[key] = to[size_t(idx)];
    }
  }
}

// The order matters: KeepPointsNamed compares the new map with rows_, and the undo entry needs the
// old pair, so both come before the members are overwritten. The redo states followed from the
// state being left and no longer apply after a new edit.
void EditorDocument::Commit(State next) {
  KeepPointsNamed(next);
  undo_.push_back({header_, rows_});
  redo_.clear();
  header_ = std::move(next.header);
  rows_ = std::move(next.rows);
}

// Paints a disc of cells. Only its centre has to be on the map; cells beyond the edge are skipped.
// Hazard cells are passed over as well, since painting one away would break the pairing of lumps
// and records.
bool EditorDocument::Paint(char ch, int x, int y, int radius, std::string* error) {
  if (!InLegend(ch)) return Fail(error, fmt::format("'{}' is not a map character of this level's legend", ch));
  if (IsTrapBlock(ch)) return Fail(error, fmt::format("'{}' is a hazard's block: place the hazard with its kind", ch));
  if (radius < 0) return Fail(error, fmt::format("brush radius {} is below 0", radius));
  if (At(x, y) == '\0') return Fail(error, fmt::format("({}, {}) is off the map", x, y));
  State next{header_, rows_};
  bool changed = false;
  for (int j = y - radius; j <= y + radius; ++j)
    for (int i = x - radius; i <= x + radius; ++i) {
      // The squared distance is compared with the squared radius: radius 0 paints one cell, radius
      // 1 the centre and its four side neighbours, radius 2 thirteen cells.
      if (At(i, j) == '\0' || IsTrapBlock(At(i, j)) || (i - x) * (i - x) + (j - y) * (j - y) > radius * radius) continue;
      char& c = next.rows[size_t(j)][size_t(i)];
      changed |= c != ch;
      c = ch;
    }
  // A stroke that alters nothing succeeds without leaving an undo step.
  if (changed) Commit(std::move(next));
  return true;
}

bool EditorDocument::Move(int x, int y, int toX, int toY, std::string* error) {
  const char m = At(x, y);
  if (m == '\0') return Fail(error, fmt::format("({}, {}) is off the map", x, y));
  if (At(toX, toY) == '\0') return Fail(error, fmt::format("({}, {}) is off the map", toX, toY));
  if (IsLand(m)) return Fail(error, fmt::format("nothing to move at ({}, {}): '{}' is land or water", x, y, m));
  if (x == toX && y == toY) return true;
  State next{header_, rows_};
  if (!IsTrapBlock(m)) {
    if (At(toX, toY) != 'x' && !IsLand(At(toX, toY)))
      return Fail(error, fmt::format("({}, {}) holds '{}': take it away first", toX, toY, At(toX, toY)));
    // A single marker takes no land with it: its old cell gets the ground implied by its
    // character, and the cell it lands on is overwritten.
    next.rows[size_t(y)][size_t(x)] = UnderneathOf(m);
    next.rows[size_t(toY)][size_t(toX)] = m;
    Commit(std::move(next));
    return true;
  }
  // A trap: its whole lump moves, then its record goes where it pairs now.
  const int w = Width();
  const std::vector<TrapLump> before = LumpsOf(rows_);
  const int from = LumpIndexAt(before, w, x, y);
  const int dx = toX - x, dy = toY - y;
  // The whole lump is lifted before any of it is set down, so it may overlap its old place: a lump
  // two cells wide can move by one. The characters are read through At, which still sees the
  // unchanged rows_.
  for (int c : before[size_t(from)].cells) next.rows[size_t(c / w)][size_t(c % w)] = UnderneathOf(At(c % w, c / w));
  for (int c : before[size_t(from)].cells) {
    const int nx = c % w + dx, ny = c / w + dy;
    const char block = At(c % w, c / w);
    // This reads the new map, where the lump's own old cells are already ground again and so do
    // not block it.
    const char under = nx >= 0 && ny >= 0 && nx < w && ny < Height() ? next.rows[size_t(ny)][size_t(nx)] : '\0';
    if (under == '\0') return Fail(error, fmt::format("({}, {}) is off the map", nx, ny));
    if (!TakesMarker(under)) return Fail(error, fmt::format("({}, {}) holds '{}': a hazard stands on ground, road or water", nx, ny, under));
    // Plain trap letters follow the cell beneath, turning 't' on water and 'T' elsewhere; a legend
    // block keeps its character.
    next.rows[size_t(ny)][size_t(nx)] = IsTrapLetter(block) ? TrapOn(under) : block;
  }
  const std::vector<TrapLump> after = LumpsOf(next.rows);
  // Lumps that touch are joined by the fill, which lowers the count and would leave one record too
  // many.
  if (after.size() != before.size())
    return Fail(error, fmt::format("({}, {}) touches another hazard: the two would be one lump", toX, toY));
  const int to = LumpIndexAt(after, w, toX, toY);
  Json& traps = next.header["record"]["traps"];
  if (traps.is_array() && size_t(from) < traps.size()) {
    Json rec = traps[size_t(from)];
    // The record is taken out before it is put back because "to" counts places in the final order.
    // For records A, B, C with A moved to the far right, the erase leaves B, C and the insert at 2
    // gives B, C, A. The min keeps the insert inside a list that is shorter than the number of
    // lumps.
    traps.erase(traps.begin() + from);
    traps.insert(traps.begin() + std::min<long>(to, long(traps.size())), rec);
  }
  Commit(std::move(next));
  return true;
}

// Finds connected groups of trap cells, or of point cells when points is set, by a flood fill over
// the four side neighbours; cells that meet only at a corner form separate lumps. The order is by
// minX + maxX, twice the centre column, which avoids halves: columns 2..3 give 5 and come before
// column 3 alone with 6. This order is what trap records and posIdx values count in.
std::vector<EditorDocument::TrapLump> EditorDocument::LumpsOf(const std::vector<std::string>& rows, bool points) const {
  auto in = [&](char ch) { return points ? IsPointBlock(ch) : IsTrapBlock(ch); };
  std::vector<TrapLump> out;
  const int h = int(rows.size()), w = h ? int(rows[0].size()) : 0;
  std::vector<char> seen(size_t(w * h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (seen[size_t(y * w + x)] || !in(rows[size_t(y)][size_t(x)])) continue;
      TrapLump l{x, x, y, y, {}};
      std::vector<int> stack{y * w + x};
      seen[size_t(y * w + x)] = 1;
      while (!stack.empty()) {
        const int c = stack.back(), cx = c % w, cy = c / w;
        stack.pop_back();
        l.cells.push_back(c);
        l.minX = std::min(l.minX, cx), l.maxX = std::max(l.maxX, cx);
        l.minY = std::min(l.minY, cy), l.maxY = std::max(l.maxY, cy);
        const int nb[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
        for (const auto& n : nb) {
          if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
          const size_t k = size_t(n[1] * w + n[0]);
          if (seen[k] || !in(rows[size_t(n[1])][size_t(n[0])])) continue;
          // Marked when pushed, not when popped, so a cell reached from two neighbours enters the
          // stack once.
          seen[k] = 1;
          stack.push_back(n[1] * w + n[0]);
        }
      }
      // Sorted cells let LumpIndexAt use a binary search and let KeepPointsNamed compare two lumps
      // with ==.
      std::sort(l.cells.begin(), l.cells.end());
      out.push_back(std::move(l));
    }
  // By centre column, scan order kept among equals.
  std::stable_sort(out.begin(), out.end(), [](const TrapLump& a, const TrapLump& b) { return a.minX + a.maxX < b.minX + b.maxX; });
  return out;
}

// Needs the width of the map the lumps came from, as cells are stored as y * width + x. At width
// 10, (3, 2) is cell 23. Gives -1 when no lump covers the cell.
int EditorDocument::LumpIndexAt(const std::vector<TrapLump>& lumps, int width, int x, int y) {
  for (size_t i = 0; i < lumps.size(); ++i)
    if (std::binary_search(lumps[i].cells.begin(), lumps[i].cells.end(), y * width + x)) return int(i);
  return -1;
}

std::vector<EditorDocument::TrapLump> EditorDocument::TrapLumps() const { return LumpsOf(rows_); }
std::vector<EditorDocument::TrapLump> EditorDocument::PointLumps() const { return LumpsOf(rows_, true); }

// Falls back to 4 unless the header holds a whole number above 0.
int EditorDocument::Scale() const {
  const auto it = header_.find("scale");
  return it != header_.end() && it->is_number_integer() && it->get<int>() > 0 ? it->get<int>() : 4;
}

// The lumps are worked out from the current map on each call, so the index holds only until the
// next edit that changes them.
int EditorDocument::TrapAt(int x, int y) const {
  if (!IsTrapBlock(At(x, y))) return -1;
  return LumpIndexAt(LumpsOf(rows_), Width(), x, y);
}

// A lump may have no record when the list is short; the caller then gets an empty object.
const Json& EditorDocument::Trap(int index) const {
  static const Json kEmpty = Json::object();
  const Json& r = Record();
  const auto it = r.find("traps");
  if (index < 0 || it == r.end() || !it->is_array() || size_t(index) >= it->size() || !(*it)[size_t(index)].is_object())
    return kEmpty;
  return (*it)[size_t(index)];
}

// Derives the known fields from a default TrapJata written as JSON, once, on first use.
// SetTrapField uses the keys as the list of allowed names and the values as the type each field
// must have.
const Json& EditorDocument::TrapFieldDefaults() {
  static const Json kFields = [] {
    Json all = TrapJata{}.Write(), out = Json::object();
    for (auto it = all.begin(); it != all.end(); ++it)
      if (!it->is_object()) out[it.key()] = it.value();  // pos, pos0..3: filled by the builder
    return out;
  }();
  return kFields;
}

// Kinds with an empty trapType are left out, so they can be neither placed as a hazard nor set as
// a type.
std::vector<std::string> EditorDocument::HazardTypes() {
  std::vector<std::string> out;
  for (const HazardKind& k : kHazardKinds)
    if (!k.trapType.empty()) out.emplace_back(k.trapType);
  return out;
}

// Puts down a one-cell marker without touching the record. Hazard blocks are refused because they
// need an entry in the trap list, which PlaceHazard adds.
bool EditorDocument::Place(char marker, int x, int y, std::string* error) {
  if (IsTrapBlock(marker)) return Fail(error, "a hazard is placed with its kind, not as a bare trap block");
  if (IsLand(marker) || marker == 'x' || !InLegend(marker))
    return Fail(error, fmt::format("'{}' is not a marker of this level's legend", marker));
  const char under = At(x, y);
  if (under == '\0') return Fail(error, fmt::format("({}, {}) is off the map", x, y));
  if (!TakesMarker(under)) return Fail(error, fmt::format("({}, {}) holds '{}': take it away first", x, y, under));
  if (under == marker) return true;
  State next{header_, rows_};
  next.rows[size_t(y)][size_t(x)] = marker;
  Commit(std::move(next));
  return true;
}

bool EditorDocument::PlaceHazard(const std::string& type, int x, int y, std::string* error) {
  const std::vector<std::string> types = HazardTypes();
  if (std::find(types.begin(), types.end(), type) == types.end())
    return Fail(error, fmt::format("'{}' is not a hazard kind of the kinds table", type));
  const char under = At(x, y);
  if (under == '\0') return Fail(error, fmt::format("({}, {}) is off the map", x, y));
  if (!TakesMarker(under)) return Fail(error, fmt::format("({}, {}) holds '{}': a hazard stands on ground, road or water", x, y, under));
  State next{header_, rows_};
  next.rows[size_t(y)][size_t(x)] = TrapOn(under);
  const std::vector<TrapLump> lumps = LumpsOf(next.rows);
  // A hazard standing free adds exactly one lump. Touching one neighbour leaves the count as it
  // was, and bridging two lowers it.
  if (lumps.size() != LumpsOf(rows_).size() + 1)
    return Fail(error, fmt::format("({}, {}) touches another hazard: the two would be one lump", x, y));
  // The new record goes in at the lump's place by column: with hazards at columns 4 and 10, one
  // placed at column 7 gets index 1 and the later record shifts to 2.
  const int at = LumpIndexAt(lumps, Width(), x, y);
  if (!next.header.contains("record") || !next.header["record"].is_object()) next.header["record"] = Json::object();
  Json& traps = next.header["record"]["traps"];
  if (!traps.is_array()) traps = Json::array();
  traps.insert(traps.begin() + std::min<long>(at, long(traps.size())), Json{{"type", type}});
  Commit(std::move(next));
  return true;
}

bool EditorDocument::Remove(int x, int y, std::string* error) {
  const char m = At(x, y);
  if (m == '\0') return Fail(error, fmt::format("({}, {}) is off the map", x, y));
  if (IsLand(m) || m == 'x') return Fail(error, fmt::format("nothing to take away at ({}, {}): '{}' is land or water", x, y, m));
  State next{header_, rows_};
  if (!IsTrapBlock(m)) {
    next.rows[size_t(y)][size_t(x)] = UnderneathOf(m);
  } else {
    // Any cell of a hazard stands for all of it: the whole lump turns back to ground and its
    // record goes too, so later lumps and records move down together.
    const std::vector<TrapLump> lumps = LumpsOf(rows_);
    const int i = LumpIndexAt(lumps, Width(), x, y);
    for (int c : lumps[size_t(i)].cells) next.rows[size_t(c / Width())][size_t(c % Width())] = UnderneathOf(At(c % Width(), c / Width()));
    Json& traps = next.header["record"]["traps"];
    if (traps.is_array() && size_t(i) < traps.size()) traps.erase(traps.begin() + i);
  }
  Commit(std::move(next));
  return true;
}

// Finds the rotation value inside s for whatever stands on the cell. The pointer leads into s and
// is good only while s is not restructured. The record objects of the team, helicopter and
// sufferer are made when missing, but a hazard without a record is refused.
Json* EditorDocument::RotationOf(State& s, int x, int y, std::string* error) const {
  const char m = At(x, y);
  const char* entity = m == 'R' ? "rescuer" : m == 'H' ? "helicopter" : m == 'S' ? "sufferer" : nullptr;
  if (!s.header.contains("record") || !s.header["record"].is_object()) s.header["record"] = Json::object();
  Json& rec = s.header["record"];
  if (entity) {
    if (!rec.contains(entity) || !rec[entity].is_object()) rec[entity] = Json::object();
    // A missing rotation is created here as null, which Turn counts as 0.
    return &rec[entity]["rotation"];
  }
  if (IsTrapBlock(m)) {
    const int i = TrapAt(x, y);
    if (!rec.contains("traps") || !rec["traps"].is_array() || size_t(i) >= rec["traps"].size() ||
        !rec["traps"][size_t(i)].is_object()) {
      Fail(error, fmt::format("the hazard at ({}, {}) has no record (trap {})", x, y, i));
      return nullptr;
    }
    return &rec["traps"][size_t(i)]["rotation"];
  }
  Fail(error, fmt::format("nothing at ({}, {}) turns: '{}' is not the team, the helicopter, the sufferer or a hazard", x, y, m));
  return nullptr;
}

bool EditorDocument::Turn(int x, int y, double degrees, std::string* error) {
  if (At(x, y) == '\0') return Fail(error, fmt::format("({}, {}) is off the map", x, y));
  State next{header_, rows_};
  Json* rot = RotationOf(next, x, y, error);
  if (!rot) return false;
  // Keeps the angle from 0 up to but not including 360: 350 turned by 20 gives 10. fmod keeps the
  // sign, so 10 turned by -30 gives -20 and the next line makes it 340.
  double r = std::fmod((rot->is_number() ? rot->get<double>() : 0.0) + degrees, 360.0);
  if (r < 0) r += 360.0;
  *rot = r;
  Commit(std::move(next));
  return true;
}

// A null value removes the field from the record. That does not hold for "type", which has to be a
// text from the kinds table, so a record cannot lose its kind this way.
bool EditorDocument::SetTrapField(int index, const std::string& key, const Json& value, std::string* error) {
  const Json& traps = Record().contains("traps") ? Record()["traps"] : Json();
  if (!traps.is_array() || index < 0 || size_t(index) >= traps.size() || !traps[size_t(index)].is_object())
    return Fail(error, fmt::format("no trap record {}", index));
  const Json& fields = TrapFieldDefaults();
  const auto def = fields.find(key);
  if (def == fields.end()) return Fail(error, fmt::format("'{}' is not a field of a trap record", key));
  if (key == "type") {
    const std::vector<std::string> types = HazardTypes();
    if (!value.is_string() || std::find(types.begin(), types.end(), value.get<std::string>()) == types.end())
      return Fail(error, fmt::format("type {}: want a hazard kind of the kinds table", value.dump()));
  } else if (!value.is_null()) {
    // The default's type decides: a whole-number field refuses 1.5, while a field with a
    // fractional default also takes 2.
    const bool ok = def->is_boolean()          ? value.is_boolean()
                    : def->is_string()         ? value.is_string()
                    : def->is_number_integer() ? value.is_number_integer()
                                               : value.is_number();
    if (!ok) {
      const char* want = def->is_boolean() ? "true or false" : def->is_string() ? "a text" : def->is_number_integer() ? "a whole number" : "a number";
      return Fail(error, fmt::format("{} {}: want {}", key, value.dump(), want));
    }
  }
  State next{header_, rows_};
  Json& rec = next.header["record"]["traps"][size_t(index)];
  if (value.is_null()) {
    if (!rec.contains(key)) return true;
    rec.erase(key);
  } else {
    if (rec.contains(key) && rec[key] == value) return true;
    rec[key] = value;
  }
  Commit(std::move(next));
  return true;
}

// Only the keys listed here can be set; others are refused rather than added to the record. Each
// range test comes after the whole-number test, so get<int> is not reached for a text or a list.
bool EditorDocument::SetField(const std::string& key, const Json& value, int themeCount, std::string* error) {
  const bool isInt = value.is_number_integer();
  if (key == "theme") {
    if (!isInt || value.get<int>() < 0 || value.get<int>() >= themeCount)
      return Fail(error, fmt::format("theme {} is not a row of the theme table (0..{})", value.dump(), themeCount - 1));
  } else if (key == "weight") {
    if (!isInt || value.get<int>() < 0 || value.get<int>() > kMaxWeight)
      return Fail(error, fmt::format("weight {}: want a loop weight 0..{}", value.dump(), kMaxWeight));
  } else if (key == "needs") {
    // An empty list passes, which is how all needs are cleared.
    const bool ok = value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& n) {
      return n.is_string() && std::find(std::begin(kNeeds), std::end(kNeeds), n.get<std::string>()) != std::end(kNeeds);
    });
    if (!ok) return Fail(error, fmt::format("needs {}: want a list of meat, cave, raft, fight", value.dump()));
  } else if (key == "weather") {
    if (!value.is_string()) return Fail(error, fmt::format("weather {}: want a text", value.dump()));
  } else if (std::find(std::begin(kRecordInts), std::end(kRecordInts), key) != std::end(kRecordInts)) {
    if (!isInt) return Fail(error, fmt::format("{} {}: want a whole number", key, value.dump()));
  } else {
    return Fail(error, fmt::format("record field '{}' is not one the form edits", key));
  }
  State next{header_, rows_};
  if (!next.header.contains("record") || !next.header["record"].is_object()) next.header["record"] = Json::object();
  if (next.header["record"].contains(key) && next.header["record"][key] == value) return true;
  next.header["record"][key] = value;
  Commit(std::move(next));
  return true;
}

// Works on the stacks directly instead of through Commit, which would clear redo_ and adjust point
// indices that the stored state already has right.
bool EditorDocument::Undo() {
  if (undo_.empty()) return false;
  redo_.push_back({header_, rows_});
  header_ = std::move(undo_.back().header);
  rows_ = std::move(undo_.back().rows);
  undo_.pop_back();
  return true;
}

// Makes the edits after the given undo depth one step. With depth 2 and three edits the stack
// holds 5 states; entries 3 and 4 go, and entry 2, the state before the first of them, stays. One
// Undo then reverts all three. With one edit or none nothing is dropped.
void EditorDocument::FoldSince(size_t depth) {
  if (undo_.size() > depth + 1) undo_.erase(undo_.begin() + long(depth) + 1, undo_.end());
}

// Mirrors Undo, and leaves the remaining redo states in place so that several steps can be redone
// in a row.
bool EditorDocument::Redo() {
  if (redo_.empty()) return false;
  undo_.push_back({header_, rows_});
  header_ = std::move(redo_.back().header);
  rows_ = std::move(redo_.back().rows);
  redo_.pop_back();
  return true;
}

// Runs the actions in order and stops at the first refusal. Earlier ones stay applied, so the
// caller decides whether to keep the result. An empty list succeeds.
bool EditorDocument::Play(const Json& actions, int themeCount, std::string* error) {
  if (!actions.is_array()) return Fail(error, "the actions are not a list");
  for (size_t k = 0; k < actions.size(); ++k) {
    const Json& a = actions[k];
    const std::string what = a.is_object() ? a.value("do", std::string()) : std::string();
    // A missing or fractional number becomes -1, which the edits then refuse as off the map or as
    // no trap record. Only the paint radius is raised to 0 instead.
    auto num = [&](const char* key) { return a.contains(key) && a[key].is_number_integer() ? a[key].get<int>() : -1; };
    std::string why;
    bool ok = true;
    if (what == "paint") {
      const std::string ch = a.value("char", std::string());
      ok = ch.size() == 1 ? Paint(ch[0], num("x"), num("y"), std::max(0, num("radius")), &why)
                          : Fail(&why, "paint wants one map character");
    } else if (what == "move") {
      ok = Move(num("x"), num("y"), num("toX"), num("toY"), &why);
    } else if (what == "place" || what == "hazard" || what == "remove" || what == "turn") {
      const std::string ch = a.value("char", std::string());
      if (what == "place")
        ok = ch.size() == 1 ? Place(ch[0], num("x"), num("y"), &why) : Fail(&why, "place wants one map character");
      else if (what == "hazard") ok = PlaceHazard(a.value("type", std::string()), num("x"), num("y"), &why);
      else if (what == "remove") ok = Remove(num("x"), num("y"), &why);
      else ok = a.contains("by") && a["by"].is_number() ? Turn(num("x"), num("y"), a["by"].get<double>(), &why)
                                                        : Fail(&why, "turn wants \"by\", degrees");
    } else if (what == "trap") {
      ok = SetTrapField(num("index"), a.value("field", std::string()), a.value("value", Json()), &why);
    } else if (what == "set") {
      ok = SetField(a.value("field", std::string()), a.value("value", Json()), themeCount, &why);
    } else if (what == "undo") {
      ok = Undo() || Fail(&why, "nothing to undo");
    } else if (what == "redo") {
      ok = Redo() || Fail(&why, "nothing to redo");
    } else {
      ok = Fail(&why, fmt::format("unknown action '{}'", what));
    }
    // Actions are counted from 1 in the message, so the first entry of the list is action 1.
    if (!ok) return Fail(error, fmt::format("action {}: {}", k + 1, why));
  }
  return true;
}

}  // namespace ri
