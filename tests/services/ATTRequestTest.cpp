/*
 * Runs the first scene in a real World and checks that it loads the main scene when frames begin,
 * not while it is being loaded.
 */
#include <gtest/gtest.h>

#include "core/G.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "services/ATTRequest.h"

namespace ri {
namespace {

TEST(ATTRequest, TheFirstSceneMovesOnToMainOnItsFirstFrame) {
  World w;
  int mainBuilt = 0;
  RegisterFirstScene(w, "First");
  w.RegisterScene(G::MainScene, G::MainSceneBuildIndex, [&mainBuilt](World&) { ++mainBuilt; });
  w.LoadScene("First");
  w.FlushSceneLoads();
  EXPECT_EQ(w.ActiveSceneBuildIndex(), 0);
  EXPECT_EQ(mainBuilt, 0);
  // The extra frames would reveal a second load.
  for (int i = 0; i < 3; ++i) w.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(mainBuilt, 1);  // once
  EXPECT_EQ(w.ActiveSceneName(), G::MainScene);
  EXPECT_EQ(w.FindComponent<ATTRequest>(true), nullptr);
}

}  // namespace
}  // namespace ri
