/*
 * Reads numbered level files in coroutine sequences that share ReadFile, which caps how many reads
 * run at once. Scan has to fill levelIdxList first, because the catalogue scan and loading by list
 * index both look levels up in it. The catalogue scan runs two sequences per level, each with its
 * own result entry and done flag, and reports once when the flags are all set. Loading one level
 * is a single sequence that reads three files in order and then calls onLevelLoaded. Saving runs
 * directly, without a sequence.
 */
#include "level/LocalLevelLoader.h"

#include "level/records/LevelLimits.h"

#include <algorithm>

#include "level/records/LevelFileNames.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/Image.h"
#include "platform/data/JsonRead.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {

// Holds one of the loader's read slots for as long as it lives (also when
// the sequence holding it is stopped).
struct LocalLevelLoader::ReadSlot {
  int* count;
  explicit ReadSlot(int* c) : count(c) { ++*count; }
  ~ReadSlot() { --*count; }
  // A copy would lower the count a second time for one increment, letting more reads start than
  // the cap allows.
  ReadSlot(const ReadSlot&) = delete;
  ReadSlot& operator=(const ReadSlot&) = delete;
};

LocalLevelLoader* LocalLevelLoader::Create(World& w, LocalLevelPaths paths) {
  GameObject* o = w.CreateObject("LocalLevelLoader");
  w.KeepAcrossLoads(o);
  return o->AddComponent<LocalLevelLoader>(std::move(paths));
}

void LocalLevelLoader::Scan() {
  levelIdxList.clear();
  // The pattern also matches names such as LevelOld.png, so a file counts only once a number has
  // been parsed from its name.
  for (const std::string& name : ListFiles(paths_.levelDir, "Level*.png")) {
    int n = 0;
    if (ParseNumberedName(name, kLevelFilePrefix, ".png", n)) levelIdxList.push_back(n);
    else log::DebugF("Level folder: '{}' is not a level picture name; ignored", name);
  }
  std::sort(levelIdxList.begin(), levelIdxList.end());
}

Task LocalLevelLoader::ReadFile(std::string path, std::string* text, std::vector<uint8_t>* bytes,
                                std::string* error) {
  // Nothing may suspend between this check and taking the slot, or another sequence could claim
  // the last one. With 15 reads in flight this one makes 16, and the next waits.
  if (readsInFlight_ >= kMaxReadsInFlight) co_await WaitUntil{[this] { return readsInFlight_ < kMaxReadsInFlight; }};
  ReadSlot slot(&readsInFlight_);
  // Level records are refused unread past their cap; pictures are bounded
  // by the reader's own limit.
  const uint64_t maxBytes = text ? kMaxLevelRecordBytes : kMaxReadFileBytes;
  AsyncFileRead read;
  if (blockingReads_) read.ReadNow(std::move(path), maxBytes);
  else read.Start(std::move(path), maxBytes);
  // The lambda can refer to read because it lives in this coroutine's frame until the wait ends.
  if (!read.Done()) co_await WaitUntil{[&read] { return read.Done(); }};
  if (read.Ok()) {
    // On failure text and bytes keep what they held, so callers judge by error, which is empty
    // only after success.
    if (text) *text = read.Text();
    if (bytes) *bytes = read.Bytes();
    error->clear();
  } else {
    *error = read.Error().empty() ? "read failed" : read.Error();
  }
}

void LocalLevelLoader::ScanTutorIdxAndThumbs(std::vector<int>& tutorIdxs, std::vector<int>& weightIdxs,
                                             std::vector<LevelJata>& jatas,
                                             std::vector<std::shared_ptr<Texture>>& thumbs) {
  // Sequences of the previous scan write through the old list pointers and index the done arrays
  // unchecked, so they must stop before those arrays are resized.
  for (SeqHandle& h : scanSeqs_) StopSequence(h);
  scanSeqs_.clear();
  const size_t n = levelIdxList.size();
  // Flags for the whole scan are laid out before the first sequence starts, so one that finishes
  // early still finds the others false and cannot report too soon.
  scanTutorIdxDoneArr.assign(n, false);
  scanThumbsDoneArr.assign(n, false);
  scanDoneReported_ = false;
  for (size_t i = 0; i < n; ++i) {
    scanSeqs_.push_back(StartSequence(ScanTextRecord(i, levelIdxList[i], &tutorIdxs, &weightIdxs, &jatas)));
    scanSeqs_.push_back(StartSequence(ScanThumb(i, levelIdxList[i], &thumbs)));
  }
  // With no levels no sequence will ever make this call; both flag arrays are empty, so it reports
  // right here.
  CheckScanDone();
}

