#pragma once
// The data bundle "InGameData": a root file data/InGameData/InGameData.json
// whose four references name the bundle's tables (files in the same folder):
//
//   {"_prefabData": "PrefabData.json", "_levelData": "LevelData.json",
//    "_themeData": "ThemeData.json", "_skinData": "SkinData.json"}
//
// The level table's text records live in data/LevelData/, next to the level
// pictures. The bundle is read once at start-up, in the background.
//
// Failures: a missing or unreadable root file, a root that is not a JSON
// object, a missing reference or an unreadable referenced table leaves the
// game without its data; the load fails and writes one error log beginning
// "Can't load InGameData: ". A table that is present but malformed is
// reported ("Wrong Format : <file>") and keeps its defaults; a level text
// file that cannot be read is reported and its item has no text asset.
#include <memory>
#include <string>
#include <vector>

#include "core/PrefabData.h"
#include "meta/record/SkinData.h"
#include "level/records/LevelData.h"
#include "level/ThemeData.h"
#include "platform/data/Files.h"

namespace ri {

struct InGameData {
  PrefabData prefabData;  // _prefabData
  LevelData levelData;    // _levelData
  ThemeData themeData;    // _themeData
  SkinData skinData;      // _skinData
};

inline constexpr const char* kInGameDataFolder = "InGameData";
inline constexpr const char* kInGameDataRoot = "InGameData.json";
// Folder of the built-in level pictures and text records, under the data folder.
inline constexpr const char* kLevelDataFolder = "LevelData";
inline constexpr const char* kInGameDataFailure = "Can't load InGameData: ";

// Reads the bundle under a data folder, polled once per frame.
class InGameDataLoad {
 public:
  InGameDataLoad() = default;
  InGameDataLoad(const InGameDataLoad&) = delete;
  InGameDataLoad& operator=(const InGameDataLoad&) = delete;

  // Starts reading data/InGameData/ and data/LevelData/ under dataDir.
  // `blocking` waits for each file as it is started (headless runs: the
  // whole load then finishes in the first Poll, whatever the disk does).
  void Start(std::string dataDir, bool blocking = false);
  // Takes the finished reads and starts the next ones.
  void Poll();

  bool Started() const { return stage_ != Stage::idle; }
  bool Done() const { return stage_ == Stage::done || stage_ == Stage::failed; }
  bool Ok() const { return stage_ == Stage::done; }
  // 0 to 1; 1 once done (also when failed).
  float Progress() const;
  // The failure reason (empty unless failed).
  const std::string& Error() const { return error_; }
  // The loaded bundle, once Ok (moved out; null afterwards or otherwise).
  std::unique_ptr<InGameData> Take();

  // The whole load at once.
  static std::unique_ptr<InGameData> LoadNow(const std::string& dataDir, std::string* error = nullptr);

 private:
  enum class Stage { idle, root, tables, texts, done, failed };
  struct TextRead {
    size_t item = 0;
    bool isTxt = true;
    std::string file;
    AsyncFileRead read;
    bool started = false;
    bool finished = false;
  };
  bool Step();  // advances one stage when its reads are done
  void Fail(std::string reason);
  void StartRead(AsyncFileRead& r, const std::string& path);
  void StartPendingTexts();
  bool FinishRoot();
  bool FinishTables();
  void QueueTexts();
  size_t TextsDone() const;

  std::string dataDir_;
  bool blocking_ = false;
  Stage stage_ = Stage::idle;
  std::string error_;
  AsyncFileRead rootRead_;
  std::string tableFiles_[4];
  AsyncFileRead tableReads_[4];
  std::vector<TextRead> texts_;
  size_t textsFinished_ = 0;
  std::unique_ptr<InGameData> data_;
};

}  // namespace ri
