#pragma once
// Shared set-up of the game-core tests: every test starts with the process
// statics of a fresh process (an empty registry, no loading phases, an idle
// load-timing recorder, ...), and leaves them so.
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "ProcessStatics.h"
#include "app/Game.h"
#include "platform/input/InputScript.h"

namespace ri::test {

inline constexpr float kDt = 1.0f / 60.0f;

inline void ResetCoreStatics() { ResetProcessStatics(); }

struct CoreTest : ::testing::Test {
  void SetUp() override { ResetCoreStatics(); }
  void TearDown() override { ResetCoreStatics(); }
};

// A headless game per test, on fresh process statics.
struct HeadlessGameTest : CoreTest {
  static AppOptions HeadlessOptions() {
    AppOptions o;
    o.headless = true;
    return o;
  }
  // A booted headless game playing `script` (a JSON input script).
  static std::unique_ptr<Game> Boot(AppOptions o, const char* script = "[]") {
    auto g = std::make_unique<Game>(std::move(o));
    InputScript s;
    std::string err;
    EXPECT_TRUE(s.Parse(script, &err)) << err;
    g->SetScript(std::move(s));
    EXPECT_TRUE(g->Boot());
    return g;
  }
  static void Frames(Game& g, int n) {
    for (int i = 0; i < n; ++i) g.Frame(kDt);
  }
};

}  // namespace ri::test
