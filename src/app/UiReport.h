#pragma once
// The player record and the UI as the run report shows them, and where a
// scripted press on a named button lands.
#include <optional>
#include <string_view>

#include "platform/core/MathUtil.h"
#include "platform/data/Json.h"

namespace ri {

class World;

// Money, keys, chosen and unlocked skins, the stored resume level and what
// the team and the helicopter wear; null without a record.
Json RecordReport(World& w);
// The top-most modal page shown ("none" when none), the skin shop's page, the
// treasure room once visited, whether the retry button is in view and whether
// the skin button wears its badge.
Json UiReport();
// The tutorial overlay: the level's tutorial id, the step, whether it is
// open and shown, and the animations played since the level's start or
// retry, in order; null without an overlay.
Json TutorReport();
// The screen centre (pixels) of the shown UI object of that name on the UI
// canvas, top-most first; none when no such object shows.
std::optional<Vec2> NamedButtonScreenPoint(World& w, std::string_view name);

}  // namespace ri
