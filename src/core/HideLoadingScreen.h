#pragma once
// On the first shown game scene: takes the start-up loading screen away once
// its bar has reached its target (the loading screen only lives until the
// first level shows).
#include "platform/scene/Component.h"

namespace ri {

class HideLoadingScreen : public Component {
 public:
  std::string_view TypeName() const override { return "HideLoadingScreen"; }

 protected:
  void OnFirstFrame() override;

 private:
  Task Run();
};

}  // namespace ri
