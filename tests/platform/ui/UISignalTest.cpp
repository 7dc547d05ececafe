/*
 * Checks what UISignal does when a listener changes the list during Invoke: a removed listener is
 * skipped at once, while an added one waits for the next call.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/UISignal.h"

namespace ri {
namespace {

TEST(UISignal, ListenersChangingTheListWhileItFires) {
  UISignal<int> sig;
  std::vector<int> calls;
  int selfId = 0, laterId = 0;
  sig.Add([&](int v) { calls.push_back(10 + v); });
  selfId = sig.Add([&](int v) {
    calls.push_back(20 + v);
    sig.Remove(selfId);                                   // once only
    sig.Add([&](int w) { calls.push_back(40 + w); });     // from the next Invoke
    sig.Remove(laterId);                                  // not called this time
  });
  laterId = sig.Add([&](int v) { calls.push_back(30 + v); });
  EXPECT_EQ(sig.Add(nullptr), 0);
  sig.Invoke(1);
  EXPECT_EQ(calls, (std::vector<int>{11, 21}));
  calls.clear();
  sig.Invoke(2);
  EXPECT_EQ(calls, (std::vector<int>{12, 42}));
  // The first listener and the one added during Invoke(1) remain; the null one was never stored.
  EXPECT_EQ(sig.Count(), 2u);
  sig.Clear();
  sig.Invoke(3);
  EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
}  // namespace ri
