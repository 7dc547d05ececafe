#pragma once
// Levels from a folder of level files (desktop builds with disk level data):
// finds the levels, reads every level's text record and thumbnail in the
// background for the catalogue and the level-select page, loads a chosen
// level's files and hands them to the level builder, and writes the current
// level out as a JSON level.
//
// Only names of the forms in LevelFileNames.h are read or written, and only
// inside the configured folders; files are read by plain path. Reads run on
// worker threads and are polled by timed sequences on the main thread.
//
// Lives on its own object "LocalLevelLoader", created by the catalogue and
// kept across scene loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/records/LevelJata.h"
#include "level/records/LevelJson.h"
#include "platform/data/Image.h"
#include "platform/scene/Component.h"

namespace ri {

class Texture;

struct LocalLevelPaths {
  std::string levelDir;  // Level<n>.png / .txt / .json
  std::string thumbDir;  // Thumb<n>.png
  std::string saveDir;   // where SaveLevelJson writes Level<n>.json
  // Everything in one folder.
  static LocalLevelPaths InOneFolder(const std::string& dir) { return {dir, dir, dir}; }
};

class LocalLevelLoader : public Component {
 public:
  explicit LocalLevelLoader(LocalLevelPaths paths = {}) : paths_(std::move(paths)) {}
  std::string_view TypeName() const override { return "LocalLevelLoader"; }

  // Background reads running at the same time (each read is a worker thread).
  static constexpr int kMaxReadsInFlight = 16;

  // A root object "LocalLevelLoader", kept across scene loads, with a loader.
  static LocalLevelLoader* Create(World& w, LocalLevelPaths paths);

  const LocalLevelPaths& Paths() const { return paths_; }
  void SetPaths(LocalLevelPaths paths) { paths_ = std::move(paths); }
  // Headless runs: each read is waited for as it starts, so it is taken on
  // the next poll whatever the disk does (frame counts repeat exactly).
  void SetBlockingReads(bool on) { blockingReads_ = on; }

  // ---- the catalogue's side ----
  // Level numbers of the "Level<n>.png" files in the level folder, ascending.
  void Scan();
  // Starts the background reads that fill the catalogue's parallel lists (each
  // already holding one entry per found level): for level i its text record's
  // tutorID, weight and the record itself, and its thumbnail (none when
  // missing). A missing text record leaves the default record (tutorID -1,
  // weight 0); a malformed one is reported "Wrong Format : Level<n>". When
  // every read is done, onScanDone runs, at once when there is nothing to
  // read. A new call stops the reads of the previous one. The lists must
  // outlive the reads (the catalogue lives for the whole run); entries
  // beyond a list's size are skipped.
  void ScanTutorIdxAndThumbs(std::vector<int>& tutorIdxs, std::vector<int>& weightIdxs,
                             std::vector<LevelJata>& jatas, std::vector<std::shared_ptr<Texture>>& thumbs);
  std::function<void()> onScanDone;

  // ---- loading one level ----
  // Loads levelIdxList[listIdx]; an index outside the list is reported
  // ("Can't Find Level Idx:") and loads nothing.
  void LoadLevelListIdx(int listIdx, bool startAsNew);
  // Reads "Level<n>.txt" (empty when missing), "Level<n>.json" (empty when
  // missing) and "Level<n>.png" (point sampling), one after the other, then
  // hands them to onLevelLoaded. A new load stops the one still running. A
  // picture that cannot be read or decoded is reported and onLevelLoaded is
  // not called: the level shown before stays.
  void LoadLevel(int levelIdx, bool startAsNew);
  // The level builder (txt, jsonStr, decoded picture, startAsNew).
  std::function<void(const std::string& txt, const std::string& json, const Image& picture, bool startAsNew)>
      onLevelLoaded;
  bool IsLoading() const;

  // ---- writing ----
  // Writes the level as indented JSON to "Level<realLevelIdx>.json" in the
  // save folder, replacing any file of that name (atomically). realLevelIdx
  // is the number of the level's own files: with disk levels the catalogue's
  // real index of the current level, never its level index, so another
  // level's file is not overwritten. False (reported) on a negative index or
  // a failed write.
  bool SaveLevelJson(const LevelJson& level, int realLevelIdx);

  // ---- state ----
  std::vector<int> levelIdxList;           // level numbers found, ascending
  std::vector<bool> scanTutorIdxDoneArr;   // per found level: text record read finished
  std::vector<bool> scanThumbsDoneArr;     // per found level: thumbnail read finished
  std::string currLevelName;               // "Level<n>" of the level being loaded
  std::string txt;                         // its text record
  std::string jsonStr;                     // its JSON level
  Image picture;                           // its picture (empty until read)

 private:
  struct ReadSlot;
  Task ReadFile(std::string path, std::string* text, std::vector<uint8_t>* bytes, std::string* error);
  Task ScanTextRecord(size_t i, int n, std::vector<int>* tutorIdxs, std::vector<int>* weightIdxs,
                      std::vector<LevelJata>* jatas);
  Task ScanThumb(size_t i, int n, std::vector<std::shared_ptr<Texture>>* thumbs);
  Task LoadSequence(std::string name, bool startAsNew);
  void CheckScanDone();

  LocalLevelPaths paths_;
  bool blockingReads_ = false;
  int readsInFlight_ = 0;
  std::vector<SeqHandle> scanSeqs_;
  bool scanDoneReported_ = true;
  SeqHandle loadSeq_;
};

}  // namespace ri
