// The debug-line switch follows the stored "ShowGizmos" on a desktop build
// and stores every F2 toggle; a phone never shows debug lines.
#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"

#include "app/DevGizmos.h"
#include "meta/record/MyPrefs.h"
#include "platform/components/RenderSystem.h"
#include "platform/core/Device.h"
#include "platform/data/Prefs.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

struct DevGizmosTest : test::HeadlessGameTest {
  PrefsStore store;
  World w;
  void SetUp() override {
    HeadlessGameTest::SetUp();
    store.OpenInMemory();
    MyPrefs::SetStore(&store);
  }
};

TEST_F(DevGizmosTest, StoredSwitchDrivesTheDebugLinesOfADeveloperSessionOffAPhone) {
  struct Case {
    PlatformKind kind;
    int stored;  // -1: nothing stored
    bool developer;
    bool shown;
  } const cases[] = {
      {PlatformKind::other, -1, true, true},  // on unless switched off
      {PlatformKind::other, 1, true, true},
      {PlatformKind::other, 0, true, false},
      {PlatformKind::windowsPlayer, 0, true, false},
      {PlatformKind::android, 1, true, false},
      {PlatformKind::other, 1, false, false},  // a player never starts with them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Device::KindName(c.kind) << " " << c.stored << " " << c.developer);
    store.OpenInMemory();
    if (c.stored >= 0) store.SetInt("ShowGizmos", c.stored);
    Device::SetKind(c.kind);
    RenderSystem& rs = w.System<RenderSystem>();
    rs.showDebug = !c.shown;
    ApplyStoredGizmos(rs, c.developer);
    EXPECT_EQ(rs.showDebug, c.shown);
  }
}

TEST_F(DevGizmosTest, F2InAGameTogglesTheLinesAndStoresTheSwitch) {
  MyPrefs::SetStore(nullptr);
  auto g = Boot(HeadlessOptions(), R"([{"t":0.1,"type":"key","key":"f2"}])");
  RenderSystem& rs = g->GetWorld().System<RenderSystem>();
  EXPECT_FALSE(rs.showDebug);  // a player's session starts without them
  Frames(*g, 12);
  EXPECT_TRUE(rs.showDebug);
  EXPECT_TRUE(MyPrefs::GetShowGizmos());
}

}  // namespace
}  // namespace ri
