#pragma once
// The pressed look of a push button: while pressed its face sinks onto the
// base and the button shrinks to 0.95; released, both spring back.
#include "platform/scene/Component.h"
#include "platform/ui/UIButton.h"

namespace ri {

class PushButtonLook : public Component {
 public:
  std::string_view TypeName() const override { return "PushButtonLook"; }

  static constexpr float kPressedScale = 0.95f;
  static constexpr float kSpringTime = 0.08f;

  // The face and how far it sinks (canvas units).
  GameObject* face = nullptr;
  float depth = 10;

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  void Apply(bool pressed);
  float faceY_ = 0;
  bool pressed_ = false;
};

}  // namespace ri
