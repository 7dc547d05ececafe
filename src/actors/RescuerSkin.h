#pragma once
// One skin of a rescuer: a child of the rescuer's "model" named after the
// skin. It holds the skin's palette and its own hat under the rig's head;
// Rescuer::SetSkin shows the hat of the shown skin only.
#include "actors/RescuerModel.h"
#include "platform/scene/GameObject.h"

namespace ri {

class RescuerSkin : public Component {
 public:
  RescuerLook look;
  ObjRef hat;

  std::string_view TypeName() const override { return "RescuerSkin"; }
};

}  // namespace ri
