/*
 * Registers a scene with three child objects in a row under one root, which turns about the y axis
 * by frame time, 30 degrees per second at any frame rate.
 */
#include "core/TestScene.h"

#include "platform/scene/GameObject.h"

namespace ri {

namespace {
// Turns its object about y at a steady rate.
struct Turntable : Component {
  float degreesPerSecond = 30;
  void OnFrame() override {
    Object().SetLocalRotation(Object().LocalRotation() *
                              AngleAxis(degreesPerSecond * GetWorld().GetClock().dt, {0, 1, 0}));
  }
  std::string_view TypeName() const override { return "Turntable"; }
};
}  // namespace

void RegisterTestScene(World& world) {
  world.RegisterScene(kTestSceneName, 0, [](World& w) {
    GameObject* root = w.CreateObject("Shapes");
    root->AddComponent<Turntable>();
    for (int i = 0; i < 3; ++i) {
      GameObject* s = w.CreateObject("Shape" + std::to_string(i), root);
      // Indices 0, 1 and 2 give x = -2, 0 and 2, centred on the root.
      s->SetLocalPosition({float(i - 1) * 2.0f, 0.5f, 0});
    }
  });
}

}  // namespace ri
