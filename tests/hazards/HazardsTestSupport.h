#pragma once
// The actor scene (templates, physics, a level flow in phase rescue past its
// start delay) with the hazards' builders, the hazard container with its
// minor parent, a level builder holding the leader and the sufferer, and a
// navigation mesh over hand-made road cells (cells 0.8 / 6 units wide, road
// top y = 0).
#include <gtest/gtest.h>

#include "../actors/ActorsTestSupport.h"
#include "hazards/beast/Beast.h"
#include "hazards/beast/BeastTemplates.h"
#include "level/GimmickModule.h"
#include "level/LevelMaker.h"
#include "navigation/PathFinderAgent.h"
#include "platform/nav/NavFixture.h"
#include "platform/nav/NavMesh.h"

namespace ri::test {

struct HazardScene : ActorScene {
  GimmickModule* gm = nullptr;
  LevelMaker* maker = nullptr;
  navfixture::RoadGrid grid{120, 24};
  NavMeshBuilder nav{NavSettings{}, navfixture::BoundsMin(), navfixture::BoundsMax(grid)};

  void SetUp() override {
    ActorScene::SetUp();
    RegisterBeastTemplates(prefab);
    gm = w.CreateObject("gimmick")->AddComponent<GimmickModule>();
    gm->minor = w.CreateObject("minor");
    maker = w.CreateObject("maker")->AddComponent<LevelMaker>();
    ComposeLevelScene({.levelMaker = maker, .gimmick = gm, .level = level});
  }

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
