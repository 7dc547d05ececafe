#pragma once
// An offscreen colour + depth buffer a camera can draw into (display models
// inside UI pages). Its ColorTexture() can be put on a material or a UI quad
// like any texture; the GPU side is created by the renderer on first use.
#include <cstdint>
#include <memory>

#include "platform/render/ResourceId.h"
#include "platform/render/Texture.h"

namespace ri {

class RenderTarget {
 public:
  // Sizes are clamped to [1, kMaxImageSide].
  RenderTarget(int width, int height, bool depth = true);
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  void Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool HasDepth() const { return depth_; }

  // Colour texture (linear filter, clamp by default); never null.
  const std::shared_ptr<Texture>& ColorTexture() const { return color_; }

  // A picture drawn once and shown for long after: the renderer keeps its
  // buffers even while nothing draws or samples it (they live until the
  // renderer ends). Other targets are freed after a few seconds unused.
  bool keepContents = false;

  uint64_t Id() const { return id_.Get(); }
  // Bumped by Resize: the renderer rebuilds the buffers.
  uint64_t Version() const { return version_; }

 private:
  int width_ = 1;
  int height_ = 1;
  bool depth_ = true;
  uint64_t version_ = 1;
  ResourceId id_;
  std::shared_ptr<Texture> color_;
};

}  // namespace ri
