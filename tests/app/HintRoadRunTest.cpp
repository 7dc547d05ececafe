// The hint on a level without a tutorial, played by script as `sim` plays
// it: the hint button, the ghost line of the level's winning road, and what
// a loss, a retry and a new level do to it.
#include <algorithm>

#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"

#include "app/Game.h"
#include "core/G.h"
#include "meta/TutorUI.h"
#include "meta/UIManager.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/TempDir.h"
#include "platform/ui/AllocCounter.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

using HintRoadRun = test::HeadlessGameTest;

std::string DataPath(const std::string& rel) { return std::string(RI_DEFAULT_DATA_DIR) + "/" + rel; }

Json ReadJsonFile(const std::string& path) {
  std::string text;
  EXPECT_TRUE(ReadFileText(path, text)) << path;
  return Json::parse(text);
}

Json RunTo(Game& g, double t) {
  while (g.GetWorld().GetClock().time < t) g.Frame(1.0f / 60.0f);
  return g.Report();
}

const TutorUI& Tutor() { return *G::ui.Get()->tutorUI.Get(); }

// Level 14 has no tutorial; its record carries the road of its solution.
// The hint, then its naive road (which the wolf ends) painted over the ghost.
TEST_F(HintRoadRun, TheHintDrawsTheSolutionsRoadUntilTheLossAndAgainOnTheRetry) {
  Json script = ReadJsonFile(DataPath("LevelData/src/Level14.naive.json"));
  for (Json& e : script) e["t"] = e["t"].get<double>() + 6.0;
  script.insert(script.begin(), Json{{"t", 1.0}, {"type", "press"}, {"button", "SkipBtn"}});
  AppOptions o = HeadlessOptions();
  o.level = 14;
  auto g = Boot(o, script.dump().c_str());

  Json r = RunTo(*g, 0.9);
  EXPECT_EQ(r["tutor"]["id"], -1);
  EXPECT_EQ(r["ui"]["hintShown"], true) << "a level without a tutorial offers its road";
  EXPECT_EQ(r["tutor"]["ghostPoints"], 0);

  r = RunTo(*g, 2.0);
  EXPECT_EQ(r["retryCount"], 1) << "the granted hint replays the level";
  EXPECT_EQ(r["tutor"]["open"], true);
  EXPECT_EQ(r["ui"]["hintShown"], false) << "nothing more to offer";
  EXPECT_EQ(r["serviceEvents"]["byKind"]["analytics.Design"], 1) << "the hint event";
  // The ghost's points are the record's road, stroke by stroke, just over
  // the road's top; each one is a point the solution script paints through.
  const std::vector<HintStroke>& road = G::Flow()->HintRoad();
  ASSERT_EQ(road.size(), 2u);
  EXPECT_EQ(r["tutor"]["ghostStrokes"], 2);
  const std::span<const Vec3> ghost = Tutor().GhostPoints();
  ASSERT_EQ(r["tutor"]["ghostPoints"], ghost.size());
  ASSERT_EQ(ghost.size(), HintRoadPointCount(road));
  std::vector<Vec2> painted;
  for (const Json& e : ReadJsonFile(DataPath("LevelData/src/Level14.solution.json")))
    if (e.contains("world")) painted.push_back({e["world"][0].get<float>(), e["world"][1].get<float>()});
  size_t i = 0, from = 0;
  for (const HintStroke& s : road) {
    for (const Vec2& p : s.points) {
      EXPECT_EQ(ghost[i++], Vec3(p.x, TutorUI::kGhostLift, p.y));
      const auto at = std::find_if(painted.begin() + long(from), painted.end(),
                                   [&](Vec2 q) { return glm::distance(p, q) < 1e-3f; });
      ASSERT_NE(at, painted.end()) << "(" << p.x << ", " << p.y << ") is no later point of the solution";
      from = size_t(at - painted.begin()) + 1;
    }
  }

  r = RunTo(*g, 8.0);
  EXPECT_EQ(r["tutor"]["ghostPoints"], ghost.size()) << "painting keeps the line";
  r = RunTo(*g, 9.3);
  ASSERT_EQ(r["outcome"], "lost");
  EXPECT_EQ(r["tutor"]["ghostPoints"], 0) << "the level is over";
  r = RunTo(*g, 10.5);
  EXPECT_EQ(r["retryCount"], 2);
  EXPECT_EQ(r["tutor"]["open"], true) << "a retry keeps the hint";
  EXPECT_EQ(r["tutor"]["ghostPoints"], ghost.size());
  EXPECT_EQ(r["ui"]["hintShown"], false);

  // A new start of the next level ends the hint; that level offers its own.
  G::Flow()->NextLevel();
  r = RunTo(*g, 13.0);
  EXPECT_EQ(r["tutor"]["open"], false);
  EXPECT_EQ(r["tutor"]["ghostPoints"], 0);
  EXPECT_EQ(r["ui"]["hintShown"], true);
}

TEST_F(HintRoadRun, TheGhostLineAllocatesNothingFromFrameToFrame) {
  AppOptions o = HeadlessOptions();
  o.level = 14;
  auto g = Boot(o, R"([{"t":1.0,"type":"press","button":"SkipBtn"}])");
  RunTo(*g, 2.5);
  TutorUI& tutor = *G::ui.Get()->tutorUI.Get();
  ASSERT_FALSE(tutor.GhostPoints().empty());
  long withGhost = 0;
  {
    test::AllocCounter count;
    RunTo(*g, 3.0);
    withGhost = count.Count();
  }
  tutor.HideGhost();
  RunTo(*g, 3.5);
  long without = 0;
  {
    test::AllocCounter count;
    RunTo(*g, 4.0);
    without = count.Count();
  }
  EXPECT_LE(withGhost, without) << "the ghost line adds no allocation";
}

// The same island from a picture and a text record: with the record's road
// the hint is offered, without one it is not, and neither logs an error.
TEST_F(HintRoadRun, ALevelWhoseRecordHasNoRoadOffersNoHint) {
  Json record = ReadJsonFile(DataPath("LevelData/Level14.txt"));
  ASSERT_TRUE(record.contains("hintRoad"));
  for (const bool withRoad : {true, false}) {
    SCOPED_TRACE(withRoad ? "with its road" : "without a road");
    test::TempDir dir;
    if (!withRoad) record.erase("hintRoad");
    dir.Write("Level14.txt", record.dump());
    AppOptions o = HeadlessOptions();
    o.levelFile = DataPath("LevelData/Level14.png");
    o.levelText = dir / "Level14.txt";
    log::Capture cap;
    auto g = Boot(o);
    const Json r = RunTo(*g, 3.0);
    EXPECT_EQ(r["ui"]["hintShown"], withRoad);
    EXPECT_EQ(r["tutor"]["open"], false);
    EXPECT_EQ(r["tutor"]["ghostPoints"], 0);
    EXPECT_TRUE(cap.Errors().empty()) << cap.Errors().front();
  }
}

}  // namespace
}  // namespace ri
