/*
 * Chains calls to the UI manager behind four of the level's hooks, keeping whatever each hook
 * already held. The manager is looked up in G at each call, so it may appear after connecting, and
 * a missing one is skipped.
 */
#include "core/LevelUIHooks.h"

#include <functional>
#include <utility>

#include "core/G.h"
#include "core/Level.h"
#include "meta/UIManager.h"

namespace ri {

namespace {
// f, then g, for any arguments.
template <class Fn, class G2>
Fn Then(Fn f, G2 g) {
  // Calling an empty function would throw, so g alone becomes the hook.
  if (!f) return Fn(std::move(g));
  return Fn([f = std::move(f), g = std::move(g)](auto... a) {
    f(a...);
    g(a...);
  });
}
}  // namespace

void ConnectLevelToUI(Level& level) {
  Level::Hooks& h = level.hooks;
  h.startModules = Then(std::move(h.startModules), [](bool startAsNew) {
    if (UIManager* ui = G::ui.Get()) ui->GameStart(startAsNew);
  });
  h.refreshMoney = Then(std::move(h.refreshMoney), [] {
    if (UIManager* ui = G::ui.Get()) ui->RefreshMoney();
  });
  h.showReachCrackers = Then(std::move(h.showReachCrackers), [] {
    if (UIManager* ui = G::ui.Get()) ui->ShowPickSuffererCracker(true);
  });
  h.showCompletePage = Then(std::move(h.showCompletePage), [] {
    if (UIManager* ui = G::ui.Get()) ui->ShowCompletePage(true);
  });
}

}  // namespace ri
