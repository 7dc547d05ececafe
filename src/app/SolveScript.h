#pragma once
// The input scripts `solve` plays and writes: a road's strokes as pointer
// events on world points.
#include <string>

#include "platform/data/Json.h"

namespace ri::solve {

inline constexpr double kMoveEvery = 0.03;     // seconds between the moves of a stroke
inline constexpr float kMoveSpacing = 0.25f;   // world units between them, at most
inline constexpr double kStrokeGap = 0.2;      // seconds between strokes that follow at once

// The game time of the script's last event.
double ScriptEnd(const Json& script);

// One event a line, in the form the level tool writes: {"t": 1.0, "type": "down", "world": [x, z]}.
bool WriteScript(const std::string& path, const Json& script, std::string& error);

}  // namespace ri::solve
