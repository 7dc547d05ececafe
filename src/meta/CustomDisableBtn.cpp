/*
 * Sets the image's texture each late frame from the button's interactable state.
 */
#include "meta/CustomDisableBtn.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

namespace ri {

void CustomDisableBtn::OnCreate() {
  if (!button) button = Object().GetComponent<UIButton>();
  // Read once, so the image must hold its enabled picture at this point; a later change to it is
  // overwritten.
  if (const UIImage* img = Object().GetComponent<UIImage>()) normalSprite = img->Texture();
}

void CustomDisableBtn::OnLateFrame() {
  UIImage* img = Object().GetComponent<UIImage>();
  if (!button || !img) return;
  img->SetTexture(button->IsInteractable() ? normalSprite : disableSprite);
}

}  // namespace ri
