#pragma once
// The component of the tiny first scene: on its first frame it loads the
// scene "Main" (the start-up) and removes itself. On this platform there is
// no tracking permission to ask for first.
#include "platform/scene/Component.h"

namespace ri {

class World;

class ATTRequest : public Component {
 public:
  std::string_view TypeName() const override { return "ATTRequest"; }

 protected:
  void OnFirstFrame() override;
};

// Registers the first scene (build index 0) holding an ATTRequest.
void RegisterFirstScene(World& w, const char* name);

}  // namespace ri
