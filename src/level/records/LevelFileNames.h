#pragma once
// Names of level files. A level number n is written in plain decimal: digits
// only, no sign, no leading zeros (0 itself is "0"), within int range. Only
// names of exactly these forms are ever read or written in a level folder:
//   "Level" n ".png"  the level picture
//   "Level" n ".txt"  the text record
//   "Level" n ".json" the JSON level
//   "Thumb" n ".png"  the thumbnail (in the thumbnail folder)
// so a name can never leave its folder or pick a file other than the one the
// number names.
#include <string>
#include <string_view>

namespace ri {

inline constexpr std::string_view kLevelFilePrefix = "Level";
inline constexpr std::string_view kThumbFilePrefix = "Thumb";

// Parses the whole of `text` as a level number (the form above).
bool ParseLevelNumber(std::string_view text, int& out);

// `name` is exactly prefix + level number + extension (e.g. "Level12" with
// extension "" or "Level12.png" with ".png"); sets n.
bool ParseNumberedName(std::string_view name, std::string_view prefix, std::string_view extension, int& n);

// prefix + n + extension; empty when n < 0 (no such file name exists).
std::string NumberedName(std::string_view prefix, int n, std::string_view extension);
inline std::string LevelFileName(int n, std::string_view extension) {
  return NumberedName(kLevelFilePrefix, n, extension);
}
inline std::string ThumbFileName(int n) { return NumberedName(kThumbFilePrefix, n, ".png"); }

}  // namespace ri
