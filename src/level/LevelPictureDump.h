#pragma once
// What `rescue-isle inspect PICTURE [--txt TEXT]` prints for a level picture.
#include <string_view>

#include "platform/data/Image.h"
#include "platform/data/Json.h"

namespace ri {

// {"width", "height", "layerCount", "grid", "jata"}: the picture's size and
// clamped layer count; `grid` holds `height` rows (row 0, the bottom row,
// first), each of `width` cell bytes; `jata` is the LevelJata of the picture
// and `txt` (empty = no text) as written, its lumps in scan order with `pos`
// set for quadScale 0.8 and gridNumPerQuad 6. A malformed text writes the
// error log "Wrong Format : " followed by `name` and the defaults are used.
Json InspectLevel(const Image& picture, std::string_view txt, std::string_view name);

}  // namespace ri
