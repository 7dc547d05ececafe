#include "platform/data/Json.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

namespace ri {
namespace {

// Deepest nesting of arrays and objects accepted. Level records nest a few
// levels; copying and writing a parsed value recurse once per level, so a
// hostile text of thousands of brackets must not reach them.
constexpr int kMaxJsonDepth = 256;

// Scans for bracket depth outside strings. Returns the offset where the limit
// is passed, or npos. The text's syntax is left to the parser.
size_t FindTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string* error) {
  if (const size_t at = FindTooDeep(text); at != std::string_view::npos) {
    if (error) *error = fmt::format("nesting deeper than {} levels at offset {}", kMaxJsonDepth, at);
    return false;
  }
  try {
    Json parsed = Json::parse(text.begin(), text.end());
    out = std::move(parsed);
    return true;
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

Json JsonFloat(float v) {
  // The shortest text that reads back as this float, held as the double of
  // that text: the writer then prints the same short text (0.12f as 0.12).
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof(buf) - 1, v);
  *res.ptr = '\0';
  return Json(std::strtod(buf, nullptr));
}

std::string WriteJson(const Json& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string WriteJsonIndented(const Json& j) {
  return j.dump(4, ' ', false, Json::error_handler_t::replace);
}

}  // namespace ri
