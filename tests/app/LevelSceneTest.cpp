// The level scene as one composition, end to end through the headless game:
// every start path gives the first attempt the theme row's materials, a
// retry rebuilds the same level in place and keeps what lives across
// attempts, and a level's text record is read once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <unistd.h>

#include "core/G.h"
#include "app/Game.h"
#include "core/Level.h"
#include "level/records/LevelJson.h"
#include "level/LevelMaker.h"
#include "level/Theme.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/JsonRead.h"
#include "platform/scene/GameObject.h"
#include "terrain/EarthFX.h"
#include "terrain/FarmGroup.h"
#include "terrain/FarmLayer.h"
#include "terrain/FarmPaint.h"
#include "terrain/FarmQuad.h"
#include "navigation/PaintModule.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;
const std::string kData = RI_DEFAULT_DATA_DIR;
const std::string kLevel5 = kData + "/LevelData/Level5";

struct TempDir {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("ri-scene-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TempDir() { std::filesystem::create_directories(path); }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// Boots a headless game and runs frames until its first level is built
// (level-file reads finish in the background, so those runs may wait).
void BootUntilBuilt(Game& g) {
  ASSERT_TRUE(g.Boot());
  for (int i = 0; i < 2000 && !g.LevelBuilt(); ++i) {
    g.Frame(kDt);
    if (!g.LevelBuilt()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(g.LevelBuilt());
  g.Frame(kDt);
}

// Every layer in use, each block's renderer, the flat plane and the dust
// carry the current theme row's materials.
void ExpectThemeMaterials(World& w) {
  const Theme* theme = G::theme;
  ASSERT_NE(theme, nullptr);
  FarmGroup* g = w.FindComponent<FarmGroup>(true);
  ASSERT_NE(g, nullptr);
  ASSERT_GT(g->layerCount, 0);
  for (int i = 0; i < g->layerCount; ++i) {
    SCOPED_TRACE(i);
    FarmLayer* l = g->LayerAt(i);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->quadMat, theme->LayerMaterial(i, false));
    EXPECT_EQ(l->quadMat_gpu, theme->LayerMaterial(i, true));
    int shown = 0;
    for (int y = 0; y < g->quadNumY; ++y) {
      for (int x = 0; x < g->quadNumX; ++x) {
        const FarmQuad* q = l->Quad(x, y);
        if (!q || q->quadState == QuadState::empty || !q->Renderer()) continue;
        const auto& want = q->quadState == QuadState::full ? l->quadMat_gpu : l->quadMat;
        EXPECT_EQ(q->Renderer()->GetMaterial(), want.get()) << x << "," << y;
        ++shown;
      }
    }
    EXPECT_GT(shown, 0);
  }
  GameObject* plane = g->fakePlane.Get();
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->GetComponent<MeshRenderer>()->GetMaterial(), theme->PlaneMaterial().get());
  PaintModule* paint = G::paint.Get();
  ASSERT_NE(paint, nullptr);
  EarthFX* fx = paint->paintFX.Get();
  ASSERT_NE(fx, nullptr);
  std::vector<ParticleSystem*> systems;
  w.FindComponents(systems, true);
  int dust = 0;
  for (ParticleSystem* p : systems) {
    if (&p->Object() != &fx->Object() && !p->Object().IsChildOf(&fx->Object())) continue;
    EXPECT_EQ(p->material, theme->DustMaterial());
    ++dust;
  }
  EXPECT_GT(dust, 0);
}

TEST(LevelScene, EveryStartPathGivesTheFirstAttemptTheThemeRowsMaterials) {
  TempDir dir;
  // Level 5's row (purple) differs from the table's first row (beach).
  std::string txt;
  ASSERT_TRUE(ReadFileText(kLevel5 + ".txt", txt));
  std::filesystem::copy_file(kLevel5 + ".png", dir / "Level5.png");
  std::filesystem::copy_file(kLevel5 + ".txt", dir / "Level5.txt");
  LevelJson json;
  json.theme = int(ThemeType::poison);
  ASSERT_TRUE(WriteFileAtomic(dir / "poison.json", WriteJson(json.Write())));

  struct Case {
    const char* name;
    int level = 0;
    std::string levelsDir, json, file;
    int row;
  };
  const Case cases[] = {
      {"built-in table", 5, "", "", "", 3},
      {"level folder", 0, dir.path.string(), "", "", 3},
      {"JSON on an island", 0, "", dir / "poison.json", kLevel5 + ".png", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppOptions o;
    o.headless = true;
    o.level = c.level;
    o.levelsDir = c.levelsDir;
    o.levelJson = c.json;
    o.levelFile = c.file;
    Game g(o);
    BootUntilBuilt(g);
    ASSERT_NE(G::theme, nullptr);
    EXPECT_EQ(G::theme->index, c.row);
    ExpectThemeMaterials(g.GetWorld());
  }
}

TEST(LevelScene, ARetryRebuildsTheSameFileLevelInPlaceAndKeepsWhatOutlivesAnAttempt) {
  AppOptions o;
  o.headless = true;
  o.levelFile = kData + "/LevelData/Level3.png";
  o.levelText = kData + "/LevelData/Level3.txt";
  Game g(o);
  BootUntilBuilt(g);
  for (int i = 0; i < 10; ++i) g.Frame(kDt);
  const Json before = g.Report();
  ASSERT_FALSE(before["hazards"].empty()) << before.dump();
  Level* level = G::level.Get();
  PaintModule* paint = G::paint.Get();
  LevelMaker* maker = G::levelMaker.Get();
  ASSERT_TRUE(level && paint && maker);
  FarmGroup* group = level->farmGroup.Get();
  ASSERT_NE(group, nullptr);
  const auto span = std::as_const(*group).Terrain().Grid().Cells();
  const std::vector<uint8_t> cells(span.begin(), span.end());
  paint->firstPaintAsNew = true;
  paint->firstStartPaint = true;
  FarmPaint* painter = group->LayerAt(0)->Object().GetComponent<FarmPaint>();
  ASSERT_NE(painter, nullptr);
  painter->isDrawing = true;
  level->RecordLastRewardADTime();
  const double rewardTime = level->lastRewardADTime;
  const int loads = maker->loads;

  level->GameLose(false);
  for (int i = 0; i < 120; ++i) g.Frame(kDt);
  const Json after = g.Report();
  EXPECT_EQ(after["outcome"], "running");
  EXPECT_EQ(after["retryCount"], 1);
  // The same scene objects, rebuilt once in place.
  EXPECT_EQ(G::level.Get(), level);
  EXPECT_EQ(G::paint.Get(), paint);
  EXPECT_EQ(G::levelMaker.Get(), maker);
  EXPECT_EQ(maker->loads, loads + 1);
  // The same island, the same hazards and lumps.
  const auto now = std::as_const(*group).Terrain().Grid().Cells();
  EXPECT_EQ(std::vector<uint8_t>(now.begin(), now.end()), cells);
  EXPECT_EQ(after["hazards"], before["hazards"]);
  EXPECT_EQ(after["lumps"], before["lumps"]);
  EXPECT_EQ(after["goals"], before["goals"]);
  // Every start restarts painting and ends the painters' strokes; what lives
  // across attempts stays.
  EXPECT_FALSE(paint->firstStartPaint);
  EXPECT_FALSE(painter->isDrawing);
  EXPECT_TRUE(paint->firstPaintAsNew);
  EXPECT_EQ(level->lastRewardADTime, rewardTime);
  // A start as new forgets the first paint.
  maker->Rebuild(true);
  EXPECT_FALSE(paint->firstPaintAsNew);
  EXPECT_EQ(level->retryCount, 0);
}

TEST(LevelScene, AMalformedTextRecordIsReportedOncePerStart) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir / "Level3.txt", "{ theme: 1"));
  AppOptions o;
  o.headless = true;
  o.levelFile = kData + "/LevelData/Level3.png";
  o.levelText = dir / "Level3.txt";
  log::Capture cap;
  Game g(o);
  BootUntilBuilt(g);
  // The retry builds from the record already read.
  G::level->GameLose(false);
  for (int i = 0; i < 120; ++i) g.Frame(kDt);
  ASSERT_EQ(G::level->retryCount, 1);
  int reports = 0;
  for (const std::string& e : cap.Errors()) reports += e.find("Wrong Format : Level3") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace ri
