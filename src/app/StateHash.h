#pragma once
// A fingerprint of a run's state for the `sim` report: the terrain's cells
// and every object's world transform, quantised (positions and scales to
// 1/1000 of a unit, rotations to 1/10000 of a quaternion component) so that
// the same run gives the same value on every machine, and any difference in
// where things stand or which cells are painted shows. FNV-1a over the
// values in scene order (roots, then children depth-first).
#include <cstdint>
#include <string>

namespace ri {

class World;

uint64_t StateHash(const World& w);
// The hash as 16 lower-case hex digits.
std::string StateHashText(const World& w);

}  // namespace ri
