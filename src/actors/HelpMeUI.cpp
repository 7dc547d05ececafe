/*
 * Builds a canvas-wide UI object, instantiates signs beneath it and translates between world and
 * canvas points. Created signs go into one list, which Clear empties after destroying what is
 * left. The two conversions are mirror calls on the enclosing canvas; they look up the canvas and
 * the main camera afresh at each call, so a change of camera needs no update here.
 */
#include "actors/HelpMeUI.h"

#include "actors/HelpMeSign.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenProjector.h"
#include "platform/ui/UIRect.h"

namespace ri {

namespace {

const Canvas* CanvasOf(const GameObject& o) { return o.GetComponentInParent<Canvas>(); }

SceneCamera* MainCameraOf(World& w) { return w.System<RenderSystem>().MainCamera(); }

}  // namespace

HelpMeUI* CreateHelpMeUI(World& w, GameObject* canvasObject) {
  GameObject* o = CreateUIObject(w, "HelpMeUI", canvasObject);
  o->GetComponent<UIRect>()->SetStretchAll();
  auto* ui = o->AddComponent<HelpMeUI>();
  ui->helpMeSignPrefab = HelpMeSignPrefab();
  return ui;
}

HelpMeSign* HelpMeUI::ShowHelpSign(const Vec2& screenPos, float dirH, float dirV) {
  if (!helpMeSignPrefab) return nullptr;
  GameObject* o = GetWorld().Instantiate(helpMeSignPrefab, &Object());
  o->SetLocalScale(1.0f);
  o->SetLocalPosition({screenPos.x, screenPos.y, 0});
  HelpMeSign* sign = o->GetComponent<HelpMeSign>();
  // A template without a HelpMeSign still yields an object: it is recorded for Clear, while the
  // caller and lastHelpMeSign get null.
  if (sign) sign->SetDir(dirH, dirV);
  signs.push_back(o);
  o->SetAsFirstSibling();
  lastHelpMeSign = sign;
  return sign;
}

void HelpMeUI::Clear() {
  // Signs can remove themselves before this runs, so a handle may read as none.
  for (const ObjRef& s : signs)
    if (GameObject* o = s.Get()) GetWorld().Destroy(o);
  signs.clear();
}

std::optional<Vec2> HelpMeUI::WorldToUIPos(const Vec3& world) const {
  const Canvas* canvas = CanvasOf(Object());
  SceneCamera* cam = MainCameraOf(GetWorld());
  if (!canvas || !cam) return std::nullopt;
  return canvas->WorldToUI(CameraScreenProjector(cam->Synced()), world);
}

std::optional<Vec3> HelpMeUI::UIToWorldPos(const Vec2& ui) const {
  const Canvas* canvas = CanvasOf(Object());
  SceneCamera* cam = MainCameraOf(GetWorld());
  if (!canvas || !cam) return std::nullopt;
  return canvas->UIToWorld(CameraScreenProjector(cam->Synced()), ui);
}

}  // namespace ri
