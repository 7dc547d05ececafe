/*
 * Loads the data bundle in stages: the root file names four tables, and the level table names the
 * text files to read after them. Start begins the root read, and Poll advances the stages as reads
 * finish, filling one InGameData that Take hands over at the end. An unreadable root or table ends
 * the load through Fail, while an unreadable level text costs just that item its text. With
 * blocking reads the same stages run through without waiting for later frames.
 */
#include "core/InGameData.h"

#include <algorithm>

#include "actors/ActorTemplates.h"
#include "hazards/HazardFamilies.h"
#include "platform/core/Log.h"

namespace ri {

namespace {

// The root's four references, in the order of the bundle's fields.
constexpr const char* kRefKeys[4] = {"_prefabData", "_levelData", "_themeData", "_skinData"};

// Level text files read at the same time (each read is a worker thread).
constexpr size_t kMaxTextReadsInFlight = 16;

// Share of the progress bar taken by each stage (root, tables, level texts).
constexpr float kRootShare = 0.1f;
// The level texts take the remaining 0.7 of the bar.
constexpr float kTablesShare = 0.2f;

// Cuts at the last dot: "a.b.txt" gives "a.b", and a name without a dot is returned whole.
std::string StemOf(const std::string& file) {
  const size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

// Can be called again: reads left from an earlier load are cancelled or replaced and its counters,
// error and data are reset before the new root read starts.
void InGameDataLoad::Start(std::string dataDir, bool blocking) {
  for (auto& t : texts_) t.read.Cancel();
  texts_.clear();
  textsFinished_ = 0;
  error_.clear();
  for (auto& r : tableReads_) r = AsyncFileRead();
  dataDir_ = std::move(dataDir);
  blocking_ = blocking;
  data_ = std::make_unique<InGameData>();
  stage_ = Stage::root;
  StartRead(rootRead_, JoinPath(JoinPath(dataDir_, kInGameDataFolder), kInGameDataRoot));
  // Blocking reads are already done at this point, so this call can carry the load through to its
  // end.
  Poll();
}

void InGameDataLoad::StartRead(AsyncFileRead& r, const std::string& path) {
  if (blocking_) r.ReadNow(path);
  else r.Start(path);
}

// Repeats while a step makes progress, so one call can pass through several stages when their
// reads are ready.
void InGameDataLoad::Poll() {
  while (!Done() && Step()) {
  }
}

float InGameDataLoad::Progress() const {
  switch (stage_) {
    case Stage::idle: return 0;
    case Stage::root: return 0;
    case Stage::tables: {
      int n = 0;
      for (const auto& r : tableReads_) n += r.Done() ? 1 : 0;
      return kRootShare + kTablesShare * float(n) / 4.0f;
    }
    case Stage::texts: {
      const float f = texts_.empty() ? 1.0f : float(textsFinished_) / float(texts_.size());
      return kRootShare + kTablesShare + (1.0f - kRootShare - kTablesShare) * f;
    }
    case Stage::done:
    case Stage::failed: return 1;
  }
  return 1;
}

// Ownership goes to the caller. Ok stays true afterwards, so a second call returns null through
// the moved-from pointer.
std::unique_ptr<InGameData> InGameDataLoad::Take() {
  if (!Ok()) return nullptr;
  return std::move(data_);
}

// Drops the partly filled bundle so that no caller can take it. Error keeps the bare reason, and
// the log line adds the prefix.
void InGameDataLoad::Fail(std::string reason) {
  error_ = std::move(reason);
  stage_ = Stage::failed;
  data_.reset();
  for (auto& t : texts_) t.read.Cancel();
  log::Error(kInGameDataFailure + error_);
}

// True means something moved on and another step may follow at once; false means reads are pending
// or the load has ended. Poll relies on this to stop.
bool InGameDataLoad::Step() {
  switch (stage_) {
    case Stage::root:
      if (!rootRead_.Done()) return false;
      return FinishRoot();
    case Stage::tables:
      for (const auto& r : tableReads_)
        if (!r.Done()) return false;
      return FinishTables();
    case Stage::texts: {
      bool progressed = false;
      for (TextRead& t : texts_) {
        if (!t.started || t.finished || !t.read.Done()) continue;
        t.finished = true;
        ++textsFinished_;
        progressed = true;
        // Reads refer to their item by index, so the level table must not be reordered or resized
        // while texts are loading.
        LevelDataItem& item = data_->levelData.datas[t.item];
        if (!t.read.Ok()) {
          // The read already counts as finished, so the load still completes and the item is left
          // without this text.
          log::ErrorF("LevelData: can't read the level file '{}' of {}: {}", t.file, item.name, t.read.Error());
          continue;
        }
        TextAsset asset{StemOf(t.file), t.read.Text()};
        (t.isTxt ? item.txt : item.json) = std::move(asset);
        // The text now lives in the item, so the finished read is replaced to release what it
        // held.
        t.read = AsyncFileRead();
      }
      StartPendingTexts();
      if (textsFinished_ == texts_.size()) {
        stage_ = Stage::done;
        return true;
      }
      return progressed;
    }
    default: return false;
  }
}

bool InGameDataLoad::FinishRoot() {
  const std::string rootPath = rootRead_.Path();
  if (!rootRead_.Ok()) {
    Fail(fmt::format("can't read {}: {}", rootPath, rootRead_.Error()));
    return false;
  }
  Json root;
  std::string why;
  if (!ParseJson(rootRead_.Text(), root, &why)) {
    Fail(fmt::format("{} is not valid JSON: {}", rootPath, why));
    return false;
  }
  if (!root.is_object()) {
    Fail(fmt::format("{} is not a JSON object", rootPath));
    return false;
  }
  for (int i = 0; i < 4; ++i) {
    const auto it = root.find(kRefKeys[i]);
    // The name is joined to the bundle's folder, so it has to be a plain file name.
    if (it == root.end() || !it->is_string() || !IsPlainFileName(it->get<std::string>())) {
      Fail(fmt::format("{} has no reference {} (a file name in its folder)", rootPath, kRefKeys[i]));
      return false;
    }
    tableFiles_[i] = it->get<std::string>();
  }
  rootRead_ = AsyncFileRead();
  stage_ = Stage::tables;
  const std::string folder = JoinPath(dataDir_, kInGameDataFolder);
  // Reads start only after all four references have passed, so a bad root never leaves table reads
  // running.
  for (int i = 0; i < 4; ++i) StartRead(tableReads_[i], JoinPath(folder, tableFiles_[i]));
  return true;
}

// All four reads are checked before any table is parsed, so a missing file fails the load with
// nothing registered from it.
bool InGameDataLoad::FinishTables() {
  for (int i = 0; i < 4; ++i) {
    if (!tableReads_[i].Ok()) {
      Fail(fmt::format("can't read {} ({}): {}", tableReads_[i].Path(), kRefKeys[i], tableReads_[i].Error()));
      return false;
    }
  }
  for (int i = 0; i < 4; ++i) {
    const std::string text = tableReads_[i].Text();
    const std::string& file = tableFiles_[i];
    switch (i) {
      case 0:
        ReadJsonText(text, data_->prefabData, file);
        // The templates go into the same prefab table, once its file has been read.
        RegisterActorTemplates(data_->prefabData);
        RegisterHazardFamilyTemplates(data_->prefabData);
        break;
      case 1: ReadJsonText(text, data_->levelData, file); break;
      case 2: ReadJsonText(text, data_->themeData, file); break;
      case 3: ReadJsonText(text, data_->skinData, file); break;
    }
    tableReads_[i] = AsyncFileRead();
  }
  QueueTexts();
  stage_ = Stage::texts;
  StartPendingTexts();
  return true;
}

// Needs the level table to be filled. An item with both files gives two entries, the txt one
// first, and an empty name means there is no such file.
void InGameDataLoad::QueueTexts() {
  texts_.clear();
  textsFinished_ = 0;
  auto& items = data_->levelData.datas;
  for (size_t i = 0; i < items.size(); ++i) {
    for (bool isTxt : {true, false}) {
      const std::string& file = isTxt ? items[i].txtFile : items[i].jsonFile;
      if (file.empty()) continue;
      if (!IsPlainFileName(file)) {
        log::ErrorF("LevelData: '{}' of {} is not a file name in the level folder; ignored", file, items[i].name);
        continue;
      }
      TextRead t;
      t.item = i;
      t.isTxt = isTxt;
      t.file = file;
      texts_.push_back(std::move(t));
    }
  }
}

// Tops the running reads up to the limit. With 40 texts the first call starts 16; once 5 of those
// have finished, the next call starts 5 more.
void InGameDataLoad::StartPendingTexts() {
  size_t inFlight = 0;
  for (const TextRead& t : texts_) inFlight += (t.started && !t.finished) ? 1 : 0;
  const std::string folder = JoinPath(dataDir_, kLevelDataFolder);
  for (TextRead& t : texts_) {
    if (inFlight >= kMaxTextReadsInFlight) break;
    if (t.started) continue;
    t.started = true;
    ++inFlight;
    StartRead(t.read, JoinPath(folder, t.file));
  }
}

// Blocks until the load has ended. The result is null on failure; on success the error, when asked
// for, is set to an empty string.
std::unique_ptr<InGameData> InGameDataLoad::LoadNow(const std::string& dataDir, std::string* error) {
  InGameDataLoad load;
  load.Start(dataDir, true);
  while (!load.Done()) load.Poll();
  if (error) *error = load.Error();
  return load.Take();
}

}  // namespace ri
