#pragma once
// The built-in level table of the bundle "InGameData" (file LevelData.json).
// Items are in list order: list index 0 is level 1 of the ordered run. Each
// item names its text record and JSON record, files in the bundle's level
// folder (data/LevelData/), which the bundle loader reads into text assets.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/JsonRead.h"

namespace ri {

// A text file of the bundle: its name (the file name without its extension)
// and its whole text.
struct TextAsset {
  std::string name;
  std::string text;
};

struct LevelDataItem {
  std::string name;               // "Level" + real index; also the level picture's resource name
  int levelIdx = 0;               // real index: the number in the name
  std::optional<TextAsset> txt;   // the level's text record, none when the table gives none
  std::optional<TextAsset> json;  // the level's JSON record; carried, not read by the game
  // File names the table gives for the two assets (empty: none).
  std::string txtFile;
  std::string jsonFile;

  // Keys "name", "levelIdx", "txt" (file name), "json" (file name).
  void Read(const JsonReader& r);
  Json Write() const;
};

struct LevelData {
  std::vector<LevelDataItem> datas;
  std::vector<int> weightArr;     // editor-set; not read by the game

  // For every item with a text asset: name = the asset's name and levelIdx =
  // the number in it ("Level37" gives 37). A name that is not "Level" plus a
  // plain decimal number is reported and the item keeps its previous name
  // and index; items without a text asset keep theirs too.
  void Refresh();

  // Reads the table (items and weights) over the current values; the text
  // assets are left to the bundle loader.
  void Read(const JsonReader& r);
  Json Write() const;
};

}  // namespace ri
