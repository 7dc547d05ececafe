/*
 * Checks that a steam field opens a hole where the team's path crosses it, and that the hole
 * bursts and kills whoever steps on it. The level's mode decides which path the field watches: the
 * path finder's in normal mode, the drawn one in longStage. The tests write both kinds of path
 * straight into the navigation module and query no real map. A path is set before the field is
 * made, so its first frames already find it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/Rescuer.h"
#include "core/DeathLog.h"
#include "core/G.h"
#include "hazards/HazardsTestSupport.h"
#include "hazards/steam/Steam.h"
#include "hazards/steam/SteamTemplates.h"
#include "navigation/NavModule.h"
#include "navigation/PathDrawer.h"
#include "navigation/PathFinder.h"

namespace ri {
namespace {

struct SteamScene : test::HazardScene {
  NavModule* nav = nullptr;
  void SetUp() override {
    HazardScene::SetUp();
    RegisterSteamTemplates(prefab);
    nav = w.CreateObject("nav")->AddComponent<NavModule>();
    // The field is handed no path directly, so the module has to be in G::nav before one runs.
    G::nav = nav;
  }
  // A field of radius 1 x scale (the shape's scale is 2).
  SteamArea* Field(const Vec3& at, float scale = 1, int flip = 0) {
    GameObject* o = CreateTemplateCopy(w, "steam", gm->parent.Get());
    auto* s = o->GetComponent<SteamArea>();
    TrapJata j;
    j.pos = Vector3Ser(at);
    j.scale = scale;
    j.flip = flip;
    s->SetJata(j);
    return s;
  }
  // A straight finder path from a to b, as if its query had reached target `idx`.
  static void FinderPath(PathFinder& pf, const Vec3& a, const Vec3& b, int idx) {
    pf.path.status = NavPathStatus::complete;
    pf.path.corners = {a, b};
    pf.totalLen = glm::distance(a, b);
    pf.targetIdx = idx;
  }
  static void DrawnPath(PathDrawer& pd, const Vec3& a, const Vec3& b) {
    // Without this the new points would join the path of the case before.
    pd.Clear();
    pd.AddPoint(a);
    pd.AddPoint(b);
  }
};

// The field has radius 1, so a path at z = 1.2 passes beside it. A path of 0.4 stays without a
// hole even though it lies wholly inside, because it is shorter than one step of the scan.
TEST_F(SteamScene, AWatchedPathThroughTheFieldOpensOneHoleOnItInsideTheField) {
  level->mode = Level::Mode::longStage;
  const struct {
    const char* name;
    Vec3 a, b;
    int flip;
    int holes;
  } kCases[] = {
      {"across the field", {-5, 0, 0}, {5, 0, 0}, 0, 1},
      {"beside it", {-5, 0, 1.2f}, {5, 0, 1.2f}, 0, 0},
      {"shorter than one step, inside", {0, 0, 0}, {0.4f, 0, 0}, 0, 0},
      {"a mirrored field", {-5, 0, 0}, {5, 0, 0}, -1, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    DrawnPath(*nav->pathDrawer.Get(), c.a, c.b);
    SteamArea* s = Field({0, 0, 0}, 1, c.flip);
    Frames(3);
    EXPECT_EQ(s->Holes(), c.holes);
    EXPECT_EQ(s->StateName(), c.holes ? "hole" : "idle");
    if (c.holes) {
      const Vec3 h = s->pathInfos[0].hole->Object().Position();
      // The path runs at height 0, but the hole is put at its own fixed height.
      EXPECT_NEAR(h.y, SteamArea::kHoleHeight, 1e-5f);
      EXPECT_NEAR(h.z, 0, 1e-4f);  // on the path
      EXPECT_LT(std::abs(h.x), 1.0f);  // inside the field
    }
    w.Destroy(&s->Object());
    Frames(1);
  }
}

// In each row the navigation's mode is the opposite of the level's, and the path not to be watched
// runs 9 units away. A field that went by the navigation's mode would look at that one and open no
// hole.
TEST_F(SteamScene, TheTeamsPathIsChosenByThisLevelsModeNotTheNavigationsLast) {
  const struct {
    Level::Mode level;
    NavModule::Mode nav;
    bool finder;  // the path finder is watched (else the drawn path)
  } kCases[] = {
      {Level::Mode::normal, NavModule::Mode::followFinger, true},
      {Level::Mode::longStage, NavModule::Mode::shortest, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(int(c.level));
    level->mode = c.level;
    nav->mode = c.nav;
    // Only the watched source crosses the field.
    if (c.finder) {
      FinderPath(*nav->pathFinder.Get(), {-5, 0, 0}, {5, 0, 0}, 0);
      DrawnPath(*nav->pathDrawer.Get(), {-5, 0, 9}, {5, 0, 9});
    } else {
      FinderPath(*nav->pathFinder.Get(), {-5, 0, 9}, {5, 0, 9}, 0);
      DrawnPath(*nav->pathDrawer.Get(), {-5, 0, 0}, {5, 0, 0});
    }
    SteamArea* s = Field({0, 0, 0});
    Frames(2);
    EXPECT_EQ(s->Holes(), 1);
    w.Destroy(&s->Object());
    Frames(1);
  }
}

// The path is looked at again only when the target index changes. Moving it into the field under
// target 0 does nothing; changing the index to 1, with the path left alone, opens the hole.
TEST_F(SteamScene, AFinderIsRescannedOnANewTargetOnlyUntilItHasAHole) {
  level->mode = Level::Mode::normal;
  PathFinder& pf = *nav->pathFinder.Get();
  FinderPath(pf, {-5, 0, 5}, {5, 0, 5}, 0);  // misses the field
  SteamArea* s = Field({0, 0, 0});
  Frames(2);
  EXPECT_EQ(s->Holes(), 0);
  FinderPath(pf, {-5, 0, 0}, {5, 0, 0}, 0);  // same target: not looked at again
  Frames(2);
  EXPECT_EQ(s->Holes(), 0);
  pf.targetIdx = 1;  // a new target: scanned
  Frames(2);
  ASSERT_EQ(s->Holes(), 1);
  GameObject* first = &s->pathInfos[0].hole->Object();
  // This is a new target and a path that crosses the field elsewhere, yet the hole already opened
  // must remain the same object.
  FinderPath(pf, {0, 0, -5}, {0, 0, 5}, 2);
  Frames(2);
  EXPECT_EQ(&s->pathInfos[0].hole->Object(), first);  // one hole per walker
}

TEST_F(SteamScene, AHoleBurstsUnderABeastAndStaysDeadlyForTheTeam) {
  DeathLog::Clear();
  level->mode = Level::Mode::longStage;
  DrawnPath(*nav->pathDrawer.Get(), {-5, 0, 0}, {5, 0, 0});
  SteamArea* s = Field({0, 0, 0});
  Frames(2);
  ASSERT_EQ(s->Holes(), 1);
  SteamHole* hole = s->pathInfos[0].hole.Get();
  GameObject* fx = hole->steamFX.Get();
  ASSERT_NE(fx, nullptr);
  EXPECT_FALSE(fx->ActiveSelf());
  // The beast stands 3 away from the hole and the rescuer about 30, so neither touches it before
  // the handler calls.
  Beast* b = MakeBeast(hole->Object().Position() + Vec3(0, 0, 3));
  b->agent->canFindPath = false;
  auto* r = CopyOf<Rescuer>("rescuer", {0, 0, 30});
  Frames(1);
  b->OnTriggerEnter(Touching(&hole->Object()));
  EXPECT_TRUE(b->isDead());
  EXPECT_TRUE(hole->burst);
  EXPECT_TRUE(fx->ActiveSelf());
  EXPECT_EQ(s->StateName(), "burst");
  // Unlike a bomb, which is spent on its first victim, a burst hole kills the next one too, so the
  // log holds two deaths.
  r->OnTriggerEnter(Touching(&hole->Object()));  // the burst hole kills again
  EXPECT_TRUE(level->isGameLose);
  ASSERT_EQ(DeathLog::Entries().size(), 2u);
  EXPECT_EQ(DeathLog::Entries()[0].killer, "steam");
  EXPECT_EQ(DeathLog::Entries()[1].killer, "steam");
}

}  // namespace
}  // namespace ri
