#pragma once
// The registry: the one static place through which the game's modules reach
// each other. It holds references only; nothing here owns what it points at.
//
// Entries are listed in the order they become valid during a run:
//   1. the data assets of the bundle "InGameData" (start-up, FillFromBundle);
//   2. the theme and the player record (start-up);
//   3. the UI entries (when the UI scene's objects are created);
//   4. the level catalogue (start-up, after the UI scene);
//   5. the level-scene entries, written only by ComposeLevelScene
//      (core/LevelScene.h) when the level scene is built, once per run.
// The outside world (ads, analytics, attribution, review) is one services
// interface, set at start-up; it never is null. So is the tutorial overlay
// (core/Tutorial.h), set by the UI once it has one.
// Components are held as weak references (they read as none once destroyed);
// plain objects and data assets as plain pointers, valid for the whole run.
#include "core/GameServices.h"
#include "core/LevelUiPort.h"
#include "core/Tutorial.h"
#include "platform/scene/Component.h"

namespace ri {

// Modules built elsewhere in the game; the registry only names them.
class Level;
class RescueTeam;
class GoalModule;
class GimmickModule;
class StarModule;
class NavModule;
class PaintModule;
class RehearsalModule;
class CameraFollower;
class VibrationModule;
class CurvePointManager;
class UIManager;
class ShowPiece;
class LevelMaker;
class LevelManager;
class Record;
class Theme;
class Bootstrap;
struct PrefabData;
struct LevelData;
struct SkinData;
struct InGameData;

class G {
 public:
  // Highest level index of the ordered run of built-in levels; later indices loop.
  static constexpr int CURR_MAX_LEVEL_IDX = 161;
  // Scene names.
  static constexpr const char* MainScene = "Main";
  static constexpr const char* UISceneName = "UIScene";
  // The UI canvas, kept across loads (the UI scene and the start-up's minimal one).
  static constexpr const char* UICanvasName = "UICanvas";
  static constexpr const char* GameScene = "Level";
  // Build index of the scene the start-up runs in; only there does it load "Level".
  static constexpr int MainSceneBuildIndex = 1;

  // ---- settings ----
  static inline int currMaxLevelIdx = CURR_MAX_LEVEL_IDX;
  // Desktop: levels come from a folder of level files instead of the built-in table.
  static inline bool useDiskLevelData = false;
  // The HUD's level button toggles the level-select page.
  static inline bool canShowUISelect = false;

  // The one live start-up component (single-instance rule).
  static inline Ref<Bootstrap> instance;

  // ---- 1. data assets of the bundle (owned by the start-up component) ----
  static inline PrefabData* prefab = nullptr;      // entity templates and their editor-set values
  static inline LevelData* levelData = nullptr;    // built-in level table
  static inline SkinData* skinData = nullptr;      // skin pictures, prices, big-prize order

  // ---- 2. created by the start-up sequence (owned by the start-up component) ----
  static inline Theme* theme = nullptr;            // current theme row and its table
  static inline Record* record = nullptr;          // the player record, saved on every change

  // ---- 3. UI scene ----
  static inline Ref<UIManager> ui;                 // set by UIManager when created
  // The UI's side of the level port (core/LevelUiPort.h), set with G.ui;
  // code below the UI reaches the UI through it.
  static inline PortRef<LevelUi> levelUi;
  static inline Ref<ShowPiece> showPiece;          // set by ShowPiece when created

  // ---- 4. created by the start-up sequence (owned by the start-up component) ----
  static inline LevelManager* levelManager = nullptr;  // level catalogue and progression

  // The outside world: ads, analytics, attribution, review (never null;
  // the default does nothing).
  static inline GameServices* services = &GameServices::None();
  // The tutorial overlay: every tutorial moment ends here (never null; the
  // default has no tutorial and shows nothing).
  static inline Tutorial* tutorial = &Tutorial::None();

  // ---- 5. level scene: written by ComposeLevelScene only; an unset entry is
  // a module not built yet ----
  static inline Ref<LevelMaker> levelMaker;        // the level builder
  static inline Ref<Level> level;                  // the level flow
  static inline Ref<RescueTeam> team;
  static inline Ref<GoalModule> goals;
  static inline Ref<GimmickModule> gimmick;        // hazard container
  static inline Ref<StarModule> stars;             // collectibles
  static inline Ref<NavModule> nav;                // team navigation
  static inline Ref<PaintModule> paint;            // finger painting
  static inline Ref<RehearsalModule> rehearsal;    // opening rehearsal
  static inline Ref<CameraFollower> camera;        // the game camera's follower
  static inline Ref<VibrationModule> vibration;    // haptics
  static inline Ref<CurvePointManager> curvePoints;  // curve-point chains
  static inline Ref<TutorialData> tutorials;       // the tutorial moments' tables

  // The flow's side of the level port: the live level flow, or none.
  static LevelCommands* Flow();

  // True when a module reference has been assigned. Works while T is only
  // declared (a live check, reference.Get(), needs T's definition); the
  // module may since have been destroyed.
  template <class T>
  static bool IsAssigned(const Ref<T>& reference) {
    return !(reference == Ref<T>());
  }

  // Sets the data-asset entries from a loaded bundle (null clears them).
  static void FillFromBundle(InGameData* bundle);
  // Clears every entry and restores the settings' defaults (tests).
  static void Reset();
};

}  // namespace ri
