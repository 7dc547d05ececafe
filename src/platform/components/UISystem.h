#pragma once
// The UI canvases in the frame: before each frame the host hands every canvas
// the screen size and every event system the pointer (the mouse, or the
// first touch) from the one input; in the render phase the canvases' draw
// items are drawn over the world, text through the real fonts.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIDrawItem.h"

namespace ri {

class UIEvents;

class UISystem : public WorldSystem {
 public:
  // Hooks the UI into the world's render system (once).
  void Attach(World& w);
  // Screen size for every canvas and the pointer for this frame, handed to
  // the first active event system (the one that dispatches).
  void Feed(World& w, const InputState& in, int screenWidth, int screenHeight);
  // The UI items of every shown canvas, lowest sort order first.
  void Draw(World& w, DrawList& list);
  // What drawing does to the canvases without the items: every shown
  // canvas's layout brought up to date (for a frame nothing reads).
  void Layout(World& w);

  // Textures images refer to by id (0 is none).
  UITextureId RegisterTexture(std::shared_ptr<Texture> t);
  const Texture* TextureOf(UITextureId id) const;
  // The texture registered under `key` (shapes drawn once); `make` runs only
  // the first time the key is asked for.
  UITextureId NamedTexture(const std::string& key, const std::function<std::shared_ptr<Texture>()>& make);

 private:
  // Cached between changes of the canvas or event-system registries.
  void RefreshLists(World& w);
  uint64_t canvasVersion_ = 0, eventsVersion_ = 0;
  std::vector<Canvas*> canvases_;
  std::vector<UIEvents*> events_;
  std::vector<UIDrawItem> items_;
  std::unordered_map<UITextureId, std::shared_ptr<Texture>> textures_;
  std::unordered_map<std::string, UITextureId> named_;
  UITextureId nextTexture_ = 1;
  bool attached_ = false;
};

}  // namespace ri
