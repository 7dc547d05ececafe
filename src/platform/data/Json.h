#pragma once
// JSON for records: keys keep declaration order when written; reading a record
// overwrites only the keys present (absent keys keep their defaults); floats
// are written in their shortest float form (0.12f prints as 0.12).
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ri {

using Json = nlohmann::ordered_json;

// Parses text; on a syntax error returns false, leaves `out` alone and puts a
// one-line reason in *error.
bool ParseJson(std::string_view text, Json& out, std::string* error = nullptr);

// A float as a JSON number that prints in its shortest float form.
Json JsonFloat(float v);

// Plain (compact) and indented writers.
std::string WriteJson(const Json& j);
std::string WriteJsonIndented(const Json& j);

}  // namespace ri
