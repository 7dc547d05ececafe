/*
 * Fills the parallel level lists from the built-in table or the level folder, orders the loop
 * entries by weight, and maps level, list and real indices onto one another. Both scan paths end
 * in OnScanDone, because the loop order can only be built once the weights are in. Starts by level
 * index or real index go through StartAsLevelIdx into GotoListIdx, which gives buildLevel a level
 * source, at once for built-in levels and through the loader's callback for disk levels. A scan
 * has to come before any start, since starts look entries up in the lists.
 */
#include "core/LevelManager.h"

#include "level/records/LevelLimits.h"

#include <algorithm>
#include <limits>

#include "core/G.h"
#include "core/InGameData.h"
#include "core/LoadingRecorder.h"
#include "level/records/LevelData.h"
#include "level/records/LevelJson.h"
#include "level/records/LevelMakerUtility.h"
#include "level/LevelSource.h"
#include "meta/record/MyPrefs.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/Image.h"
#include "platform/data/JsonRead.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {

LevelManager::LevelManager(Config config) : config_(std::move(config)) {
  loadPicture = [this](const std::string& name, Image& out) { return LoadPictureFile(name, out); };
}

LevelManager::~LevelManager() {
  // The loader outlives the catalogue on its own object: drop what points here.
  if (LocalLevelLoader* l = loader_.Get()) {
    l->onScanDone = nullptr;
    l->onLevelLoaded = nullptr;
  }
}

// Evaluated afresh on every call, while the lists keep the result of the last scan. Scan again
// after changing either setting, or list positions may refer to the other source.
bool LevelManager::UseDiskLevelData() const { return !config_.onPhone && G::useDiskLevelData; }

// ---- scanning ----

void LevelManager::Scan() {
  levelIdxs.clear();
  tutorIdxs.clear();
  weightIdxs.clear();
  thumbs.clear();
  levelJatas.clear();
  // A new scan may report an empty catalogue again. The current level and list indices are left
  // alone.
  emptyReported_ = false;
  if (UseDiskLevelData()) ScanDisk();
  else ScanBuiltIn();
}

void LevelManager::ScanBuiltIn() {
  LevelData* table = G::levelData;
  if (!table) {
    log::Error("Level catalogue: no built-in level table");
    // Finishing with empty lists still resets the count and the loop order and notifies the
    // listener.
    OnScanDone();
    return;
  }
  table->Refresh();
  // Entries keep table order, because GotoListIdx uses the same position to index the table again.
  for (const LevelDataItem& item : table->datas) levelIdxs.push_back(item.levelIdx);
  for (const LevelDataItem& item : table->datas) {
    LevelJata jata = LevelMakerUtility::GetDefaultJata();
    // A malformed text is reported ("Wrong Format : <name>") and keeps the defaults.
    if (item.txt && !item.txt->text.empty() && LevelRecordTextFits(item.txt->text, item.name))
      ReadJsonText(item.txt->text, jata, item.name);
    // Each entry adds one item to every list, even with a missing or malformed text, so that a
    // single list index fits them all.
    tutorIdxs.push_back(jata.tutorID);
    weightIdxs.push_back(jata.weight);
    thumbs.push_back(nullptr);
    levelJatas.push_back(std::move(jata));
  }
  OnScanDone();
}

LocalLevelLoader* LevelManager::EnsureLoader() {
  // The callback and the read mode are set up only the first time; later calls return the same
  // loader.
  if (LocalLevelLoader* l = loader_.Get()) return l;
  if (!config_.world) {
    log::Error("Level catalogue: no world to hold the level-file loader");
    return nullptr;
  }
  LocalLevelLoader* l = config_.world->FindComponent<LocalLevelLoader>(true);
  if (!l) l = LocalLevelLoader::Create(*config_.world, config_.diskPaths);
  l->SetBlockingReads(config_.blockingReads);
  loader_ = l;
  l->onLevelLoaded = [this, l](const std::string& txt, const std::string& json, const Image& picture,
                               bool startAsNew) {
    loadFromOldFormat = false;
    if (!buildLevel) {
      log::Debug("Level catalogue: no level builder set; level not built");
      return;
    }
    LoadingRecorder::Add("LoadMap", LoadingRecordType::begin, LoadingRecorder::kBlue);
    // A level of a picture and a JSON level (Level<n>.json) when it has no
    // text record: the JSON places everything on the picture's island.
    std::shared_ptr<const LevelSource> source;
    if (txt.empty() && !json.empty()) {
      const FarmData island = LevelMakerUtility::GetFarmData(picture);
      source = LevelSource::FromJson(LevelJson::FromText(json, l->currLevelName), &island, l->currLevelName);
    } else {
      // A text record wins when both texts are present, and with neither the level is still built
      // from its picture.
      source = LevelSource::FromPicture(picture, txt, l->currLevelName);
    }
    LoadingRecorder::Add("LoadMap", LoadingRecordType::end, LoadingRecorder::kBlue);
    buildLevel(source, startAsNew);
  };
  return l;
}

