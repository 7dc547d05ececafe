#include "platform/ui/UIGroup.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace ri {

void UIGroup::SetAlpha(float a) { alpha_ = a > 0 ? std::min(a, 1.0f) : 0.0f; }

bool UIGroup::InteractableAt(const GameObject& o) {
  for (const GameObject* g = &o; g; g = g->Parent()) {
    const UIGroup* grp = g->GetComponent<UIGroup>();
    if (grp && grp->Enabled() && !grp->Interactable()) return false;
  }
  return true;
}

}  // namespace ri
