#pragma once

namespace ri {
// The command-line shell: play, sim, inspect, export.
int RunApp(int argc, char** argv);
}  // namespace ri
