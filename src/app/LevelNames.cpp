/*
 * Lists level names from a folder's pictures or, when no folder is given, from the built-in table,
 * appending to whatever `names` already holds.
 */
#include "app/LevelNames.h"

#include <algorithm>
#include <memory>

#include "core/InGameData.h"
#include "level/records/LevelFileNames.h"
#include "platform/data/Files.h"

namespace ri {

bool LevelNamesInOrder(const std::string& dataDir, const std::string& levelsDir, std::vector<std::string>& names,
                       std::string& error) {
  if (!levelsDir.empty()) {
    std::vector<int> numbers;
    for (const std::string& f : ListFiles(levelsDir, "Level*.png")) {
      int n = 0;
      if (ParseNumberedName(f, kLevelFilePrefix, ".png", n)) numbers.push_back(n);
    }
    // Sorting numbers rather than file names puts Level2 before Level10, which text order would
    // reverse.
    std::sort(numbers.begin(), numbers.end());
    for (int n : numbers) names.push_back(LevelFileName(n, ""));
    // A folder without matching pictures still succeeds and adds nothing; the built-in table is no
    // fallback.
    return true;
  }
  std::string why;
  const std::unique_ptr<InGameData> bundle = InGameDataLoad::LoadNow(dataDir, &why);
  if (!bundle) {
    error = "cannot read the built-in level table: " + why;
    return false;
  }
  for (const LevelDataItem& item : bundle->levelData.datas) names.push_back(item.name);
  return true;
}

}  // namespace ri
