#include "meta/FailedPage.h"

#include "meta/UIKit.h"
#include "platform/scene/GameObject.h"

namespace ri {

FailedPage* BuildFailedPage(World& w, GameObject* canvasRoot) {
  return uikit::FillRect(w, "FailedPage", canvasRoot)->AddComponent<FailedPage>();
}

}  // namespace ri
