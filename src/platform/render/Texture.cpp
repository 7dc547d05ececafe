/*
 * Keeps a texture's pixels and sampling settings on the CPU and counts changes in two separate
 * versions, one for pixels and size and one for filter and wrap, so either can change without
 * marking the other.
 */
#include "platform/render/Texture.h"

namespace ri {

Texture::Texture(const Image& image, FilterMode filter, WrapMode wrap) : filter_(filter), wrap_(wrap) {
  SetImage(image);
}

Texture::Texture(int width, int height, Rgba8 fill, FilterMode filter, WrapMode wrap)
    : filter_(filter), wrap_(wrap) {
  Resize(width, height, fill);
}

void Texture::SetImage(const Image& image) {
  ++version_;
  // An image whose pixel count does not match its size becomes an empty texture, which keeps the
  // indexing below in range.
  const bool consistent = !image.Empty() && image.pixels.size() == size_t(image.width) * size_t(image.height);
  width_ = consistent ? image.width : 0;
  height_ = consistent ? image.height : 0;
  if (consistent) {
    pixels_ = image.pixels;
  } else {
    pixels_.clear();
  }
}

void Texture::Resize(int width, int height, Rgba8 fill) {
  ++version_;
  // One bad side zeroes both, so a negative size never reaches the size_t product.
  if (width <= 0 || height <= 0) width = height = 0;
  width_ = width;
  height_ = height;
  pixels_.assign(size_t(width) * size_t(height), fill);
}

Rgba8 Texture::GetPixel(int x, int y) const {
  // A render target's texture has no CPU pixels, so the size alone does not prove the index valid.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return Rgba8{0, 0, 0, 0};
  return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Texture::SetPixel(int x, int y, Rgba8 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
  ++version_;
  pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
}

Image Texture::ToImage() const {
  Image img;
  img.width = width_;
  img.height = height_;
  img.pixels = pixels_;
  return img;
}

void Texture::SetFilter(FilterMode f) {
  if (f == filter_) return;
  filter_ = f;
  ++samplerVersion_;
}

void Texture::SetWrap(WrapMode w) {
  if (w == wrap_) return;
  wrap_ = w;
  ++samplerVersion_;
}

}  // namespace ri
