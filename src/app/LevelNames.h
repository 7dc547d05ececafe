#pragma once
// The names of the levels a tool goes through ("Level<n>"), in catalogue
// order: the pictures of a level folder by number, or the built-in table's
// entries. Shared by verify, solve and the atlas.
#include <string>
#include <vector>

namespace ri {

// `levelsDir` empty: the built-in table of the bundle in `dataDir`. False,
// with `error` set, when the table cannot be read.
bool LevelNamesInOrder(const std::string& dataDir, const std::string& levelsDir, std::vector<std::string>& names,
                       std::string& error);

}  // namespace ri
