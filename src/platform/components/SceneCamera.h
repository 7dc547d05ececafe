#pragma once
// A camera on a scene object: its pose follows the object each frame. The
// main camera draws to the screen; a camera with a target draws into that
// render texture instead (display cameras of UI pages).
#include <cstdint>
#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/scene/Component.h"

namespace ri {

class SceneCamera : public Component {
 public:
  Camera camera;
  bool isMain = true;
  std::shared_ptr<RenderTarget> target;  // null: the screen
  // Render layers drawn (MeshRenderer::renderLayers); particles are on layer 1.
  uint32_t cullingMask = ~0u;

  // The camera with its pose taken from the object now.
  const Camera& Synced();

  std::string_view TypeName() const override { return "SceneCamera"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ri
