/*
 * Combines a picture with its text record into a LevelJata, and turns the picture's pixels into
 * terrain data. The text is read first and the scanned lumps are then put in, so the lumps come
 * from the picture alone. The terrain functions use the same readable size as the lump scan, which
 * keeps cells and lumps on one pixel grid.
 */
#include "level/records/LevelMakerUtility.h"

#include <algorithm>

#include "level/records/LevelLimits.h"
#include "level/records/LevelMakerLumps.h"
#include "level/records/PictureSize.h"
#include "platform/core/Log.h"

namespace ri {

LevelJata LevelMakerUtility::GetDefaultJata() { return LevelJata{}; }

LevelJata LevelMakerUtility::TextureAndJsonToJata(std::string_view txt, const Image& tex, std::string_view name) {
  LevelJata jata = GetDefaultJata();
  // An empty text skips the parser, so a picture without a text record just takes the defaults.
  if (!txt.empty() && LevelRecordTextFits(txt, name)) ReadJsonText(txt, jata, name);
  return WithPictureLumps(std::move(jata), tex);
}

LevelJata LevelMakerUtility::WithPictureLumps(LevelJata record, const Image& tex) {
  LevelMakerLumps lumps;
  lumps.ScanLamps(tex);
  record.lumps = std::move(lumps.list);
  return record;
}

namespace {

int LayerCountOf(const Image& tex, const PictureSize& s) {
  int count = 0;
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      const int g = tex.At(x, y).g;
      // Darker green asks for more layers: 150 gives 6 - 5 = 1, 100 gives 6 - 3 = 3 and 30 gives
      // 5.
      if (g >= 1 && g <= 150) count = std::max(count, 6 - g / 30);
    }
  }
  return count;
}

}  // namespace

int LevelMakerUtility::GetLayerCount(const Image& tex) {
  return LayerCountOf(tex, ReadablePictureSize(tex.width, tex.height, tex.pixels.size()));
}

FarmData LevelMakerUtility::GetFarmData(const Image& tex) {
  const PictureSize s = ReadablePictureSize(tex.width, tex.height, tex.pixels.size());
  FarmData farm;
  farm.width = s.width;
  farm.height = s.height;
  const int layers = LayerCountOf(tex, s);
  // A picture with no green in 1 to 150 counts 0 layers, which is raised to 1 and logged.
  farm.layerCount = std::clamp(layers, 1, kMaxLayerCount);
  if (farm.layerCount != layers) {
    log::ErrorF("Level picture asks for {} terrain layers; using {} (allowed 1 to {})", layers, farm.layerCount,
                kMaxLayerCount);
  }
  farm.grid.resize(size_t(s.width) * size_t(s.height));
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) farm.At(x, y) = CellByteOfPixel(tex.At(x, y));
  }
  return farm;
}

}  // namespace ri
