/*
 * Passes child destruction on to the world that owns the parent.
 */
#include "core/MyTool.h"

#include "platform/scene/GameObject.h"

namespace ri {

void MyTool::DestroyChildren(GameObject* parent) {
  if (parent) parent->GetWorld().DestroyChildren(parent);
}

}  // namespace ri
