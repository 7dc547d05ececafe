// Fuzzes the level picture scan: bytes become a small picture whose channel
// values are drawn mostly from the marker colours. The lump list is checked
// against a separate count of 4-connected regions per channel, and the
// terrain cells and layer count against their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "level/LevelPictureDump.h"
#include "level/records/LevelMakerLumps.h"
#include "level/records/LevelMakerUtility.h"
#include "platform/core/Log.h"

namespace {

// Turns fuzz bytes into a picture and runs it through the lump scan, the terrain reader and the
// level dump, aborting on any broken rule so that the fuzzer records a crash. The first three
// bytes choose the size and whether the pixel list is cut short; the rest feed Pick, three to a
// pixel. A cut picture takes a short path of its own. A whole one has its lumps checked for bounds
// and channel order, then counted against CountRegions, a union-find that shares only the
// colour-to-type functions with the scan.
uint8_t Pick(uint8_t byte, const std::vector<uint8_t>& palette) {
  // Bytes up to 223 index the palette; the rest give other values, such as 224 * 7 = 1568, which
  // wraps to 32.
  return byte < 224 ? palette[byte % palette.size()] : uint8_t(byte * 7);
}

// Union-find count of 4-connected regions of equal non-unknow type.
int CountRegions(const ri::Image& img, int channel) {
  const int w = img.width, h = img.height;
  auto type = [&](int x, int y) {
    const ri::Rgba8& c = img.At(x, y);
    return channel == 0 ? ri::RedLumpType(c.r) : channel == 1 ? ri::GreenLumpType(c.g) : ri::BlueLumpType(c.b);
  };
  std::vector<int> parent(size_t(w) * size_t(h));
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](int i) {
    while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
    return i;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const ri::LumpType t = type(x, y);
      if (t == ri::LumpType::unknow) continue;
      // Looking right and down is enough to meet each side-by-side pair once; diagonal neighbours
      // do not join.
      if (x + 1 < w && type(x + 1, y) == t) parent[size_t(find(y * w + x))] = find(y * w + x + 1);
      if (y + 1 < h && type(x, y + 1) == t) parent[size_t(find(y * w + x))] = find((y + 1) * w + x);
    }
  }
  // Each region ends with exactly one cell that is its own parent, so counting those roots counts
  // the regions.
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (type(x, y) != ri::LumpType::unknow && find(y * w + x) == y * w + x) ++n;
  return n;
}

// A type not listed here counts as red, so a new green or blue type must be added or the
// per-channel counts will disagree.
int ChannelOf(ri::LumpType t) {
  switch (t) {
    case ri::LumpType::goal: return 1;
    case ri::LumpType::trap:
    case ri::LumpType::pos:
    case ri::LumpType::curvePoint:
    case ri::LumpType::curvePointEnd:
    case ri::LumpType::curvePointCross: return 2;
    default: return 0;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    ri::log::SetStderr(false);
    return true;
  }();
  (void)quiet;
  if (size < 3) return 0;
  // Sides run from 1 to 24: a byte of 23 gives 24, and 24 gives 1 again.
  const int w = 1 + data[0] % 24;
  const int h = 1 + data[1] % 24;
  const bool truncate = (data[2] & 1) != 0;
  data += 3;
  size -= 3;

  static const std::vector<uint8_t> reds = {0, 240, 140, 190, 255, 250, 170, 100, 90};
  static const std::vector<uint8_t> greens = {0, 1, 29, 30, 120, 149, 150, 151, 160, 200, 255};
  static const std::vector<uint8_t> blues = {0, 255, 127, 160, 220, 200};
  ri::Image img(w, h);
  // Pixels past the end of the input read as byte 0, which picks the first palette entry, 0 in all
  // three lists.
  for (size_t i = 0; i < img.pixels.size(); ++i) {
    const size_t k = i * 3;
    img.pixels[i].r = Pick(k < size ? data[k] : 0, reds);
    img.pixels[i].g = Pick(k + 1 < size ? data[k + 1] : 0, greens);
    img.pixels[i].b = Pick(k + 2 < size ? data[k + 2] : 0, blues);
  }
  // Width and height stay as they were while half the pixels go, so the picture contradicts
  // itself. The scan must then find no lumps, and the dump only has to return.
  if (truncate) {
    img.pixels.resize(img.pixels.size() / 2);
    ri::LevelMakerLumps lumps;
    lumps.ScanLamps(img);
    if (!lumps.list.empty()) std::abort();
    (void)ri::InspectLevel(img, "", "fuzz");
    return 0;
  }

  ri::LevelMakerLumps lumps;
  lumps.ScanLamps(img);
  int count[3] = {0, 0, 0};
  int lastChannel = 0;
  for (const ri::Lump& l : lumps.list) {
    // The box corners are inclusive, so a one-pixel lump has equal minimum and maximum.
    if (l.type == ri::LumpType::unknow || l.minX < 0 || l.minY < 0 || l.maxX >= w || l.maxY >= h ||
        l.minX > l.maxX || l.minY > l.maxY)
      std::abort();
    const int c = ChannelOf(l.type);
    if (c < lastChannel) std::abort();  // red, then green, then blue
    lastChannel = c;
    ++count[c];
  }
  for (int c = 0; c < 3; ++c)
    if (count[c] != CountRegions(img, c)) std::abort();

  const ri::FarmData farm = ri::LevelMakerUtility::GetFarmData(img);
  if (farm.layerCount < 1 || farm.layerCount > ri::kMaxLayerCount) std::abort();
  // A cell may use only its low five bits, and its decoded height must lie between 3 and 8.
  for (uint8_t cell : farm.grid) {
    const int height = ri::CellHeight(cell);
    if (height < 3 || height > 8 || (cell & 0xE0) != 0) std::abort();
  }
  const ri::Json out = ri::InspectLevel(img, "", "fuzz");
  if (out["grid"].size() != size_t(h)) std::abort();
  return 0;
}
