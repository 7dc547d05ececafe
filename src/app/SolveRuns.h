#pragma once
// The child runs of `solve`: every road is an input script played in a `sim`
// of this program, whose run report is read back.
#include <cstddef>
#include <functional>
#include <string>

#include "app/Solve.h"
#include "app/SolvePlanner.h"

namespace ri::solve {

// A short first run that reads the level: its terrain grid, team, sufferer
// and hazards. False with a reason when it cannot be read.
bool ProbeLevel(const SolveLevelRef& level, const SolveSettings& st, const std::string& tmp, Probe& out,
                std::string& error);

// Runs `count` jobs on up to `jobs` threads (0: one per core); each job is
// told its index.
void Parallel(size_t count, int jobs, const std::function<void(size_t)>& job);

}  // namespace ri::solve
