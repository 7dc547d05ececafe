#pragma once
#include "app/Options.h"

namespace ri {
// `rescue-isle sim`: the game loop with the null renderer at a fixed step.
int RunHeadless(const AppOptions& opts);
// `rescue-isle export`: builds a level headless and writes its JSON level.
int RunExport(const AppOptions& opts);
// `rescue-isle play`: the game in a window.
int RunWindowed(const AppOptions& opts);
}  // namespace ri
