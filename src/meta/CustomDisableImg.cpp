/*
 * Swaps an image's texture each late frame to follow a button found on its own object or above.
 */
#include "meta/CustomDisableImg.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

namespace ri {

void CustomDisableImg::OnCreate() {
  if (!image) image = Object().GetComponent<UIImage>();
  // The search starts at this object and stops at the nearest button.
  for (GameObject* o = &Object(); o && !button; o = o->Parent()) button = o->GetComponent<UIButton>();
  if (image) normalSprite = image->Texture();
}

void CustomDisableImg::OnLateFrame() {
  if (!button || !image) return;
  image->SetTexture(button->IsInteractable() ? normalSprite : disableSprite);
}

}  // namespace ri
