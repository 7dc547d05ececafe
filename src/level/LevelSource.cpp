#include "level/LevelSource.h"

#include "level/records/LevelMakerUtility.h"
#include "level/records/RecordChecks.h"
#include "platform/data/JsonRead.h"

namespace ri {

std::shared_ptr<const LevelSource> LevelSource::FromPicture(const Image& picture, std::string_view txt,
                                                            std::string name) {
  LevelJata record = LevelMakerUtility::GetDefaultJata();
  if (!txt.empty()) ReadJsonText(txt, record, name);
  return FromPictureAndRecord(picture, std::move(record), std::move(name));
}

std::shared_ptr<const LevelSource> LevelSource::FromPictureAndRecord(const Image& picture, LevelJata record,
                                                                     std::string name) {
  auto s = std::make_shared<LevelSource>();
  s->name = std::move(name);
  s->hasTerrain = true;
  s->farm = LevelMakerUtility::GetFarmData(picture);
  s->jata = LevelMakerUtility::WithPictureLumps(std::move(record), picture);
  // Without the one to rescue, or the helicopter to fly home in, there is no
  // level: it is refused, not built with its goal at the origin.
  if (!HasActorLumps(s->jata, s->name)) return nullptr;
  CheckLevelRecord(s->jata, s->name);
  return s;
}

std::shared_ptr<const LevelSource> LevelSource::FromJson(LevelJson json, const FarmData* island,
                                                         std::string name) {
  auto s = std::make_shared<LevelSource>();
  s->name = std::move(name);
  s->json = std::move(json);
  CheckLevelJson(*s->json, s->name);
  if (island) {
    s->hasTerrain = true;
    s->farm = *island;
  }
  return s;
}

}  // namespace ri
