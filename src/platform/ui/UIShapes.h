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
// - AddCenteredLabel: a label filling its parent, centred both ways.
#include <string_view>

#include "platform/core/MathUtil.h"
#include "platform/ui/UITypes.h"

namespace ri {

class GameObject;
class UIButton;
class UIImage;
class UIText;
class World;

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

}  // namespace ri
