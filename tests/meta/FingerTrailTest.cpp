// The dots under the painting finger, on level 1 painted by its solution's
// stroke in a headless game.
#include <gtest/gtest.h>

#include <string>

#include "core/CoreTestSupport.h"

#include "app/Game.h"
#include "core/G.h"
#include "meta/FingerTrail.h"
#include "meta/UIManager.h"
#include "navigation/PaintModule.h"
#include "platform/data/Files.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace ri {
namespace {

using FingerTrailRun = test::HeadlessGameTest;

// While the stroke paints, dots follow the finger (the newest where it
// painted last) and never more than the trail holds; a moment after the
// finger lifts they are all gone.
TEST_F(FingerTrailRun, DotsFollowThePaintingFingerAndFadeAwayWhenItLifts) {
  AppOptions o = HeadlessOptions();
  o.level = 1;
  std::string script;
  ASSERT_TRUE(ReadFileText(std::string(RI_DEFAULT_DATA_DIR) + "/LevelData/src/Level1.solution.json", script));
  auto g = Boot(o, script.c_str());
  // The stroke runs from 1.0 s to 1.65 s of game time.
  Frames(*g, 60 + 24);
  ASSERT_TRUE(G::ui.Get());
  GameObject* root = G::ui->Object().FindDescendant("FingerTrail");
  ASSERT_NE(root, nullptr);
  const FingerTrail* trail = root->GetComponent<FingerTrail>();
  ASSERT_NE(trail, nullptr);
  EXPECT_GE(trail->Shown(), 3);
  EXPECT_LE(trail->Shown(), FingerTrail::kDots);
  // The most opaque dot is the newest: where the finger painted last.
  const UIImage* newest = nullptr;
  for (const UIImage* d : trail->dots)
    if (d->Object().ActiveSelf() && (!newest || d->Color().a > newest->Color().a)) newest = d;
  ASSERT_NE(newest, nullptr);
  const Vec2 at = G::ui->WorldToUIPos(G::paint->tempMouseWorldPos);
  EXPECT_LT(glm::length(UIRect::Of(&newest->Object())->AnchoredPosition() - at), trail->spacing + 1.0f);

  Frames(*g, 60);  // the finger is up well over a dot's life
  EXPECT_EQ(trail->Shown(), 0);
}

}  // namespace
}  // namespace ri
