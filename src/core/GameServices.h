#pragma once
// The outside world as the game sees it: advertising, analytics, attribution
// and the review prompt. Set once at start-up (G::services); every call is
// safe at any time, and this base does nothing, so tests and tools that need
// none of it run on the default instance.
//
// Implementations deliver every answer on the main loop, inside a frame.
#include <functional>
#include <string_view>

namespace ri {

class GameServices {
 public:
  virtual ~GameServices() = default;

  // ---- advertising ----
  virtual void ShowInterstitial() {}
  // A full-screen ad (interstitial or rewarded video) is up: nothing else
  // modal may show over it.
  virtual bool FullScreenAdShowing() const { return false; }

  // ---- analytics (level index > 0) ----
  virtual void StageStart(int /*levelIdx*/) {}
  virtual void StageClear(int /*levelIdx*/) {}
  virtual void StageFail(int /*levelIdx*/) {}
  // The hint (skip) button was used on a level.
  virtual void Hint(int /*levelIdx*/) {}
  // The complete page offered the treasure room (once per level index: the
  // record counts it).
  virtual void TreasureChance(int /*levelIdx*/) {}
  // In the treasure room: the player asked for three more keys, or declined
  // them (each once per level index: the record counts it).
  virtual void TreasureGetKeys(int /*levelIdx*/) {}
  virtual void TreasureNoThanks(int /*levelIdx*/) {}

  // ---- attribution ("stage10_complete", ...; phones only) ----
  virtual void AttributionEvent(std::string_view /*event*/) {}

  // ---- review prompt: calls `answer` on the main loop with true when the
  // player agreed; never calls it when the prompt is left open ----
  virtual void ShowReview(std::function<void(bool reviewed)> /*answer*/) {}

  // The instance that does nothing.
  static GameServices& None() {
    static GameServices none;
    return none;
  }
};

}  // namespace ri
