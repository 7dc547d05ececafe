#pragma once
// An RGBA8 texture. Pixel rows run bottom-up like Image: texture coordinate
// (0, 0) is the bottom-left pixel. CPU pixels are the source of truth; edits
// bump Version() and the renderer re-uploads on the next draw.
// A texture can instead stand for a RenderTarget's colour buffer; it then has
// no CPU pixels (read it back with Renderer::ReadPixels).
#include <cstdint>
#include <span>
#include <vector>

#include "platform/data/Image.h"
#include "platform/render/ResourceId.h"

namespace ri {

enum class FilterMode { point = 0, linear = 1 };
enum class WrapMode { repeat = 0, mirror = 1, clamp = 2 };

class Texture {
 public:
  Texture() = default;
  explicit Texture(const Image& image, FilterMode filter = FilterMode::linear, WrapMode wrap = WrapMode::clamp);
  Texture(int width, int height, Rgba8 fill = {}, FilterMode filter = FilterMode::linear,
          WrapMode wrap = WrapMode::clamp);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }

  // Replaces size and pixels.
  void SetImage(const Image& image);
  void Resize(int width, int height, Rgba8 fill = {});

  const std::vector<Rgba8>& Pixels() const { return pixels_; }
  // Mutable pixels (width * height, row 0 at the bottom); bumps the version.
  std::vector<Rgba8>& EditPixels() {
    ++version_;
    return pixels_;
  }
  // Out-of-range reads give transparent black; out-of-range writes are ignored.
  Rgba8 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Rgba8 c);
  // A copy of the pixels as an Image.
  Image ToImage() const;

  FilterMode Filter() const { return filter_; }
  WrapMode Wrap() const { return wrap_; }
  void SetFilter(FilterMode f);
  void SetWrap(WrapMode w);

  // For render targets: the id of the target whose colour this is (0: none).
  uint64_t RenderTargetId() const { return renderTargetId_; }

  uint64_t Id() const { return id_.Get(); }
  // Bumped by pixel and size edits.
  uint64_t Version() const { return version_; }
  // Bumped by filter and wrap changes.
  uint64_t SamplerVersion() const { return samplerVersion_; }

 private:
  friend class RenderTarget;

  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba8> pixels_;
  FilterMode filter_ = FilterMode::linear;
  WrapMode wrap_ = WrapMode::clamp;
  uint64_t renderTargetId_ = 0;
  uint64_t version_ = 1;
  uint64_t samplerVersion_ = 1;
  ResourceId id_;
};

}  // namespace ri
