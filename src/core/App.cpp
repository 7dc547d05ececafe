/*
 * Defines RunApp as a stub that ignores its arguments and returns 0.
 */
#include "core/App.h"

#include <cstdio>

namespace ri {
int RunApp(int, char**) { return 0; }
}  // namespace ri
