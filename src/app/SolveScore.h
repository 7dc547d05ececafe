#pragma once
// How `solve` judges a level from its runs: the winning roads in order, the
// best of them, the most tempting losing road, the verdict and the difficulty.
#include <vector>

#include "app/Solve.h"

namespace ri::solve {

// The runs that won, shortest first (fewest strokes, then painted length).
std::vector<int> WinnersShortestFirst(const SolveReport& rep);

// Fills shortestWin, best (most shifts won, then shortest), naive, verdict
// and difficulty from the runs and their `winners` (WinnersShortestFirst,
// after their shifts were measured).
void ScoreLevel(SolveReport& rep, const std::vector<int>& winners);

}  // namespace ri::solve
