#pragma once
// Builders for the game's UI pieces: rects, images, outlined labels, and the
// raised push button (a rounded face on a darker base with a soft shadow).
#include <string>
#include <string_view>

#include "meta/UIArt.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/UITypes.h"

namespace ri {

class GameObject;
class UIButton;
class UIImage;
class UIText;
class World;

namespace uikit {

// Font files of the UI (found in the system's font folders; the default
// font stands in for a missing one).
inline constexpr const char* kFontBold = "Lato-Black.ttf";
inline constexpr const char* kFontTitle = "Comfortaa-Bold.ttf";

inline Vec4 Rgb(int hex, float a = 1) {
  return {float((hex >> 16) & 255) / 255.0f, float((hex >> 8) & 255) / 255.0f, float(hex & 255) / 255.0f, a};
}
inline constexpr int kOutline = 0x1d2433;
// Colours of the UI.
inline const Vec4 kGreen = Rgb(0x3ccf4e), kOrange = Rgb(0xffa526), kBlue = Rgb(0x3aa0ff), kWhite{1, 1, 1, 1};

// A rect under parent anchored at `anchor` (both anchors), its pivot there
// too unless given, at `pos` from it, of `size`.
GameObject* MakeRect(World& w, std::string name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);
GameObject* MakeRect(World& w, std::string name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size);
// A rect filling its parent.
GameObject* FillRect(World& w, std::string name, GameObject* parent);

UIImage* AddImage(GameObject* o, UITextureId texture, const Vec4& color, bool raycast = false);
// A square icon picture `size` large (a MakeRect anchored at `anchor`).
GameObject* IconImage(World& w, UIArt& art, const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, float size,
                      UIArt::Icon icon, const Vec4& color = Vec4(1));
// A centred, outlined label filling its object's rect.
UIText* AddLabel(GameObject* o, std::string_view text, std::string_view font, float size, const Vec4& color = Vec4(1),
              float outline = 5);

struct Button {
  GameObject* root = nullptr;  // the pressable rect
  UIButton* button = nullptr;
  GameObject* face = nullptr;  // content goes here
  UIImage* faceImage = nullptr;
  UIText* label = nullptr;     // when a text was given
};
// A push button `size` large (the face; the base shows `depth` below it).
Button PushButton(World& w, UIArt& art, std::string name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                  const Vec4& color, std::string_view text = {}, float fontSize = 70);

// A translucent dark pill for a counter, with its icon over the left end
// and a right-aligned number label; returns the pill.
struct Counter {
  GameObject* pill = nullptr;
  GameObject* icon = nullptr;
  UIText* label = nullptr;
};
Counter CounterPill(World& w, UIArt& art, std::string name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                    UIArt::Icon icon);

}  // namespace uikit
}  // namespace ri
