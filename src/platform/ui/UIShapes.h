#pragma once
// Shapes drawn once into textures for the UI, and the few pieces the game's
// panels are made of:
// - RoundedRectTexture: a white rounded rectangle of a given size in canvas
//   units, anti-aliased at its edges, tinted by the image's colour; made at
//   a quarter of the canvas size (plenty for flat colour) and registered
//   once per size and radius with the world's UI system;
// - AddRoundedPanel: a rounded image placed by its centre;
// - AddPressableButton: a rounded button on a darker base a little below
//   it, with a centred white label (radius a quarter of the height);
// - AddCenteredLabel: a label filling its parent, centred both ways;
// - CreateOverlayCanvas: a canvas kept across scene loads, for modal pages;
// - AddShadowedCard: a rounded white card over a soft shadow a little below.
// The colours are the modal pages' shared palette.
#include <string_view>

#include "platform/core/MathUtil.h"
#include "platform/ui/UITypes.h"

namespace ri {

class Canvas;
class GameObject;
class UIButton;
class UIImage;
class UIText;
class World;

namespace palette {
inline constexpr Vec4 kDim{0.02f, 0.05f, 0.1f, 0.6f};  // the screen behind a modal page
inline constexpr Vec4 kCard{1, 1, 1, 1};
inline constexpr Vec4 kShadow{0, 0, 0, 0.28f};
inline constexpr Vec4 kTitle{0.13f, 0.17f, 0.26f, 1};
inline constexpr Vec4 kBody{0.36f, 0.4f, 0.48f, 1};
inline constexpr Vec4 kGo{0.27f, 0.74f, 0.33f, 1};       // confirm, fills
inline constexpr Vec4 kNeutral{0.56f, 0.62f, 0.7f, 1};   // cancel
inline constexpr Vec4 kReward{0.98f, 0.72f, 0.16f, 1};   // handles, highlights
}  // namespace palette

// `size` and `radius` in canvas units; the radius is clamped to half the
// shorter side.
UITextureId RoundedRectTexture(World& w, Vec2 size, float radius);

// Anchored at the parent's centre; `center` is the offset from it.
UIImage* AddRoundedPanel(World& w, GameObject* parent, std::string_view name, Vec2 center, Vec2 size, float radius,
                         Vec4 color);
// `faceColor` is the button's colour; the base is the same colour darker.
UIButton* AddPressableButton(World& w, GameObject* parent, std::string_view name, std::string_view label, Vec2 center,
                             Vec2 size, Vec4 faceColor, float fontSize = 64);
UIText* AddCenteredLabel(World& w, GameObject* parent, std::string_view name, std::string_view text, float fontSize,
                         Vec4 color);
Canvas* CreateOverlayCanvas(World& w, std::string_view name, int sortOrder);
// The card ("Card", a raycast target) and its shadow ("Shadow") at the
// parent's centre; returns the card's object.
GameObject* AddShadowedCard(World& w, GameObject* parent, Vec2 size, float radius);

}  // namespace ri
