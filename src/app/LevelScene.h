#pragma once
// The level scene as one composition. The scene "Level" is built once per
// run: the weather, the terrain with its camera (and the camera's follower),
// light, navigation surface and painting module, the level builder with the
// hazard container, the level flow with its opening rehearsal, the ocean,
// the goals, collectibles, curve points, the team navigation and the rescue
// team. ComposeLevelScene then registers the level's
// modules in G; it is the only writer of G's level-scene entries. Every
// level start and retry rebuilds only the level's content in place
// (LevelMaker::Build).
#include <string>
#include <string_view>

#include "level/LevelSource.h"
#include "platform/data/Image.h"
#include "platform/scene/Component.h"

namespace ri {

class CameraFollower;
class CurvePointManager;
class GimmickModule;
class GoalModule;
class HapticsService;
class NavModule;
class RescueTeam;
class StarModule;
class TutorialData;
class Level;
class LevelMaker;
class PaintModule;
class RehearsalModule;
class VibrationModule;
class World;

struct LevelSceneOptions {
  std::string dataDir = RI_DEFAULT_DATA_DIR;  // Terrain.json, NavSettings.json, Camera.json, Tutorials.json, LevelData/
  bool touchInput = false;                    // paint from touches (a phone)
  HapticsService* haptics = nullptr;          // the painting's haptics (outlives the scene); none: counted only
};

// The level's modules as the scene holds them.
struct LevelSceneModules {
  Ref<LevelMaker> levelMaker;
  Ref<GimmickModule> gimmick;
  Ref<PaintModule> paint;
  Ref<Level> level;
  Ref<RehearsalModule> rehearsal;
  Ref<GoalModule> goals;
  Ref<StarModule> stars;
  Ref<CurvePointManager> curvePoints;
  Ref<NavModule> nav;
  Ref<RescueTeam> team;
  Ref<VibrationModule> vibration;
  Ref<CameraFollower> camera;
  Ref<TutorialData> tutorials;
};

// Writes the level-scene entries of G from `modules` (an unset one stays
// unset: that module is not built yet).
void ComposeLevelScene(const LevelSceneModules& modules);

// Builds the level scene's objects into `w` (once; call from the scene's
// builder or between frames) and composes them. Without G.theme the terrain
// keeps the settings' flat colours.
LevelSceneModules BuildLevelScene(World& w, const LevelSceneOptions& opts = {});

// The level builder of `w`'s level scene, building the scene first when `w`
// has none.
LevelMaker* EnsureLevelScene(World& w, const LevelSceneOptions& opts = {});

// A picture level or a JSON level built into `w`'s level scene (made when
// missing). An empty picture builds nothing (kEmptyPictureError) and the
// previous level stays. A JSON level stands on `island` when given, else on
// the terrain already shown.
LevelMaker* BuildLevelFromPicture(World& w, const Image& picture, std::string_view txt, std::string_view name,
                                  const LevelSceneOptions& opts = {});
LevelMaker* BuildLevelFromJson(World& w, const LevelJson& level, const FarmData* island = nullptr,
                               const LevelSceneOptions& opts = {});

}  // namespace ri
