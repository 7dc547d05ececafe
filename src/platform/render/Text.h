#pragma once
// Text through TrueType fonts (DejaVu by default). Bare file names are found
// at run time in the folders of RI_FONT_DIR (environment, ':'-separated), the
// user's fonts and the system's fonts, subfolders included.
// Measuring works headless: it needs no window or GL context.
// Multi-line text splits at '\n'; each line is aligned within the widest one.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/data/Image.h"

namespace ri {

class Texture;

inline constexpr const char* kDefaultFontFile = "DejaVuSans.ttf";

enum class HAlign { left = 0, center = 1, right = 2 };
enum class VAlign { bottom = 0, middle = 1, top = 2 };

struct TextSize {
  int width = 0;   // pixels: the widest line
  int height = 0;  // pixels: line count x line height (0 for empty text)
  friend bool operator==(const TextSize&, const TextSize&) = default;
};

class Font {
 public:
  // The font for a file and pixel size, opened once and kept until exit
  // (so pointers to it stay valid). `file` is a path, or a bare file name
  // looked up in the font folders; empty means kDefaultFontFile. pixelSize
  // is clamped to [1, 512]. A file that cannot be opened logs one error and
  // gives a font whose Valid() is false: it measures and draws nothing.
  // With an outline (pixels, 0..64) every glyph is drawn as its outline
  // stroke only, `outline` wider on each side: drawn under the plain text
  // of the same size, centred on it, it rings the letters.
  static const Font& Get(std::string_view file, int pixelSize, int outline = 0);
  static const Font& Default(int pixelSize) { return Get({}, pixelSize); }

  bool Valid() const;
  const std::string& File() const { return path_; }
  int PixelSize() const { return pixelSize_; }
  int Outline() const { return outline_; }
  // Distance between baselines of consecutive lines, pixels.
  int LineHeight() const;

  TextSize Measure(std::string_view text) const;
  // Draws the text into `out` (sized to Measure(text), row 0 at the bottom,
  // transparent background, straight alpha). Empty text or an invalid font
  // gives an empty image and false.
  bool Rasterize(std::string_view text, Rgba8 color, Image& out, HAlign align = HAlign::left) const;

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  struct Impl;

 private:
  Font(std::string path, int pixelSize, int outline);
  std::string path_;
  int pixelSize_ = 0;
  int outline_ = 0;
  std::unique_ptr<Impl> impl_;
};

// Width and height of text in a font (default font when `file` is empty).
TextSize MeasureText(std::string_view text, int pixelSize, std::string_view file = {});

// Rasterised strings kept as white textures (tint them with the item's colour:
// white glyph coverage times the tint equals glyphs drawn in that colour), keyed
// by font, alignment and string. Least recently used entries go first once
// more than `capacity` are held.
class TextTextureCache {
 public:
  explicit TextTextureCache(size_t capacity = 256);
  ~TextTextureCache();
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  // The texture for the string (valid until evicted); null for empty text or
  // an invalid font. A hit allocates nothing.
  const Texture* Get(const Font& font, std::string_view text, HAlign align = HAlign::left);

  size_t Size() const { return map_.size(); }
  size_t Capacity() const { return capacity_; }
  void SetCapacity(size_t capacity);
  void Clear();
  // Rasterisations done so far (misses).
  uint64_t Misses() const { return misses_; }

 private:
  struct Entry;
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Lru = std::list<std::unique_ptr<Entry>>;

  void MakeKey(const Font& font, std::string_view text, HAlign align);
  void EvictToCapacity();

  size_t capacity_;
  uint64_t misses_ = 0;
  std::string key_;  // scratch, reused
  Lru lru_;          // front: most recent
  std::unordered_map<std::string, Lru::iterator, KeyHash, std::equal_to<>> map_;
};

}  // namespace ri
