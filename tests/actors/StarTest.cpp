#include <gtest/gtest.h>

#include <vector>

#include "ActorsTestSupport.h"
#include "actors/Rescuer.h"
#include "actors/Star.h"
#include "actors/StarModule.h"
#include "meta/record/Record.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"

namespace ri {
namespace {

constexpr float kDt = test::kFrame;

// The actor scene (a level in phase rescue) with a camera above the island,
// a rescuer of the real template standing off to the side and the
// collectible counter.
struct StarScene : test::ActorScene {
  Record record;
  StarModule* module = nullptr;
  GameObject* rescuer = nullptr;
  std::vector<int> keyPops, coinPops;
  int refreshes = 0;

  void SetUp() override {
    ActorScene::SetUp();
    GameObject* cam = w.CreateObject("Main Camera");
    cam->SetPosition({0, 12, -6});
    cam->SetEuler({60, 0, 0});
    cam->AddComponent<SceneCamera>();
    module = w.CreateObject("StarModule")->AddComponent<StarModule>();
    module->record = &record;
    module->keyPop = [this](int i) { keyPops.push_back(i); };
    module->coinPop = [this](int i) { coinPops.push_back(i); };
    module->refreshMoney = [this] { ++refreshes; };
    rescuer = Copy("rescuer", {0, 0, -4});
  }

  Star* Place(const Vec3& at, int type) {
    GameObject* o = CreateTemplateCopy(w, "star");
    o->SetPosition(at);
    Star* s = AttachStar(*o, type);
    s->module = module;
    return s;
  }
  // Frames until the star has arrived (at most `limit`); -1 when it did not.
  int FramesToArrive(const Star* s, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (s->HasArrived()) return i;
    }
    return -1;
  }
};

TEST_F(StarScene, ACoinCountsWhenItReachesItsCounterNotWhenTouched) {
  Star* coin = Place({0, 0, 0}, 1);
  Frames(2);
  rescuer->SetPosition({0, 0, 0});  // the rescuer steps onto it
  Frames(3);
  ASSERT_TRUE(coin->isDead);
  EXPECT_EQ(record.levelCoinCount, 0);
  EXPECT_TRUE(coinPops.empty());
  const int frames = FramesToArrive(coin);
  ASSERT_GT(frames, 0);
  EXPECT_EQ(record.levelCoinCount, 1);
  EXPECT_EQ(coinPops, std::vector<int>{0});
  EXPECT_EQ(refreshes, 1);
  // Its counter's place: the world point under the coin icon, as far from the camera as the coin was.
  EXPECT_NEAR(glm::distance(coin->Object().Position(), module->IconWorldPos(Star::Type::coin, glm::distance(Vec3(0), Vec3(0, 12, -6)))), 0.0f, 0.1f);
  Frames(2);
  EXPECT_FALSE(coin->Object().ActiveSelf());
  // Touching it again counts nothing more.
  rescuer->SetPosition({0, 0, -4});
  Frames(3);
  rescuer->SetPosition({0, 0, 0});
  Frames(30);
  EXPECT_EQ(record.levelCoinCount, 1);
}

TEST_F(StarScene, AKeyFliesToTheNextSlotAndPopsItOnArrival) {
  record.gameKeyCount = 1;
  record.levelKeyCount = 1;  // two keys held: the next slot is 2
  Vec3 aimed{0};
  int aimedSlot = -1;
  module->hudIconWorldPos = [&](Star::Type t, int slot, float) {
    EXPECT_EQ(t, Star::Type::key);
    aimedSlot = slot;
    return aimed = Vec3(3, 5, 0);
  };
  Star* key = Place({0, 0, 0}, 3);
  key->Trigger();
  ASSERT_GT(FramesToArrive(key), 0);
  EXPECT_EQ(aimedSlot, 2);
  EXPECT_EQ(record.levelKeyCount, 2);
  EXPECT_EQ(keyPops, std::vector<int>{2});
}

TEST_F(StarScene, OnlyALivingRescuerInPhaseRescueCollects) {
  struct Case {
    const char* what;
    LevelState state;
    bool delayed, dead;
    const char* tag;
  };
  for (const Case& c : {Case{"phase pick", LevelState::pick, false, false, "Rescuer"},
                        Case{"phase back", LevelState::back, false, false, "Rescuer"},
                        Case{"start delayed", LevelState::rescue, true, false, "Rescuer"},
                        Case{"dead rescuer", LevelState::rescue, false, true, "Rescuer"}}) {
    SCOPED_TRACE(c.what);
    Star* coin = Place({0, 0, 0}, 1);
    level->state = c.state;
    level->delayStart = c.delayed;
    Rescuer* r = rescuer->GetComponent<Rescuer>();
    r->Restart();
    if (c.dead) r->isDead = true;  // still frozen in place: only the rule is under test
    Frames(2);
    rescuer->SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_FALSE(coin->isDead);
    rescuer->SetPosition({0, 0, -4});
    Frames(3);
    w.Destroy(&coin->Object());
  }
  // Another body walking over it (the stretcher, a beast) takes nothing.
  level->state = LevelState::rescue;
  level->delayStart = false;
  Star* coin = Place({0, 0, 0}, 1);
  GameObject* other = Copy("stretcher", {0, 0.2f, -4});
  Frames(2);
  other->SetPosition({0, 0.2f, 0});
  Frames(3);
  EXPECT_FALSE(coin->isDead);
}

TEST_F(StarScene, TheTeamPicksUpACoinBesideItsWalkButNotOneAStepAway) {
  // The walk passes up to about a brush radius beside what the stroke went
  // over; a level's nearest collectible lies a little over one unit from
  // where a rescuer starts.
  struct Case {
    float side;
    bool taken;
  };
  for (const Case& c : {Case{0.0f, true}, Case{0.9f, true}, Case{1.08f, false}}) {
    SCOPED_TRACE(c.side);
    Star* coin = Place({c.side, 0, 0}, 1);
    rescuer->SetPosition({0, 0, -4});
    Frames(2);
    for (float z = -4; z <= 4; z += 0.15f) {  // 9 units a second
      rescuer->SetPosition({0, 0, z});
      Frames(1);
    }
    EXPECT_EQ(coin->isDead, c.taken);
    w.Destroy(&coin->Object());
  }
}

TEST_F(StarScene, LyingStarsSpinOnTheGroundAndShowTheirKind) {
  Star* gem = Place({1, 0.7f, 1}, 2);
  Frames(1);
  const float yaw0 = gem->Object().Euler().y;
  Frames(30);
  EXPECT_FLOAT_EQ(gem->Object().Position().y, 0.0f);
  EXPECT_NEAR(DeltaAngle(yaw0, gem->Object().Euler().y), 90.0f * 30 * kDt, 0.5f);
  EXPECT_TRUE(gem->diamond->ActiveSelf());
  EXPECT_FALSE(gem->coin->ActiveSelf());
  EXPECT_FALSE(gem->key->ActiveSelf());
  const auto saved = std::get<StarJson>(gem->ToJson());
  EXPECT_EQ(saved.type, 2);
}

}  // namespace
}  // namespace ri
