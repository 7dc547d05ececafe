#include "app/LevelScene.h"

#include "actors/GoalModule.h"
#include "actors/ModelKit.h"
#include "actors/RescueTeam.h"
#include "actors/StarModule.h"
#include "core/G.h"
#include "core/Level.h"
#include "core/PrefabData.h"
#include "core/Tutorial.h"
#include "level/GimmickModule.h"
#include "level/LevelMaker.h"
#include "level/records/LevelMakerUtility.h"
#include "level/OceanGroup.h"
#include "level/Theme.h"
#include "level/Weather.h"
#include "navigation/CameraFollower.h"
#include "navigation/CameraSettings.h"
#include "navigation/RehearsalModule.h"
#include "navigation/CurvePointManager.h"
#include "navigation/NavModule.h"
#include "navigation/PaintModule.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "terrain/TerrainLevel.h"
#include "terrain/TerrainSettings.h"
#include "services/VibrationModule.h"

namespace ri {

void ComposeLevelScene(const LevelSceneModules& m) {
  // In update order, as the scene made them:
  G::paint = m.paint;            // finger painting: asks G.level whether the island may change
  G::levelMaker = m.levelMaker;  // the builder: rebuilds the level's content in place at every start
  G::gimmick = m.gimmick;        // hazard container: hazards join it when made, leave it when destroyed
  G::level = m.level;            // level flow: starts, wins, loses and retries through the entries above
  G::rehearsal = m.rehearsal;    // opening: frames the island or flies over a long stage, sets the navigation mode
  G::goals = m.goals;            // goals in priority order: the helicopter's and sufferer's follow their actors
  G::stars = m.stars;            // collectibles: counts collected ones into the level money
  G::curvePoints = m.curvePoints;  // curve-point chains the tornadoes travel
  G::nav = m.nav;                // team navigation: the path, moveDis, the trail, goal reactions
  G::team = m.team;              // rescue team: placed along G.nav's path after the level flow advanced it
  G::vibration = m.vibration;    // haptics: pulses while painting updates
  G::camera = m.camera;          // game camera: places itself in the late pass, after everything else moved
  G::tutorials = m.tutorials;    // tutorial moments' tables: read by the modules that report a moment
}

LevelSceneModules BuildLevelScene(World& w, const LevelSceneOptions& opts) {
  LevelSceneModules m;
  w.BeginBatch();
  // The weather the theme switches.
  auto* weather = w.CreateObject("Weather")->AddComponent<Weather>();
  weather->CreateEffects();
  if (G::theme) G::theme->weather = weather;

  // The terrain, empty until the first level is built into it.
  TerrainLevelOptions to;
  to.dataDir = opts.dataDir;
  to.touchInput = opts.touchInput;
  to.theme = G::theme;  // layers, flat plane and dust take the theme's materials
  FarmData none;
  none.layerCount = 1;
  const TerrainLevel terrain = BuildTerrainLevel(w, none, to);
  m.paint = PaintModule::Create(w, G::theme);  // the painting's listener; its dust takes the theme's material

  auto* maker = w.CreateObject("LevelMaker")->AddComponent<LevelMaker>();
  maker->dataDir = opts.dataDir;
  maker->farmGroup = terrain.group;
  GameObject* go = w.CreateObject("GimmickModule");
  auto* gimmick = go->AddComponent<GimmickModule>();
  gimmick->minor = w.CreateObject("GimmickMinor");
  maker->gimmick = gimmick;
  m.levelMaker = maker;
  m.gimmick = gimmick;

  auto* level = w.CreateObject("Level")->AddComponent<Level>();
  level->farmGroup = terrain.group;
  level->seaBelowLowestLayer = LoadTerrainSettings(opts.dataDir + "/Terrain.json").seaBelowLowestLayer;
  level->oceanGroup = OceanGroup::Create(w);
  m.level = level;
  const CameraSettings camera = LoadCameraSettings(opts.dataDir + "/Camera.json");
  auto* rehearsal = w.CreateObject("RehearsalModule", &level->Object())->AddComponent<RehearsalModule>();
  rehearsal->minOffsetScale = camera.minOffsetScale;
  m.rehearsal = rehearsal;
  m.goals = w.CreateObject("GoalModule")->AddComponent<GoalModule>();
  m.stars = w.CreateObject("StarModule")->AddComponent<StarModule>();
  m.curvePoints = w.CreateObject("CurvePointManager")->AddComponent<CurvePointManager>();
  m.nav = w.CreateObject("NavModule")->AddComponent<NavModule>();
  if (G::prefab) {
    m.nav->heliRoadReach =
        FloatFromJson(JsonField(G::prefab->Values("helicopter"), "roadReach"), NavModule::kDefaultHeliRoadReach);
  }
  m.team = w.CreateObject("RescueTeam")->AddComponent<RescueTeam>();
  m.vibration = w.CreateObject("VibrationModule")->AddComponent<VibrationModule>(opts.haptics);
  if (GameObject* cam = terrain.camera.Get()) {
    auto* follower = cam->AddComponent<CameraFollower>();
    follower->offset = camera.offset;
    follower->minScreenRatio = camera.minScreenRatio;
    follower->tallLookShift = camera.tallLookShift;
    follower->farmGroup = terrain.group;
    m.camera = follower;
  }
  // Read once per run: the level scene is built once.
  auto* tutorials = level->Object().AddComponent<TutorialData>();
  tutorials->tables = LoadTutorialTables(opts.dataDir + "/Tutorials.json");
  m.tutorials = tutorials;
  w.EndBatch();

  ComposeLevelScene(m);
  return m;
}

LevelMaker* EnsureLevelScene(World& w, const LevelSceneOptions& opts) {
  if (LevelMaker* m = w.FindComponent<LevelMaker>(true)) return m;
  return BuildLevelScene(w, opts).levelMaker.Get();
}

LevelMaker* BuildLevelFromPicture(World& w, const Image& picture, std::string_view txt, std::string_view name,
                                  const LevelSceneOptions& opts) {
  LevelMaker* maker = EnsureLevelScene(w, opts);
  if (picture.Empty()) {
    // Without a picture nothing is built and the previous level stays.
    log::ErrorF("{}{}", kEmptyPictureError, name);
    return maker;
  }
  maker->Build(LevelSource::FromPicture(picture, txt, std::string(name)), true);
  return maker;
}

LevelMaker* BuildLevelFromJson(World& w, const LevelJson& level, const FarmData* island,
                               const LevelSceneOptions& opts) {
  LevelMaker* maker = EnsureLevelScene(w, opts);
  maker->Build(LevelSource::FromJson(level, island, "JSON level"), true);
  return maker;
}

}  // namespace ri
