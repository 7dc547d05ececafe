/*
 * Turns a level picture into a list of lumps by flood-filling the red, green and blue channels in
 * turn. ScanLamps copies the readable part of the picture, ScanLamps1 walks it once per channel,
 * and ScanLamps2 grows a lump from each unvisited marker pixel. The passes share the colours, the
 * visited flags and the work list, so one object can't run two scans at once. World positions are
 * set only by SetupLumpCenter, which must run after the list is filled.
 */
#include "level/records/LevelMakerLumps.h"

#include <algorithm>

#include "level/records/LevelLimits.h"
#include "level/records/PictureSize.h"
#include "platform/core/Log.h"

namespace ri {

void LevelMakerLumps::ScanLamps(int w, int h, std::span<const Rgba8> px) {
  const PictureSize s = ReadablePictureSize(w, h, px.size());
  width = s.width;
  height = s.height;
  colors.resize(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    // The source rows keep their full stride `w` while the copy is packed to `width`. For a
    // picture 1500 wide, row 2 starts at source pixel 3000 but at index 2048 in `colors`.
    const auto row = px.subspan(size_t(y) * size_t(w), size_t(width));
    std::copy(row.begin(), row.end(), colors.begin() + std::ptrdiff_t(Idx(0, y)));
  }
  scaned.assign(colors.size(), 0);
  list.clear();
  dropped_ = 0;
  ScanLamps1(Channel::red);
  ScanLamps1(Channel::green);
  ScanLamps1(Channel::blue);
  if (dropped_ > 0) {
    log::ErrorF("Level picture has {} lumps; keeping the first {}", int(list.size()) + dropped_, kMaxLumps);
  }
}

LumpType LevelMakerLumps::TypeAt(size_t idx, Channel channel) const {
  const Rgba8& c = colors[idx];
  switch (channel) {
    case Channel::red: return RedLumpType(c.r);
    case Channel::green: return GreenLumpType(c.g);
    case Channel::blue: return BlueLumpType(c.b);
  }
  return LumpType::unknow;
}

void LevelMakerLumps::ScanLamps1(Channel channel) {
  // Visited flags hold for one channel only; without this reset a pixel used by a red lump could
  // not join a green or blue one.
  std::fill(scaned.begin(), scaned.end(), uint8_t(0));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t idx = Idx(x, y);
      if (scaned[idx]) continue;
      const LumpType type = TypeAt(idx, channel);
      if (type != LumpType::unknow) {
        Lump lump;
        lump.type = type;
        lump.color = Color32Ser(colors[idx]);
        ScanLamps2(x, y, lump, channel);
        // A lump over the limit has still been filled, so its pixels are marked and it is counted
        // once, not once per pixel.
        if (int(list.size()) < kMaxLumps) list.push_back(lump);
        else ++dropped_;
      }
      scaned[idx] = 1;
    }
  }
}

// Flood fill over the 4-neighbourhood with an explicit work list: a pixel
// joins when it is inside the picture, not yet visited and of the lump's type
// in this channel; a pixel of another type stays unvisited and can start its
// own lump later.
void LevelMakerLumps::ScanLamps2(int x0, int y0, Lump& lump, Channel channel) {
  work_.clear();
  const size_t start = Idx(x0, y0);
  // Pixels are marked when they are queued, not when they are taken off, so none enters the work
  // list twice.
  scaned[start] = 1;
  work_.push_back(start);
  auto tryJoin = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const size_t idx = Idx(x, y);
    if (scaned[idx] || TypeAt(idx, channel) != lump.type) return;
    scaned[idx] = 1;
    work_.push_back(idx);
  };
  while (!work_.empty()) {
    const size_t idx = work_.back();
    work_.pop_back();
    const int x = int(idx % size_t(width));
    const int y = int(idx / size_t(width));
    lump.Add(x, y);
    tryJoin(x + 1, y);
    tryJoin(x - 1, y);
    tryJoin(x, y + 1);
    tryJoin(x, y - 1);
  }
}

void LevelMakerLumps::SetupLumpCenter(float quadScale, int gridNumPerQuad) {
  if (gridNumPerQuad <= 0) {
    log::ErrorF("gridNumPerQuad {} must be positive; using 6", gridNumPerQuad);
    gridNumPerQuad = 6;
  }
  const float cells = float(gridNumPerQuad);
  for (Lump& l : list) {
    // In double first: the sum of two ints may not fit an int.
    const float midX = float((double(l.minX) + double(l.maxX)) * 0.5);
    const float midY = float((double(l.minY) + double(l.maxY)) * 0.5);
    // With the default arguments, bounds of 10 to 13 in x give midX 11.5 and a world x of 0.8 *
    // 11.5 / 6, about 1.53.
    l.pos = Vector3Ser(quadScale * midX / cells, 0, quadScale * midY / cells);
  }
}

const Lump* LevelMakerLumps::GetLump(LumpType type) const {
  for (const Lump& l : list) {
    if (l.type == type) return &l;
  }
  return nullptr;
}

void LevelMakerLumps::GetLumps(LumpType type, std::vector<Lump>& out) const {
  out.clear();
  for (const Lump& l : list) {
    if (l.type == type) out.push_back(l);
  }
}

}  // namespace ri
