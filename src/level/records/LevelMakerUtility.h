#pragma once
// From a level picture and its text record to the level's record and terrain.
#include <string_view>

#include "level/records/FarmData.h"
#include "level/records/LevelJata.h"
#include "platform/data/Image.h"

namespace ri {

class LevelMakerUtility {
 public:
  // A LevelJata with its defaults (three fresh EntityJata for the rescuer,
  // sufferer and helicopter).
  static LevelJata GetDefaultJata();

  // The default record, read over by `txt` when it is not empty, with `lumps`
  // set to the picture's scanned lumps in list order (their `pos` not yet
  // set). A text that is not a JSON object writes the error log
  // "Wrong Format : " followed by `name` and the record keeps its defaults.
  static LevelJata TextureAndJsonToJata(std::string_view txt, const Image& tex, std::string_view name);
  // `record` (text already read) with `lumps` set to the picture's lumps.
  static LevelJata WithPictureLumps(LevelJata record, const Image& tex);

  // Size, layer count (clamped to 1..kMaxLayerCount with an error log) and
  // the cell byte of every pixel.
  static FarmData GetFarmData(const Image& tex);

  // The largest 6 - floor(g / 30) over pixels with green g in 1..150, 0 when
  // there is none: the lowest ground decides. Not clamped (green 1..29 gives 6).
  static int GetLayerCount(const Image& tex);
};

}  // namespace ri
