#pragma once

#include <string>

namespace ri {
// Where stored preferences live unless --prefs says otherwise.
std::string DefaultPrefsPath();
// The command-line shell: play, sim, inspect, export.
int RunApp(int argc, char** argv);
}  // namespace ri
