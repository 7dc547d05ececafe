#pragma once
// The UI layer of the help signs: a full-canvas rectangle on the UI canvas
// that makes help signs at canvas points and converts between its canvas
// points (canvas units from the canvas centre) and points of the island
// through the main camera.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"

namespace ri {

class HelpMeSign;

class HelpMeUI : public Component {
 public:
  Prefab helpMeSignPrefab;
  // Every sign made since the last Clear (the UI adds its floating words
  // here too, so a new start clears them with the signs).
  std::vector<ObjRef> signs;
  Ref<HelpMeSign> lastHelpMeSign;

  // A help sign at `screenPos` (canvas units), arrow variant by direction,
  // drawn behind the other signs.
  HelpMeSign* ShowHelpSign(const Vec2& screenPos, float dirH, float dirV);
  // Removes every sign still there.
  void Clear();

  // A world point as a canvas point, and a canvas point back onto the
  // ground (y = 0); none without a canvas or a main camera, or when the ray
  // misses the ground.
  std::optional<Vec2> WorldToUIPos(const Vec3& world) const;
  std::optional<Vec3> UIToWorldPos(const Vec2& ui) const;

  std::string_view TypeName() const override { return "HelpMeUI"; }
};

// A HelpMeUI on a new full-canvas object under `canvasObject`, with the
// built-in sign template.
HelpMeUI* CreateHelpMeUI(World& w, GameObject* canvasObject);

}  // namespace ri
