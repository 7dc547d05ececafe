/*
 * Fills a world either with the actor showcase or with a small engine scene: camera, sun, ground,
 * five shapes under one turning parent, and a UI canvas. The click handler looks the turntable up
 * in the world at press time, which is why the UI can be built before the shapes exist. The
 * turntable's speed is the one piece of state the two sides share, and zero means stopped.
 */
#include "app/TestScene.h"

#include "actors/ActorShowcase.h"


#include "platform/components/Primitive.h"
#include "platform/components/SceneCamera.h"
#include "platform/components/SceneLight.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace ri {

namespace {
// Turns its object about y at a steady rate.
struct Turntable : Component {
  // Degrees per second of the world clock; the button's handler switches it between 30 and 0.
  float degreesPerSecond = 30;
  // Scaling by dt makes the turn independent of the frame rate: at 30 a full circle takes 12
  // seconds. The step is multiplied on the right, so it turns about the object's own y axis.
  void OnFrame() override {
    Object().SetLocalRotation(Object().LocalRotation() *
                              AngleAxis(degreesPerSecond * GetWorld().GetClock().dt, {0, 1, 0}));
  }
  std::string_view TypeName() const override { return "Turntable"; }
};

// Takes channels from 0 to 255 and returns them as 0 to 1 with full alpha; values outside that
// range are not clamped.
glm::vec4 Rgb(int r, int g, int b) { return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f}; }
}  // namespace

namespace {
// A title label and a button that stops and starts the turntable.
void BuildTestUI(World& w) {
  Canvas* canvas = CreateCanvas(w, "Canvas");
  canvas->Object().AddComponent<UIEvents>();
  GameObject* title = CreateUIObject(w, "Title", &canvas->Object());
  auto* tr = title->GetComponent<UIRect>();
  // Anchor and pivot share the middle of the top edge, so the offset of -120 is the gap between
  // that edge and the title.
  tr->SetAnchors({0.5f, 1}, {0.5f, 1});
  tr->SetPivot({0.5f, 1});
  tr->SetAnchoredPosition({0, -120});
  tr->SetSize({900, 140});
  auto* text = title->AddComponent<UIText>("Rescue Isle");
  text->SetFontSize(96);
  text->SetAlignment(UIHAlign::center, UIVAlign::middle);
  text->SetColor(Rgb(40, 70, 110));

  GameObject* button = CreateUIObject(w, "SpinButton", &canvas->Object());
  auto* br = button->GetComponent<UIRect>();
  br->SetAnchors({0.5f, 0}, {0.5f, 0});
  br->SetPivot({0.5f, 0});
  br->SetAnchoredPosition({0, 160});
  br->SetSize({520, 150});
  button->AddComponent<UIImage>()->SetColor(Rgb(255, 180, 60));
  auto* b = button->AddComponent<UIButton>();
  GameObject* label = CreateUIObject(w, "Label", button);
  label->GetComponent<UIRect>()->SetStretchAll();
  auto* lt = label->AddComponent<UIText>("Stop");
  lt->SetFontSize(64);
  lt->SetAlignment(UIHAlign::center, UIVAlign::middle);
  lt->SetColor(Rgb(255, 255, 255));
  // The handler keeps a reference it can query instead of a raw pointer, so a label that is gone
  // by the time of a press is skipped.
  ObjRef labelRef = label;
  // The world is captured by reference, so this handler must not be called after the world is
  // destroyed.
  b->onClick.Add([&w, labelRef] {
    if (auto* t = w.FindComponent<Turntable>()) {
      // The label names what the next press will do: at speed 0 it reads "Spin", at 30 it reads
      // "Stop".
      t->degreesPerSecond = t->degreesPerSecond != 0 ? 0.0f : 30.0f;
      if (GameObject* l = labelRef.Get()) l->GetComponent<UIText>()->SetText(t->degreesPerSecond ? "Stop" : "Spin");
    }
  });
}
}  // namespace

void BuildTestScene(World& w, TestSceneKind kind) {
  if (kind == TestSceneKind::actors) {
    BuildActorShowcase(w);
    return;
  }
  {
    BuildTestUI(w);
    GameObject* cam = w.CreateObject("Main Camera");
    cam->SetPosition({0, 7.5f, -8.5f});
    cam->SetEuler({38, 0, 0});
    auto* sc = cam->AddComponent<SceneCamera>();
    sc->camera.fieldOfView = 45;
    sc->camera.backgroundColor = Rgb(150, 205, 230);

    GameObject* sun = w.CreateObject("Directional Light");
    sun->SetEuler({50, -30, 0});
    sun->AddComponent<SceneLight>();

    CreatePrimitive(w, PrimitiveShape::plane, "Ground", nullptr, Rgb(120, 190, 110), {0, 0, 0}, {9, 1, 9});
    // An empty parent at the origin: the shapes circle it together, while the ground has no parent
    // and stays still.
    GameObject* shapes = w.CreateObject("Shapes");
    shapes->AddComponent<Turntable>();
    CreatePrimitive(w, PrimitiveShape::box, "Box", shapes, Rgb(235, 150, 110), {-2.2f, 0.5f, 0});
    CreatePrimitive(w, PrimitiveShape::sphere, "Sphere", shapes, Rgb(250, 215, 120), {0, 0.6f, 1.8f}, glm::vec3(1.2f));
    CreatePrimitive(w, PrimitiveShape::cylinder, "Cylinder", shapes, Rgb(120, 170, 230), {2.2f, 0.5f, 0},
                    {0.9f, 0.5f, 0.9f});
    CreatePrimitive(w, PrimitiveShape::cone, "Cone", shapes, Rgb(200, 130, 200), {0, 0.5f, -1.8f});
    CreatePrimitive(w, PrimitiveShape::capsule, "Capsule", shapes, Rgb(240, 240, 235), {0, 0.7f, 0},
                    {0.5f, 0.35f, 0.5f});
  }
}

}  // namespace ri
