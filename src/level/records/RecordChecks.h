#pragma once
// Values of a picture level's record that no level means: a radius below 0
// or of 1e30, a scale of 0, a camera mode past the last, a trap type no
// hazard has, fewer trap records than the picture has trap lumps. Each is
// brought to what the game can use (clamped into its range, or its default
// when it is no number) with one error line naming the level and the field.
#include <string_view>

#include "level/records/LevelJata.h"
#include "level/records/LevelJson.h"

namespace ri {

// Checks `record` (its lumps already scanned from the picture) in place.
// Returns the number of fields changed or reported.
int CheckLevelRecord(LevelJata& record, std::string_view level);

// The same for a JSON level: the actors' and collectibles' positions, each
// hazard's transform and the values of its own record (`extends`, written
// back only when a value changed), with lines naming "gimics[i]" and the
// field. Returns the number of fields changed or reported.
int CheckLevelJson(LevelJson& json, std::string_view level);

// True when the picture's lumps hold a sufferer and a helicopter; otherwise
// says which is missing ("Level3: the picture has no sufferer; the level is
// not built") and returns false.
bool HasActorLumps(const LevelJata& record, std::string_view level);

}  // namespace ri
