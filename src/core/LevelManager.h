#pragma once
// The level catalogue and the player's position in it.
//
// The catalogue holds parallel lists (real index, tutorial id, loop weight,
// thumbnail, and with disk levels the text record) built from the built-in
// level table (G.levelData) or, with disk level data, from the level folder
// (LocalLevelLoader). Three numbers are kept apart:
//   - level index (currLevelIdx): the player's progress number, 1 upward;
//   - list index (currListIdx): the position in the lists;
//   - real index: the number in the level's own name ("Level" + n).
//
// Progression: the ordered run is the first R = min(G.currMaxLevelIdx,
// entry count) level indices, played as list entries 0..R-1 in table order;
// level indices R+1..R+L then play the L loop entries (every entry of loop
// weight 5, then 4, 3, 2 and 1, each group reordered by FakeShuffle), and
// after level index R+L the player starts again at level 1. The level index
// is stored under "CurrLevelIdx" (MyPrefs, default 1).
//
// Starting an entry decodes its picture once (timed as "LoadMap") and hands
// the level builder (buildLevel) a level source: the island's cells and the
// entry's record (built-in records are read once, by the scan) with the
// picture's lumps; the builder is never called without a picture.
// Indices outside the lists are reported ("Can't Find Level Idx:" and the
// number) and start nothing; an empty catalogue is reported once per scan
// and starts nothing.
//
// A plain object created at start-up (G.levelManager); it must not move while
// a disk scan runs (the loader fills its lists in place). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/records/LevelJata.h"
#include "level/LocalLevelLoader.h"
#include "meta/record/MyPrefs.h"
#include "platform/scene/Component.h"

namespace ri {

class Texture;
class World;
struct Image;
struct LevelSource;
struct LevelJson;

class LevelManager {
 public:
  // The level builder: the chosen level decoded once (cells and record),
  // start as new (resets the retry count).
  using BuildLevel = std::function<void(const std::shared_ptr<const LevelSource>& source, bool startAsNew)>;
  // Reads a built-in level picture by resource name ("LevelData/Level3");
  // false when it cannot.
  using LoadPicture = std::function<bool(const std::string& resourceName, Image& out)>;

  struct Config {
    World* world = nullptr;   // where the level-file loader lives (disk level data)
    std::string dataDir;      // built-in pictures are dataDir/<resource name>.png
    LocalLevelPaths diskPaths;  // for a loader the catalogue has to create itself
    // On a phone the stored number is a level index and disk level data is
    // never used; off a phone the stored number is taken as a real index.
    bool onPhone = true;
    // Headless runs: level files are read blocking, so what is built on
    // which frame does not depend on the disk.
    bool blockingReads = false;
  };

  static constexpr const char* kNotFound = "Can't Find Level Idx:";
  static constexpr const char* kNoPicture = "Can't load level picture LevelData/";
  static constexpr const char* kEmptyCatalogue = "Level catalogue is empty: no level to start";
  // Loop weights, in loop order; entries of any other weight are never looped.
  static constexpr int kLoopWeights[] = {5, 4, 3, 2, 1};

  explicit LevelManager(Config config);
  ~LevelManager();
  LevelManager(const LevelManager&) = delete;
  LevelManager& operator=(const LevelManager&) = delete;

  // Cleared whenever a level is built from a picture; not read.
  static inline bool loadFromOldFormat = false;

  // ---- lists (parallel, one entry per level) ----
  std::vector<int> levelIdxs;    // real index of each entry
  std::vector<int> tutorIdxs;    // tutorial id (-1 none)
  std::vector<int> weightIdxs;   // loop weight
  std::vector<std::shared_ptr<Texture>> thumbs;  // disk levels only; null for built-in levels
  std::vector<LevelJata> levelJatas;             // each entry's text record, read by the scan
  std::vector<int> loopLevelIdxs;  // list indices played after the ordered run, in loop order

  int currListIdx = 0;
  int currLevelIdx = 0;
  int currTutorIdx = -1;
  int totalLevelCount = 0;  // set when the scan is done
  bool hasGotoLevel = false;

  // Set by the shell: the level builder, and (optional) what to do when a
  // scan is done (the level-select page refresh).
  BuildLevel buildLevel;
  std::function<void()> onScanDone;
  // Built-in pictures; the default reads dataDir/<name>.png (point sampled).
  LoadPicture loadPicture;

  bool UseDiskLevelData() const;
  bool OnPhone() const { return config_.onPhone; }
  void SetOnPhone(bool on) { config_.onPhone = on; }
  // The level-file loader (disk level data), null when there is none.
  LocalLevelLoader* GetLocalLevelLoader() const { return loader_.Get(); }

  // ---- scanning ----
  // Rebuilds the lists. Built-in: at once, then OnScanDone. Disk: the folder
  // is listed at once and the text records and thumbnails are read in the
  // background; OnScanDone runs when all are read (at once when none).
  void Scan();
  void OnScanDone();
  void ScanLoopLevelIdxs();

