#pragma once
// The start-up component (`G`'s component): lives in the scene "Main",
// survives scene loads, asks for 60 frames per second and runs the start-up
// sequence on its first frame:
//
//   1. loading phases "InGameData" 0.25, "LoadUIScene" 0.25, "LoadGame" 0.4,
//      "Final" 0.1 (the level flow completes "Final" when the first level
//      shows);
//   2. the load-timing recorder starts; begin "InGameData";
//   3. the bundle "InGameData" loads in the background, its progress going
//      to phase "InGameData"; G's data entries are set; the theme is made;
//   4. end "InGameData"; the player record is made and started;
//   5. begin "LoadUIScene": unless the UI scene is loaded or G.ui is set,
//      "UIScene" loads additively, progress to phase "LoadUIScene";
//   6. end "LoadUIScene"; the level catalogue is made and scanned;
//   7. begin "LoadGame": when the active scene is "Main" (build index 1),
//      "Level" loads (single), progress to phase "LoadGame";
//   8. end "LoadGame";
//   9. wait until the loading bar reaches its target (or there is no
//      loading screen to wait for);
//  10. the money display refreshes and the saved level starts.
//
// A bundle that cannot be loaded stops the sequence after step 3: the error
// is logged once ("Can't load InGameData: ..."), Failed() turns true and the
// failure hook runs (by default a fixed error screen is shown).
//
// The modules made in steps 3, 4, 6 and 10 belong to other parts of the
// game; the shell passes them in as hooks. The start-up component owns what
// they return (and the bundle) for the whole run; G holds plain pointers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/G.h"
#include "core/InGameData.h"
#include "platform/scene/Component.h"

namespace ri {

class Theme;
class Record;
class LevelManager;

struct StartupHooks {
  // Step 3: a theme whose data is the bundle's theme table and whose current
  // row is the table's first.
  std::function<std::shared_ptr<Theme>(const ThemeData&)> createTheme;
  // Step 4: the player record, then its start (loads the stored values).
  std::function<std::shared_ptr<Record>()> createRecord;
  std::function<void(Record&)> startRecord;
  // Step 6: the level catalogue, then its scan.
  std::function<std::shared_ptr<LevelManager>()> createLevelManager;
  std::function<void(LevelManager&)> scanLevels;
  // Step 10.
  std::function<void()> refreshMoney;
  std::function<void(LevelManager&)> gotoSavedLevel;
  // The bundle could not be loaded (reason as logged). Unset: a fixed error
  // screen is built (BuildDataErrorScreen).
  std::function<void(const std::string& reason)> onBundleFailed;
};

struct BootConfig {
  std::string dataDir;         // the data folder holding InGameData/ and LevelData/
  bool blockingReads = false;  // headless: each file read completes before the next frame
  StartupHooks hooks;
};

class Bootstrap : public Component {
 public:
  explicit Bootstrap(BootConfig config) : config_(std::move(config)) {}
  std::string_view TypeName() const override { return "Bootstrap"; }

  static constexpr int kTargetFrameRate = 60;

  // Loading phases and their weights, in order.
  static constexpr const char* kPhaseInGameData = "InGameData";
  static constexpr const char* kPhaseLoadUIScene = "LoadUIScene";
  static constexpr const char* kPhaseLoadGame = "LoadGame";
  static constexpr const char* kPhaseFinal = "Final";

  // The start-up reached step 10.
  bool Finished() const { return finished_; }
  // The bundle could not be loaded; the start-up stopped.
  bool Failed() const { return failed_; }
  const std::string& FailureReason() const { return failureReason_; }
  // The loaded bundle (null before step 3 or after a failure).
  InGameData* Bundle() const { return bundle_.get(); }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  Task Startup();
  Task LoadScene(const char* scene, bool additive, const char* phase);
  bool IsInstance() const;

  BootConfig config_;
  std::unique_ptr<InGameData> bundle_;
  std::vector<std::shared_ptr<void>> owned_;  // theme, record, catalogue
  bool finished_ = false;
  bool failed_ = false;
  std::string failureReason_;
};

// The fixed screen shown when the game's data cannot be loaded: its own
// canvas above everything, a dark background and one line of text.
inline constexpr const char* kDataErrorText = "The game data is missing or damaged.\nPlease reinstall the game.";
void BuildDataErrorScreen(World& w);

// Registers the game's scenes with their minimal builders:
//   "Main"    (build index 1): the object "G" with the start-up component,
//             and the loading screen (its own root, kept across loads), so
//             the bar is there from the first frame and shows the bundle load;
//   "UIScene" (build index 2): the UI canvas "UICanvas" (kept across loads)
//             with the fader;
//   "Level"   (build index 3): empty until the level scene is built.
// Registering a scene again replaces its builder, so the shell can put its
// full UI or level scene in their place (calling BuildLoadingScreen and
// BuildSceneFader from its own UI builder).
void RegisterStartupScenes(World& w, const BootConfig& config);
// The UI canvas of the minimal UI scene.
inline constexpr const char* kUICanvasName = G::UICanvasName;
void BuildMinimalUIScene(World& w);

}  // namespace ri
