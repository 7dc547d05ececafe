#include "app/LevelHotReload.h"

#include "core/G.h"
#include "core/LevelManager.h"
#include "level/records/LevelFileNames.h"
#include "level/LevelMaker.h"
#include "level/LevelSource.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/core/Log.h"
#include "platform/data/Image.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {

bool LevelHotReload::FilesOf(const std::string& name, std::vector<std::string>& out) const {
  out.clear();
  if (!config_.pictureFile.empty()) {
    if (name != FileStem(config_.pictureFile)) return false;
    out.push_back(config_.pictureFile);
    if (!config_.textFile.empty()) out.push_back(config_.textFile);
    return true;
  }
  if (config_.levelsDir.empty()) return false;
  // On a phone the folder is not used: the level came from the built-in table.
  if (G::levelManager && !G::levelManager->UseDiskLevelData()) return false;
  int n = 0;
  if (!ParseNumberedName(name, kLevelFilePrefix, "", n)) return false;
  for (const char* ext : {".png", ".txt", ".json"}) out.push_back(JoinPath(config_.levelsDir, LevelFileName(n, ext)));
  return true;
}

void LevelHotReload::Watch(const std::string& name) {
  watchedName_ = name;
  if (!FilesOf(name, files_)) files_.clear();
  stamps_.clear();
  for (const std::string& f : files_) stamps_.push_back(StampOfFile(f));
}

bool LevelHotReload::Changed() {
  bool changed = false;
  for (size_t i = 0; i < files_.size(); ++i) {
    const FileStamp now = StampOfFile(files_[i]);
    if (now != stamps_[i]) {
      stamps_[i] = now;
      changed = true;
    }
  }
  return changed;
}

bool LevelHotReload::Due(float dt) {
  if (config_.gameClock) {
    sinceCheck_ += dt;
    if (sinceCheck_ < config_.intervalSeconds) return false;
    sinceCheck_ = 0;
    return true;
  }
  const auto now = std::chrono::steady_clock::now();
  if (now < nextCheck_) return false;
  nextCheck_ = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(config_.intervalSeconds));
  return true;
}

void LevelHotReload::Poll(World& w, float dt) {
  LevelMaker* maker = G::levelMaker.Get();
  const LevelSource* source = maker ? maker->Source() : nullptr;
  if (!source || source->IsJson()) return;
  // Another level (or the same one read again by a start) was built: its
  // files as they are now are the ones shown. (The address only tells one
  // source from the next; it is never followed.)
  if (source != watchedSource_ || source->name != watchedName_) {
    watchedSource_ = source;
    Watch(source->name);
    sinceCheck_ = 0;
    return;
  }
  if (files_.empty() || !Due(dt) || !Changed()) return;
  Reload(w);
}

void LevelHotReload::Reload(World& w) {
  LevelMaker* maker = G::levelMaker.Get();
  const std::string& picturePath = files_[0];
  std::vector<uint8_t> bytes;
  std::string error;
  Image picture;
  if (!ReadFileBytes(picturePath, bytes, &error) || !DecodePng(bytes, picture, &error) || picture.Empty()) {
    // The loader's report; the level shown stays.
    log::ErrorF("Can't load the level picture {}: {}", picturePath.substr(picturePath.find_last_of('/') + 1),
                error.empty() ? "empty picture" : error);
    return;
  }
  std::string txt;
  if (files_.size() > 1) {
    // A missing text record builds with the default record, as a load does.
    if (!ReadFileText(files_[1], txt, &error)) txt.clear();
  }
  // The camera stays where the designer left it.
  GameObject* cam = nullptr;
  if (SceneCamera* sc = w.System<RenderSystem>().MainCamera()) cam = &sc->Object();
  const Vec3 camPos = cam ? cam->Position() : Vec3(0);
  const Quat camRot = cam ? cam->Rotation() : Quat();
  maker->Build(LevelSource::FromPicture(picture, txt, watchedName_), true);
  if (cam) cam->SetPositionAndRotation(camPos, camRot);
  watchedSource_ = maker->Source();
  ++reloads_;
  log::DebugF("Reloaded {} from its changed files", watchedName_);
}

}  // namespace ri
