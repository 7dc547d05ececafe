#pragma once
// A scene for the hazard tests: the built-in templates with the actors' and
// hazards' builders, the engine's physics, a level flow in phase rescue past
// its start delay, the hazard container with its minor parent, a level
// builder holding the leader and the sufferer, and a navigation mesh over
// hand-made road cells (cells 0.8 / 6 units wide, road top y = 0).
#include <gtest/gtest.h>

#include <string>

#include "actors/ActorTemplates.h"
#include "core/G.h"
#include "core/Level.h"
#include "core/LevelScene.h"
#include "core/PrefabData.h"
#include "hazards/Beast.h"
#include "hazards/HazardTemplates.h"
#include "level/GimmickModule.h"
#include "level/LevelMaker.h"
#include "level/Prefabs.h"
#include "navigation/PathFinderAgent.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/data/Files.h"
#include "platform/data/JsonRead.h"
#include "platform/nav/NavFixture.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/scene/World.h"

namespace ri::test {

struct HazardScene : ::testing::Test {
  static constexpr float kDt = 1.0f / 60.0f;
  World w;
  PrefabData prefab;
  Level* level = nullptr;
  GimmickModule* gm = nullptr;
  LevelMaker* maker = nullptr;
  navfixture::RoadGrid grid{120, 24};
  NavMeshBuilder nav{NavSettings{}, navfixture::BoundsMin(), navfixture::BoundsMax(grid)};

  void SetUp() override {
    G::Reset();
    std::string text;
    ASSERT_TRUE(ReadFileText(std::string(RI_DEFAULT_DATA_DIR) + "/InGameData/PrefabData.json", text));
    ASSERT_TRUE(ReadJsonText(text, prefab, "PrefabData.json"));
    RegisterActorTemplates(prefab);
    RegisterHazardTemplates(prefab);
    G::prefab = &prefab;
    w.System<PhysicsSystem>().Configure(LoadPhysicsSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Physics.json"));
    level = w.CreateObject("Level")->AddComponent<Level>();
    level->delayStart = false;
    level->state = LevelState::rescue;
    gm = w.CreateObject("gimmick")->AddComponent<GimmickModule>();
    gm->minor = w.CreateObject("minor");
    maker = w.CreateObject("maker")->AddComponent<LevelMaker>();
    ComposeLevelScene({.levelMaker = maker, .gimmick = gm, .level = level});
  }
  void TearDown() override { G::Reset(); }

  // Road cells [x0, x1) x [z0, z1).
  void Road(int x0, int z0, int x1, int z1) {
    grid.Fill(x0, z0, x1, z1, true);
    navfixture::SourceMesh scratch;
    navfixture::ApplyCells(nav, grid, x0, z0, x1, z1, true, scratch);
    nav.Update();
  }
  static Vec3 Cell(float x, float z) { return navfixture::CellCenter(x, z); }

  Beast* MakeBeast(const Vec3& at, Beast::Skin skin = Beast::Skin::wolf) {
    GameObject* o = CreateTemplateCopy(w, "beast", nullptr);
    o->SetPosition(at);
    auto* b = o->GetComponent<Beast>();
    b->skin = skin;
    b->agent->pathFinder->query = &nav.Query();
    return b;
  }
  GameObject* Copy(std::string_view templateName, const Vec3& at) {
    GameObject* o = CreateTemplateCopy(w, templateName, nullptr);
    o->SetPosition(at);
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.RunFrame(kDt);
  }
  void Seconds(float s) { Frames(int(std::lround(s / kDt))); }

  static Contact Touching(GameObject* other) {
    Contact c;
    c.other = other;
    c.otherColliderObject = other;
    return c;
  }
  int ChildrenNamed(const GameObject& parent, std::string_view name) const {
    int n = 0;
    for (const GameObject* c : parent.Children())
      if (c->Name() == name && !c->IsDestroying()) ++n;
    return n;
  }
};

}  // namespace ri::test