void LevelManager::ScanDisk() {
  LocalLevelLoader* l = EnsureLoader();
  if (!l) {
    OnScanDone();
    return;
  }
  l->Scan();
  levelIdxs = l->levelIdxList;
  const size_t n = levelIdxs.size();
  // The lists get their full length before the loader fills them in place. Until its record is
  // read an entry has weight -1, which matches no loop weight.
  tutorIdxs.assign(n, -1);
  weightIdxs.assign(n, -1);
  levelJatas.assign(n, LevelJata());
  thumbs.assign(n, nullptr);
  // Has to be set before the scan below, which may report completion immediately.
  l->onScanDone = [this] { OnScanDone(); };
  // Reports done at once when the folder holds no level.
  l->ScanTutorIdxAndThumbs(tutorIdxs, weightIdxs, levelJatas, thumbs);
}

void LevelManager::OnScanDone() {
  totalLevelCount = int(levelIdxs.size());
  // Rebuilt before the listener runs, so that a listener asking for LevelCount or a mapping sees
  // the new loop.
  ScanLoopLevelIdxs();
  if (onScanDone) onScanDone();
}

void LevelManager::ScanLoopLevelIdxs() {
  loopLevelIdxs.clear();
  const size_t n = std::min(levelIdxs.size(), weightIdxs.size());
  std::vector<int> group;
  // Weights 5,3,5,0,5 give group 0,2,4 for weight 5, which FakeShuffle turns into 2,0,4. Weight 3
  // then adds entry 1, so the loop is 2,0,4,1 and entry 3 is left out.
  for (int weight : kLoopWeights) {
    group.clear();
    for (size_t i = 0; i < n; ++i) {
      if (weightIdxs[i] == weight) group.push_back(int(i));
    }
    FakeShuffle(group);
    loopLevelIdxs.insert(loopLevelIdxs.end(), group.begin(), group.end());
  }
}

// ---- index mappings ----

int LevelManager::OrderedRunCount() const {
  // A limit of 50 with 30 entries gives 30, and a negative limit gives 0.
  return std::max(0, std::min(G::currMaxLevelIdx, int(levelIdxs.size())));
}

int LevelManager::LevelIdxToListIdx(int levelIdx) const {
  if (levelIdx <= 0) return -1;
  const int ordered = OrderedRunCount();
  if (levelIdx <= ordered) return levelIdx - 1;
  const int loopCount = int(loopLevelIdxs.size());
  if (loopCount == 0) return 0;
  // With an ordered run of 30 and loop entries 4,7,2, level 31 gives (31-30-1)%3 = 0 and plays
  // entry 4. Level 34 gives 3%3 = 0 and plays entry 4 again.
  return loopLevelIdxs[size_t((levelIdx - ordered - 1) % loopCount)];
}

int LevelManager::RealIdxToListIdx(int realIdx) const {
  const auto it = std::find(levelIdxs.begin(), levelIdxs.end(), realIdx);
  return it == levelIdxs.end() ? -1 : int(it - levelIdxs.begin());
}

bool LevelManager::IsListIdxValid(int listIdx) const { return listIdx >= 0 && listIdx < int(levelIdxs.size()); }

int LevelManager::LevelCount() const {
  // Added in 64 bits, because two int-sized counts can exceed an int.
  return int(std::min<int64_t>(std::numeric_limits<int>::max(), int64_t(OrderedRunCount()) + int64_t(loopLevelIdxs.size())));
}

bool LevelManager::IsNeedRestartFromLevel1() const {
  // The last loop level already counts as complete: with 30 ordered and 3 loop levels this turns
  // true at level 33.
  return int64_t(currLevelIdx) >= int64_t(OrderedRunCount()) + int64_t(loopLevelIdxs.size());
}

int LevelManager::GetRealLevelIdx() const { return IsListIdxValid(currListIdx) ? levelIdxs[size_t(currListIdx)] : -1; }

// ---- starting levels ----

