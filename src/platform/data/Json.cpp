#include "platform/data/Json.h"

#include <charconv>
#include <cstdlib>

namespace ri {

bool ParseJson(std::string_view text, Json& out, std::string* error) {
  try {
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const Json::parse_error& e) {
    if (error) *error = e.what();
    return false;
  }
}

Json JsonFloat(float v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  *res.ptr = 0;
  return Json(std::strtod(buf, nullptr));
}

std::string WriteJson(const Json& j) { return j.dump(); }
std::string WriteJsonIndented(const Json& j) { return j.dump(4); }

}  // namespace ri
