#pragma once
// OpenGL 3.3 core renderer (through libepoxy). Needs a current GL context
// (Window::Open makes one) for its whole life, including its destruction.
//
// World data is left-handed and front faces are clockwise as seen by the
// viewer; the view space is left-handed as well, so the projection keeps the
// winding and front faces are set to clockwise (mirrored world matrices flip
// it per draw). Each frame renders into an offscreen buffer (multisampled
// when asked) that is then copied to the window, so ReadPixels works at any
// time after Render, also after the window has swapped.
//
// Opaque mesh items are grouped by program variant, state and mesh and each
// group is one instanced draw call; transparent items keep their far-to-near
// order and share a call only with equal neighbours.
//
// GPU copies of meshes, textures and render targets are cached by resource
// id and re-uploaded only when the version changes; entries unused for a
// few seconds of frames are freed. A steady frame allocates nothing.
#include <memory>
#include <string>

#include "platform/render/Renderer.h"

namespace ri {

class GlRenderer final : public Renderer {
 public:
  // msaaSamples: 0 (off) or 2..8; falls back to 0 when unsupported.
  // Returns null (error logged, *error filled) without a GL 3.3 context or
  // when the shaders do not build.
  static std::unique_ptr<GlRenderer> Create(int width, int height, int msaaSamples = 4, std::string* error = nullptr);
  // True when the current context's OpenGL runs in software on the CPU
  // (llvmpipe, softpipe, swrast); false without a context.
  static bool ContextIsSoftware();
  ~GlRenderer() override;

  void SetScreenSize(int width, int height) override;
  int ScreenWidth() const override;
  int ScreenHeight() const override;

  void Render(const DrawList& list, const Camera& camera, const Lighting& lighting) override;
  void RenderToTarget(RenderTarget& target, const DrawList& list, const Camera& camera,
                      const Lighting& lighting) override;
  bool ReadPixels(Image& out) override;
  bool ReadScreen(Image& out) override;
  bool ReadPixels(const RenderTarget& target, Image& out) override;
  const RenderStats& Stats() const override;
  uint64_t FrameCount() const override;

  // GPU objects currently cached (for tests and the developer overlay).
  size_t CachedMeshes() const;
  size_t CachedTextures() const;
  // Depth buffers held for render targets (one per target size in use).
  size_t TargetDepthBuffers() const;

  struct Impl;

 private:
  explicit GlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace ri
