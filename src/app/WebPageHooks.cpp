// What the browser page's test script may ask the game: where a named button
// of the UI is shown, so a tap lands on it whatever the layout.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <limits>
#include <optional>

#include "app/UiReport.h"
#include "platform/scene/World.h"

namespace {
float gButtonPoint[2] = {0, 0};
}  // namespace

// The screen pixel (x right, y up from the bottom) at the centre of the shown
// UI object `name`; NaN while no such object is shown.
extern "C" EMSCRIPTEN_KEEPALIVE const float* ri_button_to_screen(const char* name) {
  ri::World* w = ri::World::Current();
  const std::optional<ri::Vec2> at = w && name ? ri::NamedButtonScreenPoint(*w, name) : std::nullopt;
  gButtonPoint[0] = at ? at->x : std::numeric_limits<float>::quiet_NaN();
  gButtonPoint[1] = at ? at->y : std::numeric_limits<float>::quiet_NaN();
  return gButtonPoint;
}
#endif
