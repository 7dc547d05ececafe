#pragma once
// The hazard scene with every built-in family's templates, the rescue team
// (leader, follower, stretcher) composed into G, and a terrain whose floor
// test sees the boxes FloorAt lays (layer "Floor").
#include "actors/RescueTeam.h"
#include "actors/Rescuer.h"
#include "actors/Stretcher.h"
#include "hazards/HazardFamilies.h"
#include "hazards/HazardsTestSupport.h"
#include "platform/components/Collider.h"
#include "terrain/FarmGroup.h"

namespace ri::test {

struct CreatureScene : HazardScene {
  RescueTeam* team = nullptr;
  FarmGroup* farm = nullptr;

  void SetUp() override {
    HazardScene::SetUp();
    RegisterHazardFamilyTemplates(prefab);
    team = w.CreateObject("RescueTeam")->AddComponent<RescueTeam>();
    farm = w.CreateObject("farm")->AddComponent<FarmGroup>();
    level->farmGroup = farm;
    ComposeLevelScene({.levelMaker = maker, .gimmick = gm, .level = level, .team = team});
  }

  GameObject* Leader() const { return team->Leader(); }
  GameObject* Follower() const { return team->Follower(); }

  // A slab of walkable floor centred at (x, z), `half` wide each way.
  GameObject* FloorAt(float x, float z, float half = 1.5f) {
    GameObject* f = w.CreateObject("floor");
    f->SetLayer("Floor");
    f->SetPosition({x, -0.5f, z});
    f->AddComponent<BoxCollider>()->SetSize({half * 2, 1, half * 2});
    return f;
  }

  template <class T>
  T* Make(std::string_view templateName, const Vec3& at, float yaw = 0) {
    return CopyOf<T>(templateName, at, yaw);
  }
};

}  // namespace ri::test
