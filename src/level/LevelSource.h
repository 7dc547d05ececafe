#pragma once
// One level as read from its files or the built-in table, decoded once: the
// island's cells and the level record (the text record with the picture's
// lumps), or a JSON level standing on an optional island. A start builds
// from it and a retry builds from the same source again, so nothing is read
// or scanned twice.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "level/records/FarmData.h"
#include "level/records/LevelJata.h"
#include "level/records/LevelJson.h"
#include "platform/data/Image.h"

namespace ri {

struct LevelSource {
  std::string name;       // the level's own name ("Level3", a file stem), for logs
  bool hasTerrain = false;
  FarmData farm;          // the island's cells when hasTerrain
  LevelJata jata;         // picture levels: record and lumps
  std::optional<LevelJson> json;  // JSON levels

  bool IsJson() const { return json.has_value(); }

  // A picture level: cells and lumps of `picture`, the record read from
  // `txt` (a malformed text is reported once, "Wrong Format : <name>").
  static std::shared_ptr<const LevelSource> FromPicture(const Image& picture, std::string_view txt,
                                                        std::string name);
  // The same with the text record already read.
  static std::shared_ptr<const LevelSource> FromPictureAndRecord(const Image& picture, LevelJata record,
                                                                 std::string name);
  // A JSON level, on the island of `island` when given (else on the terrain
  // already shown).
  static std::shared_ptr<const LevelSource> FromJson(LevelJson json, const FarmData* island, std::string name);
};

}  // namespace ri
