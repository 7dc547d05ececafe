#pragma once
// The roads `solve` tries, family by family (the table in docs/levels.md):
// single roads first, then strokes in order built on the rescue roads that
// lost, then small shifts of the roads that lost.
#include <set>
#include <string>
#include <vector>

#include "app/Solve.h"
#include "app/SolvePlanner.h"

namespace ri::solve {

// One road each: straight, shortest, wide of each hazard and of all, along
// either shore, via each raft and each pair of caves. `start` is the game
// time of the first stroke.
std::vector<SolveRoad> SingleRoads(const Probe& probe, const Planner& plan, double start);

// A bait stroke (a beast to the meat) or a join stroke (two beasts to fight),
// a wait, then each rescue road of `runs` that lost.
std::vector<SolveRoad> OrderedRoads(const Probe& probe, const Planner& plan, const std::vector<SolveRun>& runs,
                                    double start);

// The roads of `runs` that lost, their course moved by the brush's radius up,
// down, left and right (of the ordered roads, only those ending in the
// straight or the shortest road; their first stroke stays).
std::vector<SolveRoad> ShiftedRoads(const std::vector<SolveRun>& runs);

// What a road touches: "meat", "cave", "raft"; "fight" for a join stroke.
void TagRoad(const SolveRoad& road, const std::vector<ProbeHazard>& hazards, std::set<std::string>& tags);

}  // namespace ri::solve
