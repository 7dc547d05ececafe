#include "level/LevelData.h"

#include "core/DataRead.h"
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

void LevelData::Read(const Json& j, std::string_view path) {
  if (!j.is_object()) {
    data::ReportWrongType(path, "an object", j);
    return;
  }
  std::vector<LevelDataItem> items;
  const bool hasItems = data::ForEachObject(j, "datas", path, [&](const Json& e, const std::string& p) {
    LevelDataItem item;
    data::Read(e, "name", item.name, p);
    data::Read(e, "levelIdx", item.levelIdx, p);
    data::Read(e, "txt", item.txtFile, p);
    data::Read(e, "json", item.jsonFile, p);
    items.push_back(std::move(item));
  });
  if (hasItems) datas = std::move(items);
  data::Read(j, "weightArr", weightArr, path);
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
