#pragma once
// On the first shown game scene: takes the start-up loading screen away once
// the phase "Final" has been reported (the first level, or the test scene,
// is shown) and the bar has reached it.
#include "platform/scene/Component.h"

namespace ri {

class HideLoadingScreen : public Component {
 public:
  std::string_view TypeName() const override { return "HideLoadingScreen"; }

  // Set on a scene with no level flow (the test scene): once the start-up
  // has shown "LoadGame", this scene reports "Final" itself.
  bool reportsFinal = false;

 protected:
  void OnFirstFrame() override;

 private:
  Task Run();
};

}  // namespace ri