// A failed read, an empty text or one over the limit leaves the default record. The done flag is
// set in every case, since a single flag left false would hold back onScanDone for good.
Task LocalLevelLoader::ScanTextRecord(size_t i, int n, std::vector<int>* tutorIdxs, std::vector<int>* weightIdxs,
                                      std::vector<LevelJata>* jatas) {
  std::string text, error;
  co_await ReadFile(JoinPath(paths_.levelDir, LevelFileName(n, ".txt")), &text, nullptr, &error);
  LevelJata jata;
  if (error.empty() && !text.empty() && LevelRecordTextFits(text, LevelFileName(n, "")))
    ReadJsonText(text, jata, LevelFileName(n, ""));
  if (i < tutorIdxs->size()) (*tutorIdxs)[i] = jata.tutorID;
  if (i < weightIdxs->size()) (*weightIdxs)[i] = jata.weight;
  if (i < jatas->size()) (*jatas)[i] = std::move(jata);
  scanTutorIdxDoneArr[i] = true;
  CheckScanDone();
}

Task LocalLevelLoader::ScanThumb(size_t i, int n, std::vector<std::shared_ptr<Texture>>* thumbs) {
  const std::string name = ThumbFileName(n);
  std::vector<uint8_t> bytes;
  std::string error;
  co_await ReadFile(JoinPath(paths_.thumbDir, name), nullptr, &bytes, &error);
  std::shared_ptr<Texture> thumb;
  // A file that can't be read is passed over silently, while bytes that don't decode are logged.
  // Both leave thumb null, and that null replaces the list entry.
  if (error.empty()) {
    Image img;
    if (DecodePng(bytes, img, &error)) thumb = std::make_shared<Texture>(img);
    else log::ErrorF("Can't read the thumbnail {}: {}", name, error);
  }
  if (i < thumbs->size()) (*thumbs)[i] = std::move(thumb);
  scanThumbsDoneArr[i] = true;
  CheckScanDone();
}

void LocalLevelLoader::CheckScanDone() {
  if (scanDoneReported_) return;
  for (bool b : scanTutorIdxDoneArr)
    if (!b) return;
  for (bool b : scanThumbsDoneArr)
    if (!b) return;
  // Set before the callback, so a check reached from inside it returns at once instead of
  // reporting again.
  scanDoneReported_ = true;
  if (onScanDone) onScanDone();
}

void LocalLevelLoader::LoadLevelListIdx(int listIdx, bool startAsNew) {
  if (listIdx < 0 || size_t(listIdx) >= levelIdxList.size()) {
    log::ErrorF("Can't Find Level Idx:{}", listIdx);
    return;
  }
  // listIdx is a position, not a level number: with levelIdxList {1, 2, 5}, 2 loads Level5 and 3
  // is refused above.
  LoadLevel(levelIdxList[size_t(listIdx)], startAsNew);
}

bool LocalLevelLoader::IsLoading() const { return GetWorld().Sequences().IsRunning(loadSeq_); }

void LocalLevelLoader::LoadLevel(int levelIdx, bool startAsNew) {
  // The running load writes into txt, jsonStr and picture, so it must stop before they are
  // cleared.
  StopSequence(loadSeq_);
  currLevelName = LevelFileName(levelIdx, "");
  txt.clear();
  jsonStr.clear();
  picture = Image();
  if (currLevelName.empty()) {
    log::ErrorF("Can't Find Level Idx:{}", levelIdx);
    return;
  }
  loadSeq_ = StartSequence(LoadSequence(currLevelName, startAsNew));
}

// The name is taken by value so that the coroutine frame owns it across the waits.
Task LocalLevelLoader::LoadSequence(std::string name, bool startAsNew) {
  const std::string base = JoinPath(paths_.levelDir, name);
  std::string error;
  co_await ReadFile(base + ".txt", &txt, nullptr, &error);
  // A record file there but empty is said; a missing one is the usual case.
  if (error.empty() && txt.empty()) log::ErrorF("{}: its text record {}.txt is empty; the default record is used", name, name);
  // The error from this read is overwritten by the picture's, so a missing JSON file does not stop
  // the load.
  co_await ReadFile(base + ".json", &jsonStr, nullptr, &error);
  std::vector<uint8_t> bytes;
  co_await ReadFile(base + ".png", nullptr, &bytes, &error);
  // LoadLevel emptied picture beforehand and a failed decode empties it again, so the one test
  // below covers both failures.
  if (error.empty() && !DecodePng(bytes, picture, &error)) picture = Image();
  if (picture.Empty()) {
    log::ErrorF("Can't load the level picture {}.png: {}", name, error.empty() ? "empty picture" : error);
    co_return;
  }
  if (onLevelLoaded) onLevelLoaded(txt, jsonStr, picture, startAsNew);
}

bool LocalLevelLoader::SaveLevelJson(const LevelJson& level, int realLevelIdx) {
  const std::string name = LevelFileName(realLevelIdx, ".json");
  if (name.empty()) {
    log::ErrorF("Can't save the JSON level: no level number {}", realLevelIdx);
    return false;
  }
  const std::string path = JoinPath(paths_.saveDir, name);
  std::string error;
  if (!WriteFileAtomic(path, WriteJsonIndented(level.Write()), &error)) {
    log::ErrorF("Can't save the JSON level {}: {}", path, error);
    return false;
  }
  log::DebugF("Saved the JSON level {}", path);
  return true;
}

}  // namespace ri
