// Finger painting through the real input: strokes from the mouse and from
// touches, brush dabs and the blocks they mark, the rules that keep painting
// off water, unpaintable ground, the UI and phases other than rescue, erase,
// and the navigation that follows.
#include <gtest/gtest.h>

#include <cmath>

#include "TerrainSceneFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "terrain/EarthFX.h"

namespace ri {
namespace {

using test::TerrainScene;

std::vector<std::string> Fill(int w, int h, char c) { return std::vector<std::string>(size_t(h), std::string(size_t(w), c)); }

// Sets picture cell (x, y) of rows drawn top first.
void Put(std::vector<std::string>& rows, int x, int y, char c) { rows[rows.size() - 1 - size_t(y)][size_t(x)] = c; }

// A press, a hold and a release at one point, with a brush that reaches one
// grid point, paints only that point; the blocks whose boundary holds it
// rebuild.
TEST(FarmPaint, ClickedGridPointMarksTheBlocksWhoseBoundaryHoldsIt) {
  struct Case {
    GridPos point;
    int rebuilt;  // blocks rebuilt
  } cases[] = {
      {{12, 7}, 2},  // on the edge between blocks (1, 1) and (2, 1)
      {{13, 7}, 1},  // inside block (2, 1)
      {{0, 0}, 1},   // the grid's corner: block (0, 0)
      {{6, 6}, 4},   // a corner shared by four blocks
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows = Fill(18, 12, '#');
    Put(rows, c.point.x, c.point.y, '.');
    TerrainScene s(rows, 1);
    s.Painter()->fingerSize = 0.05f;
    s.Frame();
    const int64_t before = s.Group()->stats.blocksRebuilt;
    s.MouseDown(s.WorldOf(c.point));
    EXPECT_EQ(s.Group()->stats.paintedCells, 0) << "the press only begins the stroke";
    s.MouseTo(s.WorldOf(c.point));
    s.MouseUp();
    EXPECT_EQ(s.Cell(c.point.x, c.point.y), 8) << c.point.x << "," << c.point.y;
    EXPECT_EQ(s.Group()->stats.paintedCells, 1);
    EXPECT_EQ(s.Group()->stats.blocksRebuilt - before, c.rebuilt) << c.point.x << "," << c.point.y;
  }
}

TEST(FarmPaint, PointExactlyAtTheBrushRadiusIsNotPainted) {
  for (DabScan scan : {DabScan::brushBox, DabScan::wholeGrid}) {
    TerrainScene s(Fill(12, 6, '.'), 1);
    FarmPaint* p = s.Painter();
    p->dabScan = scan;
    const Vec3 centre = s.WorldOf({3, 3});
    // The distance to (9, 3) as the dab computes it.
    const float r = s.WorldOf({9, 3}).x - centre.x;
    p->Paint(centre, r, false, true);
    EXPECT_EQ(s.Cell(9, 3), 7) << "at the radius";
    EXPECT_EQ(s.Cell(8, 3), 8) << "inside";
    p->Paint(centre, std::nextafter(r, 2.0f * r), false, true);
    EXPECT_EQ(s.Cell(9, 3), 8) << "just inside a larger brush";
  }
}

// Only base ground without flags is painted; everything else stays.
TEST(FarmPaint, OnlyPlainBaseGroundTurnsToRoad) {
  struct Case {
    uint8_t cell;
    uint8_t after;
  } cases[] = {
      {7, 8},                                                      // base ground
      {8, 8},                                                      // road already
      {3, 3},                                                      // water
      {0, 0},                                                      // nothing
      {6, 6},                                                      // lower ground
      {7 | FarmGrid::kUnpaintable, 7 | FarmGrid::kUnpaintable},    // unpaintable base
      {8 | FarmGrid::kUnpaintable, 8 | FarmGrid::kUnpaintable},    // unpaintable road
  };
  for (const Case& c : cases) {
    TerrainScene s(Fill(6, 6, '~'), 1);
    s.Grid().SetCell(2, 2, c.cell);
    const bool changed = s.Painter()->Paint(s.WorldOf({2, 2}), 0.1f, false, true);
    EXPECT_EQ(s.Cell(2, 2), c.after) << int(c.cell);
    EXPECT_EQ(changed, c.after != c.cell) << int(c.cell);
  }
}

// The level flow decides when a stroke may change the island: only in phase
// rescue, past the start delay, before the attempt is won or lost.
TEST(FarmPaint, StrokesPaintOnlyWhileTheLevelIsInRescue) {
  struct Case {
    const char* name;
    LevelState state;
    bool delayStart, won, lost;
    bool paints;
  };
  const Case cases[] = {
      {"rescue", LevelState::rescue, false, false, false, true},
      {"opening", LevelState::opening, false, false, false, false},
      {"pick", LevelState::pick, false, false, false, false},
      {"back", LevelState::back, false, false, false, false},
      {"leave", LevelState::leave, false, false, false, false},
      {"start delay", LevelState::rescue, true, false, false, false},
      {"won in rescue", LevelState::rescue, false, true, false, false},
      {"lost in rescue", LevelState::rescue, false, false, true, false},
  };
  for (const Case& c : cases) {
    TerrainScene s(Fill(24, 12, '.'), 1);
    Level* flow = s.Flow();
    flow->state = c.state;
    flow->delayStart = c.delayStart;
    flow->isGameWin = c.won;
    flow->isGameLose = c.lost;
    s.MouseStroke({0.5f, 0, 0.8f}, {2.5f, 0, 0.8f});
    EXPECT_EQ(s.CountCells(8) > 0, c.paints) << c.name;
    EXPECT_EQ(s.Group()->stats.paintedCells, s.CountCells(8)) << c.name;
  }
}

TEST(FarmPaint, AMoveIsPaintedInDabsAtMostSixTenthsApart) {
  struct Case {
    float distance;
    int dabs;
  } cases[] = {{0.0f, 1}, {0.5f, 1}, {1.3f, 3}, {2.0f, 4}};
  for (const Case& c : cases) {
    TerrainScene s(Fill(36, 12, '.'), 1);
    const Vec3 a(0.8f, 0, 0.8f);
    s.MouseDown(a);
    const int64_t before = s.Group()->stats.dabs;
    s.MouseTo(a + Vec3(c.distance, 0, 0));
    EXPECT_EQ(s.Group()->stats.dabs - before, c.dabs) << c.distance;
  }
}

// The same finger motion paints the same road with the mouse and with a
// touch: both paint where the finger goes down, before it moves.
TEST(FarmPaint, AStrokePaintsTheSameCellsByTouchAsByMouse) {
  const Vec3 path[] = {{1.2f, 0, 0.8f}, {2.0f, 0, 0.9f}, {3.1f, 0, 0.8f}};
  std::vector<uint8_t> painted[2];
  for (const bool touch : {false, true}) {
    TerrainScene s(Fill(36, 12, '.'), 1, touch);
    s.Frame([&](InputState& in) {
      if (touch) in.TouchDown(7, s.Screen(path[0]));
      else in.MouseButton(true, s.Screen(path[0]));
    });
    for (int i = 0; i < 2; ++i) s.Frame();  // held still where it went down
    for (const Vec3& p : {path[1], path[2]}) {
      s.Frame([&](InputState& in) {
        if (touch) in.TouchMove(7, s.Screen(p));
        else in.MouseMove(s.Screen(p));
      });
    }
    s.Frame([&](InputState& in) {
      if (touch) in.TouchUp(7, s.Screen(path[2]));
      else in.MouseButton(false, s.Screen(path[2]));
    });
    for (int z = 0; z < 12; ++z)
      for (int x = 0; x < 36; ++x) painted[touch].push_back(s.Cell(x, z));
    const GridPos start = s.Grid().WorldPosToGridPos(path[0] - Vec3(0.4f, 0, 0));
    EXPECT_EQ(s.Cell(start.x, start.y), 8) << (touch ? "touch" : "mouse") << ": behind the first point";
  }
  EXPECT_EQ(painted[0], painted[1]);
}

// Touch input: what ends a stroke and what begins one.
TEST(FarmPaint, CancelledTouchLeavesTheStrokeOpenAndTheNextTouchBeginsANewOne) {
  TerrainScene s(Fill(48, 12, '.'), 1, /*touchInput=*/true);
  test::StrokeRecorder* rec = s.RecordStrokes();
  // The strokes lie more than two brush radii apart: each paints where it goes down.
  const Vec3 p1(0.6f, 0, 0.8f), p2(1.6f, 0, 0.8f), p3(3.6f, 0, 0.8f), p4(4.6f, 0, 0.8f);
  s.Frame([&](InputState& in) { in.TouchDown(100, s.Screen(p1)); });
  s.Frame([&](InputState& in) { in.TouchMove(100, s.Screen(p2)); });
  s.Frame([&](InputState& in) { in.Push(InputEvent::TouchCancel(100, s.Screen(p2))); });
  EXPECT_TRUE(s.Painter()->isDrawing) << "a cancelled touch does not end the stroke";
  EXPECT_EQ(rec->Count("end"), 0) << "no stroke end";
  s.Frame();  // no touch
  s.Frame([&](InputState& in) { in.TouchDown(101, s.Screen(p3)); });
  s.Frame([&](InputState& in) { in.TouchMove(101, s.Screen(p4)); });
  auto painted = [&](const Vec3& p) {
    const GridPos g = s.Grid().WorldPosToGridPos(p);
    return s.Cell(g.x, g.y) == 8;
  };
  EXPECT_TRUE(painted(glm::mix(p1, p2, 0.5f)));
  EXPECT_TRUE(painted(glm::mix(p3, p4, 0.5f)));
  EXPECT_FALSE(painted(glm::mix(p2, p3, 0.5f))) << "the new touch began a new stroke";
  EXPECT_EQ(rec->Count("begin"), 2);
  EXPECT_EQ(rec->Count("end"), 0);
}

TEST(FarmPaint, FirstTouchWithAnotherFingerIdBeginsAStrokeWithoutABeganPhase) {
  TerrainScene s(Fill(48, 12, '.'), 1, /*touchInput=*/true);
  test::StrokeRecorder* rec = s.RecordStrokes();
  const Vec3 a1(0.6f, 0, 0.8f), a2(1.6f, 0, 0.8f), b1(3.6f, 0, 0.8f), b2(4.6f, 0, 0.8f);
  s.Frame([&](InputState& in) { in.TouchDown(100, s.Screen(a1)); });
  s.Frame([&](InputState& in) {
    in.TouchDown(200, s.Screen(b1));  // a second finger
    in.TouchMove(100, s.Screen(a2));
  });
  s.Frame([&](InputState& in) { in.TouchUp(100, s.Screen(a2)); });  // ends the stroke
  EXPECT_EQ(rec->Count("end"), 1);
  EXPECT_FALSE(s.Painter()->isDrawing);
  // The second finger is now the first touch, stationary: its id differs, so
  // it begins a stroke where it is.
  s.Frame();
  ASSERT_EQ(s.In().TouchCount(), 1);
  EXPECT_EQ(s.In().GetTouch(0).phase, TouchPhase::stationary);
  EXPECT_TRUE(s.Painter()->isDrawing);
  s.Frame([&](InputState& in) { in.TouchMove(200, s.Screen(b2)); });
  auto painted = [&](const Vec3& p) {
    const GridPos g = s.Grid().WorldPosToGridPos(p);
    return s.Cell(g.x, g.y) == 8;
  };
  EXPECT_TRUE(painted(glm::mix(a1, a2, 0.5f)));
  EXPECT_TRUE(painted(glm::mix(b1, b2, 0.5f)));
  EXPECT_FALSE(painted(glm::mix(a2, b1, 0.5f)));
}

TEST(FarmPaint, StrokeBeginningOverTheUIPaintsNothing) {
  TerrainScene s(Fill(24, 12, '.'), 1);
  Canvas* canvas = CreateCanvas(s.w, "Canvas");
  s.w.CreateObject("EventSystem")->AddComponent<UIEvents>();
  // A band across the middle of the screen, where the island is.
  GameObject* band = CreateUIObject(s.w, "Band", &canvas->Object());
  UIRect* r = UIRect::Of(band);
  r->SetAnchors({0.0f, 0.4f}, {1.0f, 0.6f});
  r->SetSizeDelta({0.0f, 0.0f});
  band->AddComponent<UIImage>();
  s.MouseStroke({1.0f, 0, 0.8f}, {2.0f, 0, 0.8f});
  EXPECT_EQ(s.CountCells(8), 0);
  band->SetActive(false);
  s.MouseStroke({1.0f, 0, 0.8f}, {2.0f, 0, 0.8f});
  EXPECT_GT(s.CountCells(8), 0);
}

// While the navigation follows the finger, a stretch that leaves paintable
// ground ends the stroke; the dabs of that frame still go on.
TEST(FarmPaint, FollowedFingerStrokeEndsAtUnpaintableGroundOrTheGridEdge) {
  struct Case {
    const char* name;
    bool wall;   // unpaintable base ground along grid column 9
    Vec3 to;     // the one move from (0.47, 0, 0.8)
    bool ends;
  } cases[] = {
      {"open ground", false, {2.07f, 0, 0.8f}, false},
      {"across unpaintable ground", true, {2.07f, 0, 0.8f}, true},
      {"off the grid", false, {-1.3f, 0, 0.8f}, true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows = Fill(36, 12, '.');
    if (c.wall)
      for (int y = 0; y < 12; ++y) Put(rows, 9, y, 'b');
    TerrainScene s(rows, 1);
    test::StrokeRecorder* rec = s.RecordStrokes();
    rec->followFinger = true;
    const Vec3 from(0.47f, 0, 0.8f);
    s.MouseDown(from);
    EXPECT_TRUE(s.Painter()->keepDrawPath) << c.name;
    s.MouseTo(c.to);
    EXPECT_EQ(!s.Painter()->isDrawing, c.ends) << c.name;
    EXPECT_EQ(rec->Count("end"), c.ends ? 1 : 0) << c.name;
    // The last dab of the move is painted either way (where it is paintable).
    const GridPos last = s.Grid().WorldPosToGridPos(c.to);
    if (s.Grid().InGrid(last)) {
      EXPECT_EQ(s.Cell(last.x, last.y), 8) << c.name;
    }
    // The path drawer got the begin point and, while kept, the move.
    EXPECT_EQ(rec->pathDraw.size(), c.ends ? 1u : 2u) << c.name;
    const int64_t cells = s.Group()->stats.paintedCells;
    s.MouseTo(c.to + Vec3(0, 0, 0.6f));
    EXPECT_EQ(s.Group()->stats.paintedCells > cells, !c.ends) << c.name;
  }
}

TEST(FarmPaint, RefusedDrawnPathStopsAFollowedFingerStroke) {
  TerrainScene s(Fill(24, 12, '.'), 1);
  test::StrokeRecorder* rec = s.RecordStrokes();
  rec->followFinger = true;
  rec->pathAccepted = false;
  s.MouseStroke({0.5f, 0, 0.8f}, {2.5f, 0, 0.8f});
  EXPECT_EQ(s.CountCells(8), 0);
}

// Erase lowers road to base ground; with a layer below, that layer's blocks
// are marked too so its ground shows again. Without one nothing else is.
TEST(FarmPaint, EraseMarksTheLayerBelowOnlyWhenThereIsOne) {
  struct Case {
    int layerCount;
    int rebuilt;  // blocks rebuilt by erasing a corner of block (0, 0)
  } cases[] = {{2, 2}, {1, 1}};
  for (const Case& c : cases) {
    TerrainScene s(Fill(7, 7, '#'), c.layerCount);
    s.Frame();
    if (c.layerCount > 1) {
      EXPECT_FALSE(s.Quad(1, 0, 0)->Object().ActiveSelf());
    }
    const int64_t before = s.Group()->stats.blocksRebuilt;
    EXPECT_TRUE(s.Painter()->Paint(s.WorldOf({0, 0}), 0.3f, true, false));
    s.Frame();
    EXPECT_EQ(s.Cell(0, 0), 7);
    EXPECT_EQ(s.Cell(3, 3), 8);
    EXPECT_EQ(s.Group()->stats.blocksRebuilt - before, c.rebuilt) << c.layerCount;
    EXPECT_EQ(s.Quad(0, 0, 0)->quadState, QuadState::mesh);
    if (c.layerCount > 1) {
      EXPECT_TRUE(s.Quad(1, 0, 0)->Object().ActiveSelf()) << "uncovered and rebuilt";
    }
    // Erasing keeps flags and never goes below base ground.
    s.Grid().SetCell(3, 3, 8 | FarmGrid::kUnpaintable);
    s.Painter()->Paint(s.WorldOf({3, 3}), 0.1f, true, false);
    EXPECT_EQ(s.Cell(3, 3), 7 | FarmGrid::kUnpaintable);
    EXPECT_FALSE(s.Painter()->Paint(s.WorldOf({3, 3}), 0.1f, true, false));
  }
}

// The recompute waits for the second navigation-mesh update after a stroke
// ends, and the updates keep coming after painting stops. (That the count
// reaching 0 asks the navigation: PaintModuleTest.)
TEST(FarmPaint, PathIsRecomputedOnTheSecondRebakeAfterTheStrokeEnds) {
  TerrainScene s(Fill(24, 12, '.'), 1);
  PaintModule* m = s.Paint();
  s.Frames(2);
  ASSERT_TRUE(m->IsListening());
  s.MouseDown({0.5f, 0, 0.8f});
  s.MouseTo({1.5f, 0, 0.8f});
  s.MouseTo({2.5f, 0, 0.8f});
  EXPECT_EQ(m->needRefreshPathCount, 0);
  const uint64_t updates = s.level.surface.Get()->UpdateCount();
  s.MouseUp();  // the end, then the first update after it in this frame
  EXPECT_TRUE(m->firstEndPaint);
  EXPECT_EQ(m->needRefreshPathCount, 1);
  s.Frame();  // the second: the path is recomputed
  EXPECT_EQ(m->needRefreshPathCount, 0);
  s.Frames(10);
  EXPECT_EQ(m->needRefreshPathCount, 0);
  EXPECT_EQ(s.level.surface.Get()->UpdateCount(), updates + 12) << "one update every frame";
  EXPECT_GT(s.Group()->stats.rebakes, 0);
}

TEST(FarmPaint, StrokeEndWithoutAnyPaintOrOutsideRescueRecomputesNothing) {
  struct Case {
    const char* name;
    char ground;
    bool rescueAtEnd;
  } cases[] = {{"over road: nothing painted", '#', true}, {"ends outside rescue", '.', false}};
  for (const Case& c : cases) {
    TerrainScene s(Fill(24, 12, c.ground), 1);
    s.Frames(2);
    s.MouseDown({0.5f, 0, 0.8f});
    s.MouseTo({2.5f, 0, 0.8f});
    EXPECT_EQ(s.Paint()->firstStartPaint, c.ground == '.') << c.name;
    if (!c.rescueAtEnd) s.Flow()->state = LevelState::pick;
    s.MouseUp();
    // Either no paint to follow up (the updates ask nothing) or no count.
    EXPECT_FALSE(s.Paint()->firstEndPaint && s.Paint()->needRefreshPathCount > 0) << c.name;
    s.Frames(4);
    EXPECT_EQ(s.Paint()->needRefreshPathCount, c.rescueAtEnd ? 2 : 0) << c.name << ": never counted down";
  }
}

TEST(FarmPaint, DustFollowsTheFingerWhilePaintingAndStopsOverRoad) {
  TerrainScene s(Fill(36, 12, '.'), 1);
  s.Frame();
  EarthFX* fx = s.Paint()->paintFX.Get();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->Object().Parent(), &s.Group()->Object()) << "under the terrain object";
  const Vec3 a(0.8f, 0, 0.8f), b(1.8f, 0, 0.8f);
  s.MouseDown(a);
  s.MouseTo(b);
  EXPECT_FLOAT_EQ(fx->RateOverTime(), 20.0f);
  // Placed where the finger was at the end of the previous frame.
  EXPECT_NEAR(fx->Object().Position().x, a.x, 1e-3f);
  s.MouseTo(b);  // no move: nothing changes
  EXPECT_FLOAT_EQ(fx->RateOverTime(), 0.0f);
  s.MouseTo(glm::mix(a, b, 0.5f));  // back over painted road
  EXPECT_FLOAT_EQ(fx->RateOverTime(), 0.0f);
}

// A road painted across a gap of base ground joins two pieces of road: the
// navigation mesh over the top-layer blocks connects them.
TEST(FarmPaint, RoadPaintedAcrossAGapCompletesTheNavigationPath) {
  // 48 x 24: road left of x = 18 and right of x = 30, base ground between
  // (world x 2.5 to 3.9).
  std::vector<std::string> rows = Fill(48, 24, '#');
  for (int y = 0; y < 24; ++y)
    for (int x = 19; x < 30; ++x) Put(rows, x, y, '.');
  TerrainScene s(rows, 2);
  s.Frames(2);
  const Vec3 left(1.2f, 0, 1.6f), right(5.2f, 0, 1.6f);
  EXPECT_EQ(s.PathStatus(left, right), NavPathStatus::partial);
  s.MouseStroke({2.0f, 0, 1.6f}, {4.4f, 0, 1.6f});
  s.Frames(2);
  EXPECT_EQ(s.PathStatus(left, right), NavPathStatus::complete);
  EXPECT_TRUE(s.Group()->IsOnFloor({3.2f, 0, 1.6f}));
}

// What one attempt's strokes do to the module (what reaches the team and the
// goals: PaintModuleTest).
TEST(PaintModule, FirstPaintOfAnAttemptIsMarkedOnceAndARetryKeepsIt) {
  TerrainScene s(Fill(24, 12, '.'), 1);
  PaintModule* m = s.Paint();
  s.MouseStroke({0.5f, 0, 0.8f}, {1.5f, 0, 0.8f});
  s.MouseStroke({0.5f, 0, 1.2f}, {1.5f, 0, 1.2f});
  EXPECT_TRUE(m->firstPaintAsNew);
  EXPECT_TRUE(m->firstStartPaint);
  EXPECT_TRUE(m->firstEndPaint);
  EXPECT_GT(s.tutorial.stops, 1) << "every painting frame stops the tutorial animation";
  EXPECT_TRUE(s.vibration->isPlaying) << "every paint update opens the haptics' play window";
  // A retry keeps firstPaintAsNew; a first attempt clears it.
  s.Flow()->retryCount = 1;
  m->GameStart();
  EXPECT_TRUE(m->firstPaintAsNew);
  EXPECT_FALSE(m->firstStartPaint);
  EXPECT_FALSE(m->firstEndPaint);
  s.Flow()->retryCount = 0;
  m->GameStart();
  EXPECT_FALSE(m->firstPaintAsNew);
  s.MouseStroke({2.6f, 0, 0.8f}, {3.0f, 0, 0.8f});  // new ground
  EXPECT_TRUE(m->firstStartPaint) << "once again in the new attempt";
}

// A stroke reaches the listener in order; a followed one also feeds the path.
TEST(FarmPaint, AStrokeReachesItsListenerInOrder) {
  struct Case {
    const char* name;
    bool follow;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"free", false, {"begin", "painted", "frame", "painted", "frame", "end"}},
      {"followed", true, {"begin", "path", "painted", "frame", "path", "painted", "frame", "path", "end"}},
  };
  for (const Case& c : cases) {
    TerrainScene s(Fill(36, 12, '.'), 1);
    test::StrokeRecorder* rec = s.RecordStrokes();
    rec->followFinger = c.follow;
    s.MouseDown({0.8f, 0, 0.8f});
    s.MouseTo({1.6f, 0, 0.8f});
    s.MouseTo({2.4f, 0, 0.8f});
    s.MouseTo({2.4f, 0, 0.8f});  // no move: nothing painted, nothing told
    s.MouseUp();
    EXPECT_EQ(rec->events, c.events) << c.name;
    EXPECT_EQ(s.Paint()->firstStartPaint, false) << "the module heard nothing";
  }
}

TEST(PaintModule, CameraTargetFollowsPaintNearTheScreenEdges) {
  struct Case {
    float screenY;
    bool moves;
  } cases[] = {{0.1f, true}, {0.39f, true}, {0.4f, false}, {0.79f, false}, {0.8f, true}};
  for (const Case& c : cases) {
    TerrainScene s(Fill(6, 6, '.'), 1);
    CameraFollower* cam = s.Camera();
    cam->pattern = CameraFollower::Pattern::finger;
    cam->fingerObj1 = {1.0f, 2.0f, 3.0f};
    s.Paint()->OnPaintUpdate({0.5f, c.screenY}, {3.0f, 0.0f, 5.0f});
    EXPECT_EQ(cam->fingerObj1, c.moves ? Vec3(8.0f, 0.0f, 5.0f) : Vec3(1.0f, 2.0f, 3.0f)) << c.screenY;
    // Outside the finger pattern painting leaves the camera alone.
    cam->pattern = CameraFollower::Pattern::target_rescuer;
    cam->fingerObj1 = {1.0f, 2.0f, 3.0f};
    s.Paint()->OnPaintUpdate({0.5f, c.screenY}, {3.0f, 0.0f, 5.0f});
    EXPECT_EQ(cam->fingerObj1, Vec3(1.0f, 2.0f, 3.0f));
  }
}

TEST(PaintModule, TutorialHintPreparedNearItsPointShowsWhenTheStrokeEnds) {
  // Two hints: one for step 1 only, one for any step.
  TutorialData* data = nullptr;
  const char* kTables = R"({"paintHints": [
      {"tutorIdx": 271, "animIdx": 272, "x": 6.62, "z": 2.79, "step": 1},
      {"tutorIdx": 184, "animIdx": 185, "x": 11.3, "z": 5.46}]})";
  struct Case {
    const char* name;
    int tutorId;
    int step;
    Vec3 painted;
    bool shown;
  } cases[] = {
      {"near, right step", 271, 1, {6.62f, 0, 3.5f}, true},
      {"wrong step", 271, 0, {6.62f, 0, 3.5f}, false},
      {"too far", 271, 1, {6.62f, 0, 4.3f}, false},
      {"another tutorial", 270, 1, {6.62f, 0, 2.79f}, false},
      {"any step", 184, 7, {11.3f, 0, 5.46f}, true},
  };
  for (const Case& c : cases) {
    TerrainScene s(Fill(6, 6, '.'), 1);
    data = s.w.CreateObject("Tutorials")->AddComponent<TutorialData>();
    data->tables.ReadText(kTables, "test tables");
    G::tutorials = data;
    s.tutorial.tutorId = c.tutorId;
    s.tutorial.step = c.step;
    s.Paint()->OnPaintUpdate({0.5f, 0.5f}, c.painted);
    EXPECT_TRUE(s.tutorial.shown.empty()) << "shown only when the stroke ends";
    s.Paint()->OnPaintEnd();
    EXPECT_EQ(s.tutorial.shown.size(), c.shown ? 1u : 0u) << c.name;
    if (c.shown) {
      EXPECT_EQ(s.tutorial.shown[0].first, c.tutorId) << c.name;
    }
    EXPECT_EQ(s.Paint()->prepareTutorIdx, 0) << "cleared at the end";
    s.Paint()->OnPaintEnd();
    EXPECT_EQ(s.tutorial.shown.size(), c.shown ? 1u : 0u) << c.name << ": once";
  }
}

}  // namespace
}  // namespace ri
