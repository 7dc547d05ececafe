/*
 * Turns the level files named in the options into one level source and hands it to the level
 * maker. Read leaves the source in pending_; once the level scene is up, LevelSceneBuilt passes it
 * to Build. Build also takes sources from elsewhere, and while there is no maker it stores them in
 * pending_, so the last one given is the one built.
 */
#include "app/CommandLineLevel.h"

#include "core/G.h"
#include "level/LevelMaker.h"
#include "level/records/LevelLimits.h"
#include "level/records/LevelMakerUtility.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/Image.h"
#include "platform/scene/GameObject.h"

namespace ri {

bool CommandLineLevel::Read(const AppOptions& opts) {
  Image picture;
  if (!opts.levelFile.empty()) {
    std::string err;
    if (!LoadPng(opts.levelFile, picture, &err)) {
      log::ErrorF("Cannot read level picture {}: {}", opts.levelFile, err);
      return false;
    }
  }
  if (!opts.levelJson.empty()) {
    std::string text, err;
    if (!ReadFileText(opts.levelJson, text, &err, kMaxLevelRecordBytes)) {
      log::ErrorF("Cannot read JSON level {}: {}", opts.levelJson, err);
      return false;
    }
    const std::string name = FileStem(opts.levelJson);
    // A JSON level keeps no terrain: it stands on --file's island when given.
    const FarmData island = picture.Empty() ? FarmData{} : LevelMakerUtility::GetFarmData(picture);
    pending_ = LevelSource::FromJson(LevelJson::FromText(text, name), picture.Empty() ? nullptr : &island, name);
  } else if (!opts.levelFile.empty()) {
    std::string txt, err;
    if (!opts.levelText.empty() && !ReadFileText(opts.levelText, txt, &err, kMaxLevelRecordBytes)) {
      log::ErrorF("Cannot read text record {}: {}", opts.levelText, err);
      return false;
    }
    // Without --txt, txt stays empty and the source is made from the picture alone.
    pending_ = LevelSource::FromPicture(picture, txt, FileStem(opts.levelFile));
    if (!pending_) return false;  // no level in the picture (said by the source)
  }
  given_ = pending_ != nullptr;
  return true;
}

void CommandLineLevel::Build(const std::shared_ptr<const LevelSource>& source, bool startAsNew) {
  if (!source) return;  // refused: the level shown before stays
  LevelMaker* maker = G::levelMaker.Get();
  if (!maker) {
    pending_ = source;  // built with the level scene
    return;
  }
  maker->Build(source, startAsNew);
  built_ = true;
}

void CommandLineLevel::LevelSceneBuilt() {
  // The move empties pending_ before Build runs, so Build can store the source there again if the
  // maker is still absent, and a second call with nothing kept does nothing.
  if (std::shared_ptr<const LevelSource> first = std::move(pending_)) Build(first, true);
}

std::unique_ptr<LevelHotReload> MakeLevelHotReload(const AppOptions& opts) {
  // --json rules out watching even when --file is given too, as the picture then only lends its
  // island.
  if (!opts.levelJson.empty() || (opts.levelsDir.empty() && opts.levelFile.empty())) return nullptr;
  LevelHotReload::Config rc;
  rc.levelsDir = opts.levelsDir;
  rc.pictureFile = opts.levelFile;
  rc.textFile = opts.levelText;
  rc.gameClock = opts.headless;
  return std::make_unique<LevelHotReload>(rc);
}

}  // namespace ri
