/*
 * Checks which tutorial pairs reach the installed callback: a pair without a third number passes
 * at both steps tried, one with it only when that number equals the current step.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "hazards/TutorHooks.h"

namespace ri {
namespace {

TEST(TutorHooks, PassesThePairsOfTheCurrentStepAndIsQuietWithoutATutorial) {
  constexpr TutorPair kPairs[] = {{44, 45}, {271, 275, 4}, {271, 274, 3}, {276, 279, 3}};
  TutorHooks::Show(kPairs);  // no tutorial installed: nothing to call, nothing breaks
  std::vector<std::pair<int, int>> shown;
  int step = 3;
  TutorHooks::show = [&](int t, int a) { shown.emplace_back(t, a); };
  TutorHooks::step = [&] { return step; };
  TutorHooks::Show(kPairs);
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{44, 45}, {271, 274}, {276, 279}}));
  shown.clear();
  step = 4;
  TutorHooks::Show(kPairs);
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{44, 45}, {271, 275}}));
  // The hooks are static and hold lambdas over this test's locals, so they must be cleared before
  // those go.
  TutorHooks::show = nullptr;
  TutorHooks::step = nullptr;
}

}  // namespace
}  // namespace ri
