// What the painting module does to the real team navigation, rescue team and
// goals: the first paint of an attempt resets the route once, and the path
// is recomputed on the second navigation-mesh update after a painted stroke
// ends in rescue.
#include <gtest/gtest.h>

#include "navigation/PaintModule.h"
#include "navigation/PathRecorder.h"
#include "navigation/TeamTestScene.h"

namespace ri {
namespace {

using test::TeamTestScene;

// The team scene with the painting module composed in.
struct PaintedTeam {
  TeamTestScene s{8, 20};
  PaintModule* paint = nullptr;
  PaintedTeam() {
    s.Road(0, 0, 8, 20);
    paint = s.w.CreateObject("PaintModule")->AddComponent<PaintModule>();
    ComposeLevelScene(
        {.gimmick = s.gimmick, .paint = paint, .level = s.level, .goals = s.goals, .nav = s.nav, .team = s.team});
    s.Start(TeamTestScene::Cell(4, 10), TeamTestScene::Cell(4, 2), TeamTestScene::Cell(4, 18));
  }
  // A frame of painting that changed cells, as the painting reports it.
  void PaintedFrame() { paint->OnPaintFrame(true, Vec3(0.0f)); }
  Vec3 Start0() const { return s.team->rescuer0Pos.Get()->Position(); }
  Vec3 Heli() const { return s.goals->heliGoal->Object().Position(); }
};

TEST(PaintModule, FirstPaintOfAnAttemptResetsTheRouteOnce) {
  PaintedTeam t;
  PathRecorder* rec = t.s.nav->pathRecorder.Get();
  ASSERT_NE(rec, nullptr);
  const Vec3 moved = TeamTestScene::Cell(5, 12);
  t.s.team->Leader()->SetPosition(moved);
  rec->posList.push_back(TeamTestScene::Cell(6, 16));  // a trail to forget
  const size_t trail = rec->posList.size();
  t.PaintedFrame();
  EXPECT_EQ(t.Start0(), moved) << "the team's place becomes its start";
  EXPECT_EQ(t.Heli(), moved) << "the helicopter's goal goes to rescuer 0's start";
  EXPECT_LT(rec->posList.size(), trail) << "the trail is cleared";
  // Later painting frames of the same attempt leave the route alone.
  t.s.team->Leader()->SetPosition(TeamTestScene::Cell(3, 14));
  t.PaintedFrame();
  EXPECT_EQ(t.Start0(), moved);
  EXPECT_EQ(t.Heli(), moved);
  // A new attempt resets it again at its first paint.
  t.paint->GameStart();
  t.PaintedFrame();
  EXPECT_EQ(t.Start0(), TeamTestScene::Cell(3, 14));
}

TEST(PaintModule, TheSecondRebakeAfterAPaintedStrokeInRescueRecomputesThePath) {
  struct Case {
    const char* name;
    bool painted;         // the stroke changed cells
    LevelState atEnd;     // the level's state when it ends
    int recomputed;       // after the second update (and after ten more)
  } cases[] = {
      {"painted, in rescue", true, LevelState::rescue, 1},
      {"nothing painted", false, LevelState::rescue, 0},
      {"ends in pick", true, LevelState::pick, 0},
  };
  for (const Case& c : cases) {
    PaintedTeam t;
    if (c.painted) t.PaintedFrame();
    t.s.nav->SetCanFingerSearchGoal(false);
    t.s.level->state = c.atEnd;
    t.paint->OnStrokeEnd();
    t.s.level->state = LevelState::rescue;
    EXPECT_TRUE(t.s.nav->canFingerSearchGoal) << c.name << ": the finger may search for a goal again";
    const int before = t.s.nav->refreshCount;
    t.paint->OnNavMeshUpdate();
    EXPECT_EQ(t.s.nav->refreshCount, before) << c.name << ": not on the first update";
    t.paint->OnNavMeshUpdate();
    EXPECT_EQ(t.s.nav->refreshCount - before, c.recomputed) << c.name;
    for (int i = 0; i < 10; ++i) t.paint->OnNavMeshUpdate();
    EXPECT_EQ(t.s.nav->refreshCount - before, c.recomputed) << c.name << ": once";
  }
}

}  // namespace
}  // namespace ri
