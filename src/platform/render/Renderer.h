#pragma once
// The drawing interface the scene talks to. Two backends: GlRenderer draws
// with OpenGL 3.3; NullRenderer draws nothing (headless runs and tests) but
// counts what it was given.
//
// A frame on the desktop:
//   input.BeginFrame(); window.PumpEvents(input);
//   if (window.TakeResized()) { renderer.SetScreenSize(w, h); camera.SetScreenSize(w, h); }
//   ... game update, fill one DrawList per camera (list.Clear() first) ...
//   renderer.RenderToTarget(...) for display cameras, then renderer.Render(list, camera, lighting);
//   window.Swap();
// Headless runs use NullRenderer and push scripted input instead.
#include <cstdint>

#include "platform/data/Image.h"

namespace ri {

class Camera;
class DrawList;
class RenderTarget;
struct Lighting;

// Counts for the last Render / RenderToTarget call.
struct RenderStats {
  int meshItems = 0;      // mesh items drawn (valid mesh and material)
  int skippedItems = 0;   // items with a null or invalid mesh or material
  int triangles = 0;
  int lines = 0;
  int particles = 0;
  int uiQuads = 0;
  int texts = 0;
  int drawCalls = 0;      // GL backend only
  int uploads = 0;        // meshes / textures sent to the GPU this frame (GL only)
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Size of the window's drawable area in pixels (UI pixels map 1:1).
  virtual void SetScreenSize(int width, int height) = 0;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;

  // Draws a frame to the screen: the camera's 3D view of the list, then its
  // UI items. The camera's own screen size should match the screen.
  virtual void Render(const DrawList& list, const Camera& camera, const Lighting& lighting) = 0;
  // Same into an offscreen target (UI items use the target's pixels).
  virtual void RenderToTarget(RenderTarget& target, const DrawList& list, const Camera& camera,
                              const Lighting& lighting) = 0;

  // The last frame drawn to the screen (row 0 at the bottom), e.g. for
  // screenshots. False when nothing has been drawn yet.
  virtual bool ReadPixels(Image& out) = 0;
  // What the window shows now, with whatever was drawn over the last frame
  // (the developer overlay); without a window the same as ReadPixels.
  virtual bool ReadScreen(Image& out) { return ReadPixels(out); }
  // A target's current contents.
  virtual bool ReadPixels(const RenderTarget& target, Image& out) = 0;

  // False for a renderer nothing is read from (a headless run's null one):
  // the render system then gathers no world items for it.
  virtual bool ReadsDrawLists() const { return true; }

  virtual const RenderStats& Stats() const = 0;
  // Frames rendered (Render calls) so far.
  virtual uint64_t FrameCount() const = 0;
};

}  // namespace ri
