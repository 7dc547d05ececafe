#pragma once
// The rescue team on hand-made road cells: the built-in entity templates,
// a navigation mesh over the road grid, and the level-scene modules the
// team navigation works with (level flow past its start delay in phase
// rescue, goals, navigation, the rescue team, the hazard container) composed
// into G. Cells are 0.8 / 6 units; the road top is y = 0. No painting
// module: the team moves from the first frame.
#include <string>

#include "ProcessStatics.h"
#include "actors/ActorTemplates.h"
#include "actors/GoalModule.h"
#include "actors/RescueTeam.h"
#include "actors/Rescuer.h"
#include "actors/Stretcher.h"
#include "core/G.h"
#include "core/Level.h"
#include "app/LevelScene.h"
#include "core/PrefabData.h"
#include "level/GimmickModule.h"
#include "level/Prefabs.h"
#include "navigation/NavModule.h"
#include "navigation/PathFinder.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/data/Files.h"
#include "platform/data/JsonRead.h"
#include "platform/nav/NavFixture.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri::test {

struct TeamTestScene {
  static constexpr float kDt = 1.0f / 60.0f;
  PrefabData prefab;
  World w;
  navfixture::RoadGrid grid;
  NavMeshBuilder navMesh;
  Level* level = nullptr;
  GoalModule* goals = nullptr;
  NavModule* nav = nullptr;
  RescueTeam* team = nullptr;
  GimmickModule* gimmick = nullptr;  // the hazard container (caves, rafts)
  GameObject* sufferer = nullptr;

  TeamTestScene(int cellsX, int cellsZ) : TeamTestScene(navfixture::RoadGrid(cellsX, cellsZ)) {}
  // On a whole road grid, baked at once.
  explicit TeamTestScene(navfixture::RoadGrid roads)
      : grid(std::move(roads)), navMesh(NavSettings{}, navfixture::BoundsMin(), navfixture::BoundsMax(grid)) {
    navfixture::ApplyAllBlocks(navMesh, grid);
    navMesh.FullBake();
    test::ResetProcessStatics();
    std::string text;
    if (ReadFileText(std::string(RI_DEFAULT_DATA_DIR) + "/InGameData/PrefabData.json", text) &&
        ReadJsonText(text, prefab, "PrefabData.json")) {
      RegisterActorTemplates(prefab);
      G::prefab = &prefab;
    }
    w.System<PhysicsSystem>().Configure(LoadPhysicsSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Physics.json"));
    LevelSceneModules m;
    level = w.CreateObject("Level")->AddComponent<Level>();
    level->delayStart = false;
    level->state = LevelState::rescue;
    m.level = level;
    goals = w.CreateObject("GoalModule")->AddComponent<GoalModule>();
    m.goals = goals;
    nav = w.CreateObject("NavModule")->AddComponent<NavModule>();
    nav->pathFinder->query = &navMesh.Query();
    m.nav = nav;
    team = w.CreateObject("RescueTeam")->AddComponent<RescueTeam>();
    m.team = team;
    gimmick = w.CreateObject("GimmickModule")->AddComponent<GimmickModule>();
    m.gimmick = gimmick;
    ComposeLevelScene(m);
    sufferer = w.CreateObject("sufferer");
    goals->FollowActors(team->Leader(), sufferer);
    goals->rescuer0 = team->rescuer0Pos;
    goals->rescuer1 = team->rescuer1Pos;
  }
  ~TeamTestScene() { test::ResetProcessStatics(); }

  static Vec3 Cell(float x, float z) { return navfixture::CellCenter(x, z); }

  // Road cells [x0, x1) x [z0, z1) (or water with on = false), then a rebake.
  void Road(int x0, int z0, int x1, int z1, bool on = true) {
    grid.Fill(x0, z0, x1, z1, on);
    navfixture::SourceMesh scratch;
    navfixture::ApplyCells(navMesh, grid, x0, z0, x1, z1, true, scratch);
    navMesh.Update();
  }

  // The team at its start (leader facing +z), the sufferer's spot, picture
  // goals 1, 2, ... at `picture`; the trail seeded as the first stroke does.
  void Start(const Vec3& leader, const Vec3& follower, const Vec3& suff, std::span<const Vec3> picture = {}) {
    team->Place(leader, 0, follower);
    sufferer->SetPosition(suff);
    goals->SetStaticGoalsFromJata(picture);
    goals->RefreshGoals();
    goals->suffGoal->Object().SetPosition(suff);
    goals->heliGoal->Object().SetPosition(leader);
    team->Restart(true);
    nav->GameStart();
    nav->ClearPathRecorder();
  }

  Vec3 LeaderPos() const { return team->Leader()->Position(); }
  Vec3 FollowerPos() const { return team->Follower()->Position(); }

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) w.RunFrame(dt);
  }
  // Frames until `done` holds (at most `maxFrames`); the frames run.
  template <class F>
  int FramesUntil(F done, int maxFrames, float dt = kDt) {
    int n = 0;
    while (n < maxFrames && !done()) {
      w.RunFrame(dt);
      ++n;
    }
    return n;
  }
};

}  // namespace ri::test
