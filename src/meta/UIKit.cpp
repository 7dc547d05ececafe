/*
 * Assembles the game's UI pieces as trees of rect objects with images, text and button behaviour
 * attached. The small builders come first and the composite ones stack them: a push button is an
 * invisible hit rect holding shadow, base and face, and a counter pill holds an icon and a number.
 * Siblings are created back to front, and pictures come from UIArt by size, so a rect and the
 * panel drawn for it must use the same size.
 */
#include "meta/UIKit.h"

#include "meta/PushButtonLook.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace ri::uikit {

GameObject* MakeRect(World& w, std::string name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  return MakeRect(w, std::move(name), parent, anchor, anchor, pos, size);
}

// Both anchors sit on one point, so the size delta is the rect's whole size and the position is
// the pivot's offset from that point.
GameObject* MakeRect(World& w, std::string name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
  GameObject* o = CreateUIObject(w, std::move(name), parent);
  UIRect* r = UIRect::Of(o);
  r->SetAnchors(anchor, anchor);
  r->SetPivot(pivot);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  return o;
}

GameObject* FillRect(World& w, std::string name, GameObject* parent) {
  GameObject* o = CreateUIObject(w, std::move(name), parent);
  UIRect::Of(o)->SetStretchAll();
  return o;
}

UIImage* AddImage(GameObject* o, UITextureId texture, const Vec4& color, bool raycast) {
  UIImage* img = o->AddComponent<UIImage>();
  img->SetTexture(texture);
  img->SetColor(color);
  img->SetRaycastTarget(raycast);
  return img;
}

GameObject* IconImage(World& w, UIArt& art, const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, float size,
                      UIArt::Icon icon, const Vec4& color) {
  GameObject* o = MakeRect(w, name, parent, anchor, pos, Vec2(size));
  AddImage(o, art.IconTexture(icon), color);
  return o;
}

UIText* AddLabel(GameObject* o, std::string_view text, std::string_view font, float size, const Vec4& color,
              float outline) {
  UIText* t = o->AddComponent<UIText>(text);
  t->SetFont(font);
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetAlignment(UIHAlign::center, UIVAlign::middle);
  // An outline of 0 sets none, but the shadow is set either way. Its drop follows the outline: the
  // default 5 gives 4 units down, 0 gives no offset.
  if (outline > 0) t->SetOutline(outline, Rgb(kOutline, 0.9f));
  t->SetShadow({0, -outline * 0.8f}, Rgb(kOutline, 0.35f));
  return t;
}

Button PushButton(World& w, UIArt& art, std::string name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                  const Vec4& color, std::string_view text, float fontSize) {
  // The raised edge is 7% of the height, held between 8 and 12: a height of 100 gives 7, raised to
  // 8; 150 gives 10.5; 200 gives 14, cut to 12.
  const float depth = std::clamp(size.y * 0.07f, 8.0f, 12.0f);
  const float radius = size.y * 0.25f;
  Button b;
  // The root is taller than the face by the depth, and face and base shift half of it up and down,
  // so together they fill it exactly. With height 150 and depth 10.5 the root is 160.5 high.
  b.root = MakeRect(w, name, parent, anchor, pos, {size.x, size.y + depth});
  // The hit area: the whole button, drawn as nothing.
  AddImage(b.root, 0, Vec4(1, 1, 1, 0), true);
  b.button = b.root->AddComponent<UIButton>();
  b.button->transition = UIButton::Transition::none;
  const float blur = 18;
  // The shadow's picture reaches past the panel by the blur on each side, so its rect grows by
  // twice that, 36 units; without it the picture would be squeezed.
  GameObject* shadow = MakeRect(w, "Shadow", b.root, {0.5f, 0.5f}, {0, -depth - 6}, size + Vec2(2 * blur));
  AddImage(shadow, art.Shadow(size, radius, blur), Vec4(0, 0, 0, 0.28f));
  GameObject* base = MakeRect(w, "Base", b.root, {0.5f, 0.5f}, {0, -depth * 0.5f}, size);
  const Vec4 dark{color.r * 0.62f, color.g * 0.62f, color.b * 0.62f, color.a};
  AddImage(base, art.Panel(size, radius), dark);
  b.face = MakeRect(w, "Face", b.root, {0.5f, 0.5f}, {0, depth * 0.5f}, size);
  b.faceImage = AddImage(b.face, art.Panel(size, radius), color);
  // With an empty text no caption is made and label stays null, so callers must check it.
  if (!text.empty()) {
    GameObject* l = FillRect(w, "Caption", b.face);
    b.label = AddLabel(l, text, kFontBold, fontSize);
  }
  auto* look = b.root->AddComponent<PushButtonLook>();
  look->face = b.face;
  look->depth = depth;
  return b;
}

Counter CounterPill(World& w, UIArt& art, std::string name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                    UIArt::Icon icon) {
  Counter c;
  c.pill = MakeRect(w, std::move(name), parent, anchor, pos, size);
  AddImage(c.pill, art.Panel(size, size.y * 0.5f), Vec4(0.05f, 0.08f, 0.14f, 0.55f));
  const float iconSize = size.y * 1.25f;
  c.icon = MakeRect(w, "Icon", c.pill, {0, 0.5f}, {0.5f, 0.5f}, {size.y * 0.3f, 0}, Vec2(iconSize));
  AddImage(c.icon, art.IconTexture(icon), Vec4(1));
  // For a 200 by 60 pill the icon spans -19.5 to 55.5 and this rect 46.5 to 179. The pill must be
  // wider than 1.125 times its height, or no width is left for the number.
  GameObject* l = MakeRect(w, "Count", c.pill, {1, 0.5f}, {1, 0.5f}, {-size.y * 0.35f, 2},
                       {size.x - iconSize * 0.5f - size.y * 0.5f, size.y});
  c.label = AddLabel(l, "0", kFontBold, size.y * 0.62f, Vec4(1), 4);
  // Must follow AddLabel, which centres the text.
  c.label->SetAlignment(UIHAlign::right, UIVAlign::middle);
  return c;
}

}  // namespace ri::uikit
