#include "app/EditorDocument.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

namespace ri {

namespace {

// The level tool's own map characters.
constexpr std::string_view kBaseLegend = "~123.#xRHSODCKTtPp*E+abcdefghi";
constexpr std::string_view kRecordInts[] = {"tutorID", "cameraFollow", "helpMeDirH", "helpMeDirV"};
constexpr std::string_view kNeeds[] = {"meat", "cave", "raft", "fight"};
constexpr int kMaxWeight = 5;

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

bool IsLand(char ch) { return std::string_view("~123.#").find(ch) != std::string_view::npos; }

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
  for (std::string& l : out)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  return out;
}

std::string Trim(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

}  // namespace

bool EditorDocument::Load(const std::string& text, std::string* error) {
  const std::vector<std::string> lines = Lines(text);
  const auto sep = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return Trim(l) == "---"; });
  if (sep == lines.end()) return Fail(error, "missing the '---' line between header and map");
  std::vector<std::string> comments;
  std::string head;
  for (auto it = lines.begin(); it != sep; ++it) {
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
  undo_.clear();
  redo_.clear();
  return true;
}

std::string EditorDocument::Text() const {
  std::string out;
  for (const std::string& c : comments_) out += c + "\n";
  out += header_.dump(2) + "\n---\n";
  for (const std::string& r : rows_) out += r + "\n";
  return out;
}

char EditorDocument::At(int x, int y) const {
  if (y < 0 || y >= Height() || x < 0 || x >= Width()) return '\0';
  return rows_[size_t(y)][size_t(x)];
}

const Json& EditorDocument::Record() const {
  static const Json kEmpty = Json::object();
  const auto it = header_.find("record");
  return it != header_.end() && it->is_object() ? *it : kEmpty;
}

bool EditorDocument::InLegend(char ch) const {
  if (ch != '\0' && kBaseLegend.find(ch) != std::string_view::npos) return true;
  const auto it = header_.find("legend");
  return it != header_.end() && it->is_object() && it->contains(std::string(1, ch));
}

void EditorDocument::Commit(State next) {
  undo_.push_back({header_, rows_});
  redo_.clear();
  header_ = std::move(next.header);
  rows_ = std::move(next.rows);
}

bool EditorDocument::Paint(char ch, int x, int y, int radius, std::string* error) {
  if (!InLegend(ch)) return Fail(error, fmt::format("'{}' is not a map character of this level's legend", ch));
  if (radius < 0) return Fail(error, fmt::format("brush radius {} is below 0", radius));
  if (At(x, y) == '\0') return Fail(error, fmt::format("({}, {}) is off the map", x, y));
  State next{header_, rows_};
  bool changed = false;
  for (int j = y - radius; j <= y + radius; ++j)
    for (int i = x - radius; i <= x + radius; ++i) {
      if (At(i, j) == '\0' || (i - x) * (i - x) + (j - y) * (j - y) > radius * radius) continue;
      char& c = next.rows[size_t(j)][size_t(i)];
      changed |= c != ch;
      c = ch;
    }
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
  next.rows[size_t(y)][size_t(x)] = Underneath(m);
  next.rows[size_t(toY)][size_t(toX)] = m;
  Commit(std::move(next));
  return true;
}

bool EditorDocument::SetField(const std::string& key, const Json& value, int themeCount, std::string* error) {
  const bool isInt = value.is_number_integer();
  if (key == "theme") {
    if (!isInt || value.get<int>() < 0 || value.get<int>() >= themeCount)
      return Fail(error, fmt::format("theme {} is not a row of the theme table (0..{})", value.dump(), themeCount - 1));
  } else if (key == "weight") {
    if (!isInt || value.get<int>() < 0 || value.get<int>() > kMaxWeight)
      return Fail(error, fmt::format("weight {}: want a loop weight 0..{}", value.dump(), kMaxWeight));
  } else if (key == "needs") {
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

bool EditorDocument::Undo() {
  if (undo_.empty()) return false;
  redo_.push_back({header_, rows_});
  header_ = std::move(undo_.back().header);
  rows_ = std::move(undo_.back().rows);
  undo_.pop_back();
  return true;
}

bool EditorDocument::Redo() {
  if (redo_.empty()) return false;
  undo_.push_back({header_, rows_});
  header_ = std::move(redo_.back().header);
  rows_ = std::move(redo_.back().rows);
  redo_.pop_back();
  return true;
}

bool EditorDocument::Play(const Json& actions, int themeCount, std::string* error) {
  if (!actions.is_array()) return Fail(error, "the actions are not a list");
  for (size_t k = 0; k < actions.size(); ++k) {
    const Json& a = actions[k];
    const std::string what = a.is_object() ? a.value("do", std::string()) : std::string();
    auto num = [&](const char* key) { return a.contains(key) && a[key].is_number_integer() ? a[key].get<int>() : -1; };
    std::string why;
    bool ok = true;
    if (what == "paint") {
      const std::string ch = a.value("char", std::string());
      ok = ch.size() == 1 ? Paint(ch[0], num("x"), num("y"), std::max(0, num("radius")), &why)
                          : Fail(&why, "paint wants one map character");
    } else if (what == "move") {
      ok = Move(num("x"), num("y"), num("toX"), num("toY"), &why);
    } else if (what == "set") {
      ok = SetField(a.value("field", std::string()), a.value("value", Json()), themeCount, &why);
    } else if (what == "undo") {
      ok = Undo() || Fail(&why, "nothing to undo");
    } else if (what == "redo") {
      ok = Redo() || Fail(&why, "nothing to redo");
    } else {
      ok = Fail(&why, fmt::format("unknown action '{}'", what));
    }
    if (!ok) return Fail(error, fmt::format("action {}: {}", k + 1, why));
  }
  return true;
}

}  // namespace ri
