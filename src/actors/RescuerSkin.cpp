/*
 * Shows and hides a skin's hat with its skin object, which is not the hat's parent.
 */
#include "actors/RescuerSkin.h"

#include "platform/scene/GameObject.h"

namespace ri {

void RescuerSkin::OnEnable() {
  if (GameObject* h = hat.Get()) h->SetActive(true);
}

void RescuerSkin::OnDisable() {
  if (GameObject* h = hat.Get()) h->SetActive(false);
}

}  // namespace ri
