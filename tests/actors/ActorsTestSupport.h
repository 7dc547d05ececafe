#pragma once
// A scene for the actor tests: the engine's physics with the game's
// settings, the built-in entity templates with the actors' builders, and a
// level flow in phase rescue past its start delay (G.level). Helpers make
// template copies and run frames at 60 fps.
#include <gtest/gtest.h>

#include <string>

#include "actors/ActorTemplates.h"
#include "core/G.h"
#include "ProcessStatics.h"
#include "core/Level.h"
#include "app/LevelScene.h"
#include "core/PrefabData.h"
#include "level/Prefabs.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/data/Files.h"
#include "platform/data/JsonRead.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri::test {

inline constexpr float kFrame = 1.0f / 60.0f;

struct ActorScene : ::testing::Test {
  World w;
  PrefabData prefab;
  Level* level = nullptr;

  void SetUp() override {
    test::ResetProcessStatics();
    std::string text;
    ASSERT_TRUE(ReadFileText(std::string(RI_DEFAULT_DATA_DIR) + "/InGameData/PrefabData.json", text));
    ASSERT_TRUE(ReadJsonText(text, prefab, "PrefabData.json"));
    RegisterActorTemplates(prefab);
    G::prefab = &prefab;
    w.System<PhysicsSystem>().Configure(LoadPhysicsSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Physics.json"));
    level = w.CreateObject("Level")->AddComponent<Level>();
    level->delayStart = false;
    level->state = LevelState::rescue;
    ComposeLevelScene({.level = level});
  }
  void TearDown() override { test::ResetProcessStatics(); }

  GameObject* Copy(std::string_view templateName, const Vec3& pos = Vec3(0), float yaw = 0) {
    GameObject* o = CreateTemplateCopy(w, templateName, nullptr);
    o->SetPositionAndRotation(pos, AngleAxis(yaw, {0, 1, 0}));
    return o;
  }
  template <class T>
  T* CopyOf(std::string_view templateName, const Vec3& pos = Vec3(0), float yaw = 0) {
    return Copy(templateName, pos, yaw)->GetComponent<T>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.RunFrame(kFrame);
  }
  void Seconds(float s) { Frames(int(std::lround(s / kFrame))); }
};

// Shown children of `o` whose names are in `names`.
template <class Names>
int ShownAmong(const GameObject& o, const Names& names) {
  int n = 0;
  for (auto name : names)
    if (const GameObject* c = o.FindChild(name); c && c->ActiveSelf()) ++n;
  return n;
}

}  // namespace ri::test