bool LevelManager::ReportIfEmpty() {
  if (!levelIdxs.empty()) return false;
  // Only the message is limited to once per scan; the result stays true, so every caller still
  // stops.
  if (!emptyReported_) log::Error(kEmptyCatalogue);
  emptyReported_ = true;
  return true;
}

void LevelManager::StoreLevelIdx(int levelIdx) { MyPrefs::SetInt(prefkeys::CurrLevelIdx, levelIdx); }

bool LevelManager::LoadPictureFile(const std::string& resourceName, Image& out) const {
  std::string error;
  if (!LoadPng(config_.dataDir + "/" + resourceName + ".png", out, &error)) {
    log::DebugF("Level picture {}: {}", resourceName, error);
    return false;
  }
  return true;
}

// Leaves currLevelIdx and the stored number untouched, so a retry keeps the player's progress.
bool LevelManager::GotoListIdx(int listIdx, bool startAsNew) {
  if (ReportIfEmpty()) return false;
  if (!IsListIdxValid(listIdx)) {
    log::ErrorF("{}{}", kNotFound, listIdx);
    return false;
  }
  if (UseDiskLevelData()) {
    LocalLevelLoader* l = EnsureLoader();
    if (!l) return false;
    // For disk levels the position changes before the files are read, and returning true means
    // only that loading was requested.
    currListIdx = listIdx;
    hasGotoLevel = true;
    currTutorIdx = size_t(listIdx) < tutorIdxs.size() ? tutorIdxs[size_t(listIdx)] : -1;
    // The loader reads the files in the background and builds when all are in.
    l->LoadLevelListIdx(listIdx, startAsNew);
    return true;
  }
  const LevelData* table = G::levelData;
  if (!table || size_t(listIdx) >= table->datas.size()) {
    // The table changed since the scan.
    log::ErrorF("{}{}", kNotFound, listIdx);
    return false;
  }
  const LevelDataItem& item = table->datas[size_t(listIdx)];
  LoadingRecorder::Add("LoadMap", LoadingRecordType::begin, LoadingRecorder::kBlue);
  Image picture;
  // A table name is a file name in the level folder, never a path out of it.
  const bool named = IsPlainFileName(item.name);
  if (!named) log::ErrorF("Level table: '{}' is not a file name in the level folder; not read", item.name);
  // The checks run left to right, so a rejected name or an unset loadPicture never leads to a
  // read.
  const bool read = named && loadPicture && loadPicture(std::string(kLevelDataFolder) + "/" + item.name, picture);
  std::shared_ptr<const LevelSource> source;
  if (read && !picture.Empty()) {
    // The entry's record as the scan read it; the picture adds its lumps.
    const LevelJata record = size_t(listIdx) < levelJatas.size() ? levelJatas[size_t(listIdx)] : LevelJata();
    source = LevelSource::FromPictureAndRecord(picture, record, item.name);
  }
  // Recorded before the failure return, so that every begin mark has its end.
  LoadingRecorder::Add("LoadMap", LoadingRecordType::end, LoadingRecorder::kBlue);
  if (!source) {
    log::ErrorF("{}{}", kNoPicture, item.name);
    return false;  // the level shown before stays
  }
  // Changed only once a source exists, so a failed picture keeps the old position, and before
  // buildLevel, so code run by the builder sees the new one.
  currListIdx = listIdx;
  hasGotoLevel = true;
  currTutorIdx = size_t(listIdx) < tutorIdxs.size() ? tutorIdxs[size_t(listIdx)] : -1;
  loadFromOldFormat = false;
  if (buildLevel) buildLevel(source, startAsNew);
  else log::Debug("Level catalogue: no level builder set; level not built");
  return true;
}

bool LevelManager::GotoLevelIdx(int levelIdx, bool startAsNew) {
  if (ReportIfEmpty()) return false;
  const int listIdx = LevelIdxToListIdx(levelIdx);
  if (!IsListIdxValid(listIdx)) {
    log::ErrorF("{}{}", kNotFound, levelIdx);
    return false;
  }
  return StartAsLevelIdx(listIdx, levelIdx, startAsNew);
}

bool LevelManager::GotoRealIdx(int realIdx, bool startAsNew) {
  if (ReportIfEmpty()) return false;
  int listIdx = RealIdxToListIdx(realIdx);
  // The real number itself becomes the level index, not the entry's position: with real indices
  // 3,7, asking for 7 plays list entry 1 as level 7.
  int levelIdx = realIdx;
  if (listIdx < 0) {
    log::ErrorF("{}{}", kNotFound, realIdx);
    listIdx = 0;
    levelIdx = 1;
  }
  return StartAsLevelIdx(listIdx, levelIdx, startAsNew);
}

