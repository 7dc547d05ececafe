#pragma once
// A renderer that draws nothing: for headless runs and tests. Counting, it
// counts the items of each frame (Stats) like the GL backend would; not
// counting (a headless run that reads nothing), it asks for no draw lists and
// its Stats stay zero. ReadPixels gives an opaque black image of the screen
// (or target) size.
#include <unordered_map>

#include "platform/render/Renderer.h"

namespace ri {

class Mesh;

class NullRenderer final : public Renderer {
 public:
  enum class Counting { on, off };
  NullRenderer(int width = 540, int height = 960, Counting counting = Counting::on);

  void SetScreenSize(int width, int height) override;
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }

  void Render(const DrawList& list, const Camera& camera, const Lighting& lighting) override;
  void RenderToTarget(RenderTarget& target, const DrawList& list, const Camera& camera,
                      const Lighting& lighting) override;
  bool ReadPixels(Image& out) override;
  bool ReadPixels(const RenderTarget& target, Image& out) override;
  bool ReadsDrawLists() const override { return counting_; }
  const RenderStats& Stats() const override { return stats_; }
  uint64_t FrameCount() const override { return frames_; }

 private:
  void Count(const DrawList& list);
  bool MeshValid(const Mesh& mesh);

  struct Checked {
    uint64_t version = 0;
    uint64_t lastFrame = 0;
    bool valid = false;
  };
  // Mesh validity by id, re-checked when the version changes (a check is
  // O(indices)); entries unseen for a while are dropped.
  std::unordered_map<uint64_t, Checked> checked_;

  int width_;
  int height_;
  bool counting_;
  RenderStats stats_;
  uint64_t frames_ = 0;
};

}  // namespace ri
