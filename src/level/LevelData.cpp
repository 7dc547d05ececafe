/*
 * Takes each level item's name and index from the name of its txt, and maps both records to JSON.
 * One template per record lists its keys, and Read and Write run that same list with a reader or a
 * writer, so a field added there works in both directions.
 */
#include "level/LevelData.h"

#include "level/LevelFileNames.h"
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
    // Set only after the parse succeeds, so name and levelIdx change together or not at all.
    item.name = item.txt->name;
    item.levelIdx = idx;
  }
}

namespace {
template <class Self, class F>
void ItemFields(Self& s, F&& f) {
  f("name", s.name);
  f("levelIdx", s.levelIdx);
  f("txt", s.txtFile);
  f("json", s.jsonFile);
}

template <class Self, class F>
void LevelDataFields(Self& s, F&& f) {
  f("datas", s.datas);
  f("weightArr", s.weightArr);
}
}  // namespace

void LevelDataItem::Read(const JsonReader& r) { ItemFields(*this, JsonFieldReader{r}); }

Json LevelDataItem::Write() const {
  Json j = Json::object();
  ItemFields(*this, JsonFieldWriter{j});
  return j;
}

void LevelData::Read(const JsonReader& r) { LevelDataFields(*this, JsonFieldReader{r}); }

Json LevelData::Write() const {
  Json j = Json::object();
  LevelDataFields(*this, JsonFieldWriter{j});
  return j;
}

}  // namespace ri
