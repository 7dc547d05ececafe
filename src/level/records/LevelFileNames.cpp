/*
 * Builds and parses numbered file names, with ParseNumberedName cutting off prefix and extension
 * and leaving the digits to ParseLevelNumber.
 */
#include "level/records/LevelFileNames.h"

#include <limits>

namespace ri {

bool ParseLevelNumber(std::string_view text, int& out) {
  // Ten digits are enough for the largest int, 2147483647, and can't overflow the 64-bit sum. A
  // value such as 9999999999 passes here and is refused by the range test below.
  if (text.empty() || text.size() > 10) return false;
  if (text.size() > 1 && text[0] == '0') return false;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > std::numeric_limits<int>::max()) return false;
  out = int(v);
  return true;
}

bool ParseNumberedName(std::string_view name, std::string_view prefix, std::string_view extension, int& n) {
  if (name.size() <= prefix.size() + extension.size()) return false;
  if (!name.starts_with(prefix) || !name.ends_with(extension)) return false;
  const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
  return ParseLevelNumber(digits, n);
}

std::string NumberedName(std::string_view prefix, int n, std::string_view extension) {
  if (n < 0) return {};
  std::string s(prefix);
  s += std::to_string(n);
  s += extension;
  return s;
}

}  // namespace ri
