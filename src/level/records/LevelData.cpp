/*
 * Maps the built-in level table to and from JSON and derives item names and indices from the text
 * assets. One field list per type serves both reading and writing, so a key added there works in
 * both directions. Reading fills the file names and not the assets, and Refresh skips items that
 * have no text asset yet.
 */
#include "level/records/LevelData.h"

#include "level/records/LevelFileNames.h"
#include "platform/core/Log.h"

namespace ri {

void LevelData::Refresh() {
  for (LevelDataItem& item : datas) {
    if (!item.txt) continue;
    int idx = 0;
    if (!ParseNumberedName(item.txt->name, kLevelFilePrefix, "", idx)) {
      log::ErrorF("LevelData: can't read a level index from the name '{}'; keeping '{}' ({})", item.txt->name,
                  item.name, item.levelIdx);
      continue;
    }
    item.name = item.txt->name;
    item.levelIdx = idx;
  }
}

namespace {
constexpr auto kItemFields = [](auto& s, auto&& f) {
  f("name", s.name);
  f("levelIdx", s.levelIdx);
  f("txt", s.txtFile);
  f("json", s.jsonFile);
};

constexpr auto kLevelDataFields = [](auto& s, auto&& f) {
  f("datas", s.datas);
  f("weightArr", s.weightArr);
};
}  // namespace

void LevelDataItem::Read(const JsonReader& r) { ReadJsonFields(*this, r, kItemFields); }
Json LevelDataItem::Write() const { return WriteJsonFields(*this, kItemFields); }

void LevelData::Read(const JsonReader& r) { ReadJsonFields(*this, r, kLevelDataFields); }
Json LevelData::Write() const { return WriteJsonFields(*this, kLevelDataFields); }

}  // namespace ri
