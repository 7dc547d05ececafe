#pragma once
// Draws the world once per frame in the render phase: every shown mesh
// renderer whose mesh may be in the camera's view (boxes wholly outside it
// are culled, and so are the submeshes whose own boxes lie outside it) and particle system through the main camera, lit by the first
// scene light, then debug lines and overlays (UI, developer views) on top.
// Display cameras with their own targets draw after the main view.
// The renderer is the host's: the GL one in a window, the null one headless.
// When the renderer reads no draw lists (a headless run) no world items are
// gathered; the overlays still run, with DrawListsRead() false, so the UI
// keeps its layout current without building items.
#include <functional>
#include <vector>

#include "platform/components/ComponentList.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"

namespace ri {

class MeshRenderer;
class SceneCamera;
class SceneLight;
class ParticleSystem;

class RenderSystem : public WorldSystem {
 public:
  void SetRenderer(Renderer* r) { renderer_ = r; }
  Renderer* GetRenderer() const { return renderer_; }
  // Screen size in pixels; cameras drawing to the screen follow it.
  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return screenW_; }
  int ScreenHeight() const { return screenH_; }

  // Ambient settings; the sun comes from the first enabled SceneLight.
  Lighting& GetLighting() { return lighting_; }
  // The enabled main camera, synced to its object; null when there is none.
  SceneCamera* MainCamera() const;

  // Set by the host for a frame that will not be shown (a catch-up step
  // when the display fell behind the fixed step): nothing is drawn.
  bool skipRender = false;

  // Debug lines are drawn only while shown (a developer key toggles them).
  bool showDebug = false;
  void DebugLine(const glm::vec3& a, const glm::vec3& b, const glm::vec4& color);
  void DebugSphere(const glm::vec3& c, float r, const glm::vec4& color);

  // Overlays add items after the world: UI canvases, developer views. They
  // run in the order added; the handle removes one.
  using Overlay = std::function<void(DrawList&, const Camera&)>;
  int AddOverlay(Overlay fn);
  void RemoveOverlay(int handle);

  void OnRender(World& w) override;
  // Whether this frame's list is read by anything (false headless).
  bool DrawListsRead() const { return renderer_ && renderer_->ReadsDrawLists(); }
  const DrawList& LastDrawList() const { return list_; }

  // Registration by the components.
  ComponentList<MeshRenderer> renderers;
  ComponentList<SceneCamera> cameras;
  ComponentList<SceneLight> lights;
  ComponentList<ParticleSystem> particles;

 private:
  void Fill(DrawList& list, const Camera& cam, uint32_t cullingMask);
  Renderer* renderer_ = nullptr;
  DrawList list_;
  DrawList targetList_;
  std::vector<LineItem> debugLines_;
  std::vector<std::pair<int, Overlay>> overlays_;
  int nextOverlay_ = 1;
  Lighting lighting_;
  Camera noCamera_;
  int screenW_ = 540, screenH_ = 960;
};

}  // namespace ri
