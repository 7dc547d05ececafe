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
    item.name = item.txt->name;
    item.levelIdx = idx;
  }
}

void LevelDataItem::Read(const JsonReader& r) {
  r.Read("name", name);
  r.Read("levelIdx", levelIdx);
  r.Read("txt", txtFile);
  r.Read("json", jsonFile);
}

void LevelData::Read(const JsonReader& r) {
  r.Read("datas", datas);
  r.Read("weightArr", weightArr);
}

Json LevelData::Write() const {
  Json j = Json::object();
  Json items = Json::array();
  for (const LevelDataItem& item : datas) {
    Json e = Json::object();
    e["name"] = item.name;
    e["levelIdx"] = item.levelIdx;
    e["txt"] = item.txtFile;
    e["json"] = item.jsonFile;
    items.push_back(std::move(e));
  }
  j["datas"] = std::move(items);
  j["weightArr"] = weightArr;
  return j;
}

}  // namespace ri
