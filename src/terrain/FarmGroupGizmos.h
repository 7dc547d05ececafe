#pragma once
// Developer aid: while debug lines are shown (F2), draws the terrain's block
// grid in grey just above the top layer. No effect on the game.
#include "platform/scene/Component.h"

namespace ri {

class FarmGroupGizmos : public Component {
 public:
  std::string_view TypeName() const override { return "FarmGroupGizmos"; }

  static constexpr float kLift = 0.02f;  // above the top layer, so the lines are not hidden in it

 protected:
  void OnFrame() override;
};

}  // namespace ri
