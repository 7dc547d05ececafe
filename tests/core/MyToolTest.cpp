/*
 * Checks helpers for grid indexing, child removal and shuffling. The shuffle is tested twice: once
 * for keeping its items and for how many random numbers it uses, and once for the uneven spread of
 * orders its algorithm gives. Seeds are fixed, so the statistical test repeats the same draws on
 * each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "core/MyTool.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

TEST(MyTool, PosToIdxIsRowMajorFromRowZero) {
  // The third argument is the row width: 2 * 10 + 3 = 23.
  EXPECT_EQ(MyTool::PosToIdx(3, 2, 10), 23);
  EXPECT_EQ(MyTool::PosToIdx(0, 0, 7), 0);
  EXPECT_EQ(MyTool::PosToIdx(6, 0, 7), 6);
  EXPECT_EQ(MyTool::PosToIdx(0, 1, 7), 7);
}

// Appends its object's name to a shared list on destruction, which makes the order visible. The
// log pointer must be set before that happens, and the list must still exist then.
struct DeathLog : Component {
  std::vector<std::string>* log = nullptr;
  void OnDestroyed() override { log->push_back(Object().Name()); }
};

TEST(MyTool, DestroyChildrenRemovesEveryChildLastFirstAndKeepsTheParent) {
  World w;
  std::vector<std::string> log;
  GameObject* parent = w.CreateObject("parent");
  for (const char* n : {"a", "b", "c"}) w.CreateObject(n, parent)->AddComponent<DeathLog>()->log = &log;
  w.RunFrame(1.0f / 60);
  MyTool::DestroyChildren(parent);
  // A null parent is accepted and changes nothing.
  MyTool::DestroyChildren(nullptr);
  w.RunFrame(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(parent->ChildCount(), 0);
  EXPECT_EQ(w.FindObject("parent"), parent);
}

TEST(MyTool, ShuffleKeepsTheItemsAndDrawsOneIndexPerItem) {
  for (int n : {0, 1, 2, 5, 40}) {
    std::vector<int> items(static_cast<size_t>(n));
    std::iota(items.begin(), items.end(), 0);
    // Two generators with one seed stay in step only while they make equal numbers of draws, so
    // comparing their next values exposes an extra or missing draw.
    Random r(7), twin(7);
    MyTool::Shuffle(items, r);
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < n; ++i) EXPECT_EQ(sorted[size_t(i)], i);
    for (int i = 0; i < n; ++i) twin.Int(0, n);  // one draw from [0, n) per item
    EXPECT_EQ(r.NextU32(), twin.NextU32()) << "n " << n;
  }
  std::array<int, 4> arr{0, 1, 2, 3};
  Random r(3);
  MyTool::Shuffle(arr, r);
  EXPECT_EQ(arr[0] + arr[1] + arr[2] + arr[3], 6);
}

TEST(MyTool, ShuffleIsTheSwapWithAnyIndexShuffle) {
  // Over all 27 equally likely draw sequences for three items, that shuffle
  // gives the six orders 4, 5, 5, 5, 4, 4 times (a Fisher-Yates shuffle would
  // give each order equally often). Measured over many seeds.
  std::map<std::vector<int>, int> counts;
  constexpr int kRuns = 27000;
  for (int s = 0; s < kRuns; ++s) {
    Random r(uint64_t(s) * 7919u + 1u);
    std::vector<int> v{0, 1, 2};
    MyTool::Shuffle(v, r);
    ++counts[v];
  }
  ASSERT_EQ(counts.size(), 6u);
  // Orders 1 0 2, 1 2 0 and 0 2 1 come 5/27 of the time, the others 4/27.
  for (const auto& [order, c] : counts) {
    const bool common = order == std::vector<int>{1, 0, 2} || order == std::vector<int>{1, 2, 0} ||
                        order == std::vector<int>{0, 2, 1};
    // The expected counts are 5000 and 4000. With 8 percent tolerance the bands are 4600 to 5400
    // and 3680 to 4320, so an even shuffle's 4500 fits neither.
    const double expected = kRuns * (common ? 5.0 : 4.0) / 27.0;
    EXPECT_NEAR(c, expected, expected * 0.08) << order[0] << order[1] << order[2];
  }
}

}  // namespace
}  // namespace ri
