#pragma once
// 32-bit RGBA pictures. Rows run bottom-up: row 0 is the bottom row of the
// picture as viewed (PNG stores the top row first; decode and encode flip).
// Colours are exact 8-bit values: no gamma, colour profile or premultiplied
// alpha is applied.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ri {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba8> pixels;  // width * height, row-major, row 0 = bottom

  Image() = default;
  Image(int w, int h, Rgba8 fill = {}) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
  bool Empty() const { return width <= 0 || height <= 0; }
  Rgba8& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  const Rgba8& At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Largest width or height accepted when decoding.
inline constexpr int kMaxImageSide = 4096;

// Each returns false and fills *error (when given) with a one-line reason on
// failure; `out` is left untouched then.
bool DecodePng(std::span<const uint8_t> bytes, Image& out, std::string* error = nullptr);
bool LoadPng(const std::string& path, Image& out, std::string* error = nullptr);
bool EncodePng(const Image& image, std::vector<uint8_t>& out, std::string* error = nullptr);
bool SavePng(const std::string& path, const Image& image, std::string* error = nullptr);

}  // namespace ri
