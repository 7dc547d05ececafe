#pragma once
// The lump scanner and lump list of a level picture.
//
// Each colour channel is scanned on its own (red, then green, then blue), so
// one pixel can belong to up to three lumps. Within a channel a lump is a
// 4-connected region of pixels whose values map to the same LumpType (green
// 160 beside green 200 is one goal lump). The list holds all red lumps in the
// order of their first pixel (rows from row 0 = bottom, columns left to
// right), then the green ones, then the blue ones. At most kMaxLumps are
// kept; further ones are reported and dropped.
#include <cstdint>
#include <span>
#include <vector>

#include "level/records/Lump.h"
#include "platform/data/Image.h"

namespace ri {

class LevelMakerLumps {
 public:
  int width = 0;                 // pixels read (see ReadablePictureSize)
  int height = 0;
  std::vector<uint8_t> scaned;   // visited flags, index x + y * width
  std::vector<Rgba8> colors;     // the pixels read, index x + y * width
  std::vector<Lump> list;        // the lumps, in scan order

  // Stores the picture (`colors` is row-major with rows of `width` pixels, row
  // 0 first), empties `list` and scans the red, green and blue channels.
  void ScanLamps(int width, int height, std::span<const Rgba8> colors);
  void ScanLamps(const Image& picture) { ScanLamps(picture.width, picture.height, picture.pixels); }

  // Replaces `list` with the given lumps, in their order.
  void SetLumps(std::vector<Lump> lumpArr) { list = std::move(lumpArr); }

  // Sets every lump's `pos` to the centre of its bounds in world units:
  // (quadScale * midX / gridNumPerQuad, 0, quadScale * midY / gridNumPerQuad).
  // quadScale is the world length of a terrain block side, gridNumPerQuad the
  // cells along it (> 0; otherwise reported and 6 is used).
  void SetupLumpCenter(float quadScale = 0.8f, int gridNumPerQuad = 6);

  // The first lump of `type` in list order, or nullptr.
  const Lump* GetLump(LumpType type) const;
  // Empties `out` and fills it with every lump of `type`, in list order.
  void GetLumps(LumpType type, std::vector<Lump>& out) const;

  bool Scaned(int x, int y) const { return scaned[Idx(x, y)] != 0; }

 private:
  enum class Channel { red, green, blue };

  size_t Idx(int x, int y) const { return size_t(y) * size_t(width) + size_t(x); }
  LumpType TypeAt(size_t idx, Channel channel) const;
  void ScanLamps1(Channel channel);
  void ScanLamps2(int x, int y, Lump& lump, Channel channel);

  std::vector<size_t> work_;  // pixels waiting to be grown from
  int dropped_ = 0;           // lumps found beyond kMaxLumps
};

}  // namespace ri
