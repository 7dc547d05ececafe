// The debug-line switch follows the stored "ShowGizmos" on a desktop build
// and stores every F2 toggle; a phone never shows debug lines.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

#include "core/DevGizmos.h"
#include "meta/MyPrefs.h"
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

TEST_F(DevGizmosTest, StoredSwitchDrivesTheDebugLinesOffAPhone) {
  struct Case {
    PlatformKind kind;
    int stored;  // -1: nothing stored
    bool shown;
  } const cases[] = {
      {PlatformKind::other, -1, true},  // on unless switched off
      {PlatformKind::other, 1, true},
      {PlatformKind::other, 0, false},
      {PlatformKind::windowsPlayer, 0, false},
      {PlatformKind::android, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Device::KindName(c.kind) << " " << c.stored);
    store.OpenInMemory();
    if (c.stored >= 0) store.SetInt("ShowGizmos", c.stored);
    Device::SetKind(c.kind);
    RenderSystem& rs = w.System<RenderSystem>();
    rs.showDebug = !c.shown;
    ApplyStoredGizmos(rs);
    EXPECT_EQ(rs.showDebug, c.shown);
  }
}

TEST_F(DevGizmosTest, F2InAGameTogglesTheLinesAndStoresTheSwitch) {
  MyPrefs::SetStore(nullptr);
  auto g = Boot(HeadlessOptions(), R"([{"t":0.1,"type":"key","key":"f2"}])");
  RenderSystem& rs = g->GetWorld().System<RenderSystem>();
  EXPECT_TRUE(rs.showDebug);  // nothing stored yet: on
  Frames(*g, 12);
  EXPECT_FALSE(rs.showDebug);
  EXPECT_FALSE(MyPrefs::GetShowGizmos());
}

}  // namespace
}  // namespace ri
