#pragma once
// Shared set-up of the game-core tests: every test starts with an empty
// registry, no loading phases and an idle load-timing recorder, and leaves
// them so.
#include <gtest/gtest.h>

#include "core/G.h"
#include "core/LoadingRecorder.h"
#include "core/LoadingScreen.h"

namespace ri::test {

inline constexpr float kDt = 1.0f / 60.0f;

inline void ResetCoreStatics() {
  G::Reset();
  LoadingScreen::ClearPhases();
  LoadingRecorder::Reset();
  LoadingRecorder::SetClock({});
}

struct CoreTest : ::testing::Test {
  void SetUp() override { ResetCoreStatics(); }
  void TearDown() override { ResetCoreStatics(); }
};

}  // namespace ri::test
