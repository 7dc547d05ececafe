#pragma once
// The pictures of the game's UI, drawn as shapes once at start-up and kept as
// textures of the UI system: coin, gem, key, the retry arrow, the hint bulb,
// the hint's pointing finger, a treasure chest (its body and its lid apart, so
// the lid can lift), white rounded panels (tinted by the images that use them), soft shadows.
#include <map>
#include <memory>
#include <tuple>

#include "platform/ui/UITypes.h"

namespace ri {

class Texture;
class UISystem;

class UIArt {
 public:
  enum class Icon { coin, gem, key, retry, bulb, disc, star, finger, chest, chestLid, count };

  explicit UIArt(UISystem& ui);
  // Drawn for `ui` (not for an earlier UI system that lived at its address).
  bool BelongsTo(const UISystem& ui) const;

  UITextureId IconTexture(Icon icon) const { return icons_[size_t(icon)]; }
  // A white rounded panel of this size and corner radius (canvas units), a
  // little lighter at the top; drawn on first use and kept.
  UITextureId Panel(Vec2 size, float radius);
  // A black, softly blurred rounded panel for drop shadows (its picture
  // reaches `blur` beyond the size on every side).
  UITextureId Shadow(Vec2 size, float radius, float blur);

 private:
  UISystem& ui_;
  // Kept alive here, so no other texture can take its address: the mark of
  // the UI system it was registered with.
  std::shared_ptr<Texture> mark_;
  UITextureId icons_[size_t(Icon::count)]{};
  std::map<std::tuple<int, int, int, int>, UITextureId> panels_;
};

}  // namespace ri
