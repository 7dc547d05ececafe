#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CoreTestSupport.h"

#include "app/Game.h"
#include "core/G.h"
#include "core/Level.h"
#include "meta/CompletePage.h"
#include "meta/TreasurePage.h"
#include "meta/UIManager.h"
#include "meta/record/Record.h"
#include "platform/ui/UIButton.h"
#include "navigation/CameraFollower.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace ri {
namespace {

using Layout = test::HeadlessGameTest;

// The boxes (canvas units) of the named objects under `root`, each required.
std::vector<std::pair<std::string, UIBox>> Boxes(GameObject& root, std::initializer_list<const char*> names) {
  std::vector<std::pair<std::string, UIBox>> out;
  for (const char* n : names) {
    // "Page/Part" looks in the page only.
    const std::string_view name(n);
    const size_t slash = name.find('/');
    GameObject* in = slash == std::string_view::npos ? &root : root.FindDescendant(name.substr(0, slash));
    GameObject* o = in ? in->FindDescendant(slash == std::string_view::npos ? name : name.substr(slash + 1)) : nullptr;
    EXPECT_NE(o, nullptr) << n;
    if (o) out.emplace_back(n, UIRect::Of(o)->CanvasBox());
  }
  return out;
}

void ExpectApartAndOnScreen(const std::vector<std::pair<std::string, UIBox>>& boxes, Vec2 canvas) {
  const UIBox screen{Vec2(0), canvas};
  for (size_t i = 0; i < boxes.size(); ++i) {
    const UIBox& a = boxes[i].second;
    EXPECT_TRUE(screen.Contains(a.min) && screen.Contains(a.max)) << boxes[i].first << " leaves the screen";
    for (size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(a.Overlaps(boxes[j].second)) << boxes[i].first << " overlaps " << boxes[j].first;
  }
}

// From a square window to a very tall phone and a wide desktop one: the
// cover's title and its tap line, the HUD in play, the complete page over it
// and the treasure room keep apart and on screen, and the whole island is in
// view.
TEST_F(Layout, PagesAndHudKeepApartAndTheIslandIsInViewAtEveryWindowSize) {
  const struct {
    int w, h;
  } kSizes[] = {{480, 480}, {540, 960}, {960, 540}, {1280, 720}, {720, 1600}, {2560, 1440}};
  for (const auto& size : kSizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    AppOptions o;
    o.headless = true;
    o.level = 1;
    o.windowWidth = size.w;
    o.windowHeight = size.h;
    Game g(o);
    ASSERT_TRUE(g.Boot());
    for (int i = 0; i < 90 && !g.LevelBuilt(); ++i) g.Frame(1.0f / 60.0f);
    ASSERT_TRUE(g.LevelBuilt());
    for (int i = 0; i < 60; ++i) g.Frame(1.0f / 60.0f);
    UIManager* ui = G::ui.Get();
    ASSERT_NE(ui, nullptr);
    GameObject& root = ui->Object();
    const Vec2 canvas = ui->canvas->Size();

    ExpectApartAndOnScreen(Boxes(root, {"CoverPage/Title", "TapToStart"}), canvas);

    // The island's ground, corner to corner, through the game camera: on
    // screen, and filling most of the short side (a landscape window keeps a
    // portrait play area, so the island spans most of its height, and its
    // near edge most of a portrait width).
    const CameraFollower* cam = G::camera.Get();
    ASSERT_NE(cam, nullptr);
    const float iw = cam->IslandWidth(), id = cam->IslandDepth();
    ASSERT_GT(iw, 0);
    const UIBox screen{Vec2(0), canvas};
    UIBox island{Vec2(1e9f), Vec2(-1e9f)};
    for (const Vec3 corner : {Vec3(0, 0, 0), Vec3(iw, 0, 0), Vec3(0, 0, id), Vec3(iw, 0, id)}) {
      const Vec2 p = ui->WorldToUIPos(corner) + canvas * 0.5f;
      island = {glm::min(island.min, p), glm::max(island.max, p)};
      EXPECT_TRUE(screen.Contains(p)) << "island corner " << corner.x << "," << corner.z << " at " << p.x << ","
                                      << p.y << " of " << canvas.x << "x" << canvas.y;
    }
    const float shortSide = std::min(canvas.x, canvas.y);
    EXPECT_GT(island.max.x - island.min.x, 0.6f * shortSide) << "island width in canvas units";
    EXPECT_GT(island.max.y - island.min.y, 0.6f * shortSide) << "island depth in canvas units";

    ui->DismissCover();
    for (int i = 0; i < 60; ++i) g.Frame(1.0f / 60.0f);
    ExpectApartAndOnScreen(
        Boxes(root, {"LevelBtn", "KeyIconContainer", "Coin", "Diamond", "LeftEdge", "RightEdge"}), canvas);

    G::record->levelCoinCount = 25;
    G::record->levelGemCount = 4;
    G::level->GameWin();
    for (int i = 0; i < 60 * 5 && !ui->IsCompletePageShown(); ++i) g.Frame(1.0f / 60.0f);
    ASSERT_TRUE(ui->IsCompletePageShown());
    for (int i = 0; i < 30; ++i) g.Frame(1.0f / 60.0f);
    ExpectApartAndOnScreen(Boxes(root, {"CompletePage/Title", "CompletePage/Progress", "Reward", "GemReward", "NextLevelBtn", "LevelBtn", "KeyIconContainer",
                                        "Coin", "Diamond"}),
                           canvas);

    // The treasure room with its keys spent: the prize, the chests, the key
    // row, the reward and no-thanks buttons and the counters they fill.
    G::record->gameKeyCount = 3;
    ui->completePage->OnTreasurePress();
    ASSERT_TRUE(ui->IsTreasurePageShown());
    for (int i = 0; i < 150; ++i) g.Frame(1.0f / 60.0f);
    for (int c = 0; c < 3; ++c) ui->treasurePage->slots[size_t(c)]->btn->onClick.Invoke();
    for (int i = 0; i < 140; ++i) g.Frame(1.0f / 60.0f);
    ExpectApartAndOnScreen(Boxes(root, {"TreasurePage/BigPrizePanel", "TreasurePage/Chests", "TreasurePage/KeyPanel",
                                        "RewardBtn", "TreasurePage/NoThanksBtn", "Coin", "Diamond"}),
                           canvas);
  }
}

}  // namespace
}  // namespace ri
