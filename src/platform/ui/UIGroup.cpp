#include "platform/ui/UIGroup.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/UIRect.h"

namespace ri {

void UIGroup::SetAlpha(float a) { alpha_ = a > 0 ? std::min(a, 1.0f) : 0.0f; }

bool UIGroup::InteractableAt(const GameObject& o) {
  for (const GameObject* g = &o; g; g = g->Parent()) {
    // UI objects answer from their rect's cached parts (no type search).
    UIRect* r = UIRect::Of(g);
    const UIGroup* grp = r ? r->GetParts().group : g->GetComponent<UIGroup>();
    if (UIRect::IsLivePart(grp) && !grp->Interactable()) return false;
  }
  return true;
}

}  // namespace ri