  // Deterministic reorder of n items: rotate by floor(n / 2) (items from n/2
  // to the end, then 0..n/2-1), then the rotated items at even positions
  // followed by those at odd positions. a,b,c,d,e -> c,e,b,d,a.
  template <class T>
  static void FakeShuffle(std::vector<T>& items);

  // ---- index mappings ----
  // Length of the ordered run: min(G.currMaxLevelIdx, entry count).
  int OrderedRunCount() const;
  // Level index to list index: levelIdx - 1 within the ordered run, else the
  // loop entry (0 without loop entries); -1 for levelIdx <= 0. The result may
  // still lie outside an empty catalogue (IsListIdxValid).
  int LevelIdxToListIdx(int levelIdx) const;
  // Position of realIdx in levelIdxs, -1 when absent.
  int RealIdxToListIdx(int realIdx) const;
  bool IsListIdxValid(int listIdx) const;
  // Level indices before play starts again at level 1: the ordered run and
  // the loop entries (saturating).
  int LevelCount() const;
  // True when the loop is complete: currLevelIdx >= ordered run + loop entries.
  bool IsNeedRestartFromLevel1() const;
  static bool HasLevelIdx(int levelIdx) { return levelIdx > 0; }
  // levelIdxs[currListIdx]; -1 when there is no such entry.
  int GetRealLevelIdx() const;
  int GetCurrentLevelIdx() const { return currLevelIdx; }
  int GetCurrentTutorIdx() const { return currTutorIdx; }

  // ---- starting levels ----
  // Starts the level stored under "CurrLevelIdx" as new (a stored value <= 0
  // is taken as 1 and stored so): by level index on a phone, by real index
  // elsewhere, except that a stored number that is no entry's real index but
  // a level index of the loop past the ordered run starts that level index.
  void GotoSavedLevel();
  bool IsLevelIdxPastOrderedRun(int saved) const;
  // Starts a level by level index and stores it; an index with no entry is
  // reported and nothing changes. True when the entry was started.
  bool GotoLevelIdx(int levelIdx, bool startAsNew);
  // Starts a level by real index and stores it; an unknown real index is
  // reported and level 1 (list entry 0) starts instead.
  bool GotoRealIdx(int realIdx, bool startAsNew);
  // Starts list entry listIdx (the retry path). An index outside the lists,
  // or a built-in entry whose picture cannot be loaded, is reported and
  // starts nothing (the level shown before stays).
  bool GotoListIdx(int listIdx, bool startAsNew);
  void RestartLevel(bool startAsNew) { GotoListIdx(currListIdx, startAsNew); }
  // Level index + 1 / - 1 (not below 0), as new.
  void NextLevel();
  void PrevLevel();
  // Next / previous list entry, wrapping at both ends, by real index, as new.
  void NextRealLevel();
  void PrevRealLevel();
  // Stores the level index a win leads to without starting anything:
  // currLevelIdx + 1, or 1 when the loop is complete (what NextLevel after a
  // win starts). The batch form only adds it to a transaction of the caller's.
  void PreSaveNextLevelIdx();
  void PreSaveNextLevelIdx(MyPrefs::Batch& batch) const;
  int NextLevelIdxAfterWin() const;

  // Writes the level as "Level<real index>.json" through the level-file
  // loader, named by GetRealLevelIdx() so no other level's file is replaced.
  // False (reported) without a loader or a current entry.
  bool SaveLevelJson(const LevelJson& level);

 private:
  void ScanBuiltIn();
  void ScanDisk();
  LocalLevelLoader* EnsureLoader();
  bool ReportIfEmpty();
  void StoreLevelIdx(int levelIdx);
  // Starts list entry listIdx as level index levelIdx: currLevelIdx is set
  // before the start (the builder and the level flow read it), put back when
  // the start fails and stored when it succeeds.
  bool StartAsLevelIdx(int listIdx, int levelIdx, bool startAsNew);
  bool LoadPictureFile(const std::string& resourceName, Image& out) const;

  Config config_;
  Ref<LocalLevelLoader> loader_;
  bool emptyReported_ = false;
};

template <class T>
void LevelManager::FakeShuffle(std::vector<T>& items) {
  const size_t n = items.size();
  if (n < 2) return;
  const size_t h = n / 2;
  std::vector<T> rotated;
  rotated.reserve(n);
  for (size_t i = h; i < n; ++i) rotated.push_back(items[i]);
  for (size_t i = 0; i < h; ++i) rotated.push_back(items[i]);
  size_t k = 0;
  for (size_t i = 0; i < n; i += 2) items[k++] = rotated[i];
  for (size_t i = 1; i < n; i += 2) items[k++] = rotated[i];
}

}  // namespace ri
