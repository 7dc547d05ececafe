#include "core/HideLoadingScreen.h"

#include "core/LoadingScreen.h"

namespace ri {

void HideLoadingScreen::OnFirstFrame() { StartSequence(Run()); }

Task HideLoadingScreen::Run() {
  co_await WaitUntil{[] { return LoadingScreen::IsReachTargetOrGone(); }};
  LoadingScreen::Hide();
}

}  // namespace ri
