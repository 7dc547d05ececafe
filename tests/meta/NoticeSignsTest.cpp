// The "!" over a beast that notices the team, on a beast level played with
// its naive road (the wolf's ground is joined to the team's road).
#include <gtest/gtest.h>

#include <string>

#include "ProcessStatics.h"

#include "app/Game.h"
#include "core/G.h"
#include "hazards/Predator.h"
#include "level/GimmickModule.h"
#include "level/records/Gimic.h"
#include "meta/NoticeSigns.h"
#include "meta/UIManager.h"
#include "platform/data/Files.h"
#include "platform/input/InputScript.h"
#include "platform/scene/GameObject.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct NoticeSignsTest : ::testing::Test {
  void TearDown() override { test::ResetProcessStatics(); }
};

TEST_F(NoticeSignsTest, ABeastThatStartsAChaseShowsTheSignOverItForAWhile) {
  AppOptions o;
  o.headless = true;
  o.level = 13;
  Game g(o);
  std::string text, err;
  ASSERT_TRUE(ReadFileText(std::string(RI_DEFAULT_DATA_DIR) + "/LevelData/src/Level13.naive.json", text));
  InputScript s;
  ASSERT_TRUE(s.Parse(text, &err)) << err;
  g.SetScript(std::move(s));
  ASSERT_TRUE(g.Boot());

  auto beast = []() -> Gimic* {
    const GimmickModule* gm = G::gimmick.Get();
    if (gm)
      for (const Ref<Gimic>& r : gm->list)
        if (dynamic_cast<const IPredator*>(r.Get())) return r.Get();
    return nullptr;
  };
  NoticeSigns* signs = nullptr;
  int chaseFrame = -1;
  for (int i = 0; i < 60 * 20 && chaseFrame < 0; ++i) {
    g.Frame(kDt);
    if (!signs && G::ui.Get()) signs = G::ui->Object().GetComponentInChildren<NoticeSigns>(true);
    Gimic* b = beast();
    if (b && dynamic_cast<const IPredator*>(b)->IsChasing()) {
      chaseFrame = i;
    } else if (signs) {
      ASSERT_EQ(signs->ShownCount(), 0u) << "no sign before the beast notices anything, frame " << i;
    }
  }
  ASSERT_NE(signs, nullptr);
  ASSERT_GE(chaseFrame, 0) << "the wolf never gave chase";
  g.Frame(kDt);
  ASSERT_EQ(signs->ShownCount(), 1u) << "the sign pops the moment the chase starts";
  // Over the beast, whose feet are below it on the screen.
  const Vec2 feet = G::ui->WorldToUIPos(beast()->Object().Position());
  const Vec2 at = signs->FirstShownPosition();
  EXPECT_NEAR(at.x, feet.x, 60.0f);
  EXPECT_GT(at.y, feet.y + 50.0f);

  // It goes after its time (or with the loss the chase leads to), unless
  // the beast lost its way and found it again meanwhile.
  bool chasing = true, again = false;
  for (int i = 0; i < int((signs->showTime + 0.1f) / kDt); ++i) {
    g.Frame(kDt);
    const Gimic* b = beast();
    const bool now = b && dynamic_cast<const IPredator*>(b)->IsChasing();
    again = again || (now && !chasing);
    chasing = now;
  }
  ASSERT_FALSE(again);
  EXPECT_EQ(signs->ShownCount(), 0u);
}

}  // namespace
}  // namespace ri
