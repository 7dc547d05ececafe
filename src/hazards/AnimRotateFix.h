#pragma once
// Eases an animated model part back to rest: after every frame's updates
// its local rotation moves toward none and its local position toward the
// origin, by linear interpolation with the frame time as the factor.
#include "platform/scene/Component.h"

namespace ri {

class AnimRotateFix : public Component {
 public:
  std::string_view TypeName() const override { return "AnimRotateFix"; }

 protected:
  void OnLateFrame() override;
};

}  // namespace ri
