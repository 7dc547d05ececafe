/*
 * Keeps an offscreen target and its colour texture at one size, bumping both versions on a change.
 */
#include "platform/render/RenderTarget.h"

#include <algorithm>

namespace ri {

RenderTarget::RenderTarget(int width, int height, bool depth) : depth_(depth), color_(std::make_shared<Texture>()) {
  color_->renderTargetId_ = id_.Get();
  Resize(width, height);
}

void RenderTarget::Resize(int width, int height) {
  width = std::clamp(width, 1, kMaxImageSide);
  height = std::clamp(height, 1, kMaxImageSide);
  // The version test lets the constructor's 1 x 1 call through to size the texture.
  if (width == width_ && height == height_ && version_ > 1) return;
  width_ = width;
  height_ = height;
  ++version_;
  color_->width_ = width;
  color_->height_ = height;
  ++color_->version_;
}

}  // namespace ri