bool LevelManager::StartAsLevelIdx(int listIdx, int levelIdx, bool startAsNew) {
  const int previous = currLevelIdx;
  currLevelIdx = levelIdx;
  if (!GotoListIdx(listIdx, startAsNew)) {
    currLevelIdx = previous;
    return false;
  }
  // Reached only after a successful start, so a failed one leaves the saved progress as it was.
  StoreLevelIdx(currLevelIdx);
  return true;
}

void LevelManager::GotoSavedLevel() {
  if (ReportIfEmpty()) return;
  int saved = MyPrefs::GetInt(prefkeys::CurrLevelIdx, 1);
  if (saved <= 0) {
    // No level 0 or below: start at level 1 and keep it.
    saved = 1;
    currLevelIdx = 1;
    StoreLevelIdx(1);
  }
  if (config_.onPhone || IsLevelIdxPastOrderedRun(saved)) GotoLevelIdx(saved, true);
  else GotoRealIdx(saved, true);
}

bool LevelManager::IsLevelIdxPastOrderedRun(int saved) const {
  // Off a phone the stored number is a real index, but a win stores the
  // next level index: a number no entry has as its real index that lies in
  // the loop past the ordered run is that level index.
  if (RealIdxToListIdx(saved) >= 0) return false;
  const int64_t ordered = OrderedRunCount();
  // With real indices 1 to 30, all in the ordered run, and 5 loop entries, a saved 31 to 35 is a
  // level index. A saved 36 is not, so GotoSavedLevel passes it to GotoRealIdx, which falls back
  // to level 1.
  return saved > ordered && saved <= ordered + int64_t(loopLevelIdxs.size());
}

void LevelManager::NextLevel() {
  // Stays at the largest int instead of overflowing. It does not return to level 1 by itself: past
  // the loop, LevelIdxToListIdx runs through the loop entries again.
  GotoLevelIdx(currLevelIdx == std::numeric_limits<int>::max() ? currLevelIdx : currLevelIdx + 1, true);
}

// From level 1 this asks for level 0, which maps to no entry, so it is reported and the current
// level stays.
void LevelManager::PrevLevel() { GotoLevelIdx(std::max(0, currLevelIdx - 1), true); }

void LevelManager::NextRealLevel() {
  if (ReportIfEmpty()) return;
  const int n = int(levelIdxs.size());
  // A position outside the lists also goes to entry 0. The empty check above guarantees that entry
  // exists.
  const int i = (currListIdx < 0 || currListIdx + 1 >= n) ? 0 : currListIdx + 1;
  GotoRealIdx(levelIdxs[size_t(i)], true);
}

void LevelManager::PrevRealLevel() {
  if (ReportIfEmpty()) return;
  const int n = int(levelIdxs.size());
  // Both entry 0 and a position too far past the end lead to the last entry.
  const int i = (currListIdx - 1 < 0 || currListIdx - 1 >= n) ? n - 1 : currListIdx - 1;
  GotoRealIdx(levelIdxs[size_t(i)], true);
}

int LevelManager::NextLevelIdxAfterWin() const {
  // Tested before adding one: after level 33 of 33 the result is 1, after level 32 it is 33.
  if (IsNeedRestartFromLevel1()) return 1;
  return currLevelIdx == std::numeric_limits<int>::max() ? currLevelIdx : currLevelIdx + 1;
}

void LevelManager::PreSaveNextLevelIdx() { StoreLevelIdx(NextLevelIdxAfterWin()); }

void LevelManager::PreSaveNextLevelIdx(MyPrefs::Batch& batch) const {
  batch.SetInt(prefkeys::CurrLevelIdx, NextLevelIdxAfterWin());
}

bool LevelManager::SaveLevelJson(const LevelJson& level) {
  LocalLevelLoader* l = loader_.Get();
  // Looks for an existing loader but never creates one, and does not install the build callback on
  // what it finds.
  if (!l && config_.world) l = config_.world->FindComponent<LocalLevelLoader>(true);
  if (!l) {
    log::Error("Level catalogue: no level-file loader to write the level JSON with");
    return false;
  }
  const int real = GetRealLevelIdx();
  if (real < 0) {
    log::ErrorF("{}{}", kNotFound, currListIdx);
    return false;
  }
  return l->SaveLevelJson(level, real);
}

}  // namespace ri
