#include "core/HideLoadingScreen.h"

#include "core/Bootstrap.h"
#include "core/LoadingScreen.h"

namespace ri {

void HideLoadingScreen::OnFirstFrame() { StartSequence(Run()); }

Task HideLoadingScreen::Run() {
  if (reportsFinal) {
    co_await WaitUntil{[] { return LoadingScreen::IsPhaseShownOrGone(Bootstrap::kPhaseLoadGame); }};
    LoadingScreen::SetProgress(Bootstrap::kPhaseFinal, 1);
  }
  // Not before the first level (or the test scene) has reported "Final".
  co_await WaitUntil{[] { return LoadingScreen::IsPhaseShownOrGone(Bootstrap::kPhaseFinal); }};
  LoadingScreen::Hide();
}

}  // namespace ri
