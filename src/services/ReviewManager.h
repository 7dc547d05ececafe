#pragma once
// The review prompt: asks whether the player enjoys the game and, on a
// yes, opens the game's store page. The level flow asks for it at the win
// of level 16 on a phone while the record says the player has not
// reviewed, and stores the answer.
//
// The component (created at start-up, kept across loads) pumps the current
// activity once per frame, so dialog presses arrive on the main loop inside
// a frame; ShowReivew itself is static and does nothing without a current
// activity (AlertDialog).
#include <functional>

#include "platform/scene/Component.h"

namespace ri {

class ReviewManager : public Component {
 public:
  static constexpr const char* AppReviewLink = "market://details?id=";
  static constexpr const char* kMessage = "Go to Play Store to rate our game.";
  static constexpr const char* kYes = "Yes";
  static constexpr const char* kNo = "No";

  std::string_view TypeName() const override { return "ReviewManager"; }

  // Title "Enjoying " + product name + " ?"; Yes opens AppReviewLink + the
  // application id, then onClick(true); No: onClick(false). A prompt left
  // open never calls onClick.
  static void ShowReivew(std::function<void(bool reviewed)> onClick);

 protected:
  void OnFrame() override;
};

}  // namespace ri
