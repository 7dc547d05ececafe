#pragma once
// The directional light: its rotation follows the object; colour and
// intensity are its own. The render system uses the first enabled one.
#include "platform/render/Light.h"
#include "platform/scene/Component.h"

namespace ri {

class SceneLight : public Component {
 public:
  glm::vec3 color{1.0f, 0.96f, 0.84f};
  float intensity = 0.8f;

  std::string_view TypeName() const override { return "SceneLight"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ri
