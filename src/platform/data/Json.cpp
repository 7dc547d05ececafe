#include "platform/data/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace ri {
namespace {

// Deepest nesting of arrays and objects accepted; deeper text is refused
// before parsing so no reader or writer can run out of stack on it.
constexpr int kMaxJsonDepth = 256;

// Deepest nesting of [ and { outside strings.
int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string* error) {
  if (NestingDepth(text) > kMaxJsonDepth) {
    if (error) *error = fmt::format("nesting deeper than {} levels", kMaxJsonDepth);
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
  // NaN and infinities have no JSON form; 0 keeps the document readable.
  if (!std::isfinite(v)) return Json(0.0);
  // The shortest decimal that reads back as this float, taken as a double:
  // that double's own shortest form is the same decimal, so it prints as it.
  // (fmt and from_chars both ignore the locale.)
  const std::string shortest = fmt::format("{}", v);
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
  double d = 0;
  std::from_chars(shortest.data(), shortest.data() + shortest.size(), d);
  return Json(d);
#else
  // This standard library reads no floating point with from_chars; the JSON
  // reader's own number parser is exact too.
  return Json::parse(shortest);
#endif
}

std::string WriteJson(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string WriteJsonIndented(const Json& j) { return j.dump(4, ' ', false, Json::error_handler_t::replace); }

}  // namespace ri
