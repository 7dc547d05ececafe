/*
 * Builds simple UI pieces from white rounded-rectangle textures that each image tints with its own
 * colour. RoundedRectTexture turns a canvas size into a small texel size and asks the world's UI
 * system for a texture under a name made from it, drawing the pixels through MakeRoundedRect. The
 * panel, button and card helpers all go through AddRoundedPanel, and the button adds its text with
 * AddCenteredLabel. Backing images are created before the piece that lies over them and take no
 * pointer hits.
 */
#include "platform/ui/UIShapes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "platform/components/UISystem.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace ri {

namespace {
constexpr float kTexelsPerUnit = 0.25f;
constexpr float kButtonBaseDrop = 10.0f;   // canvas units the base shows below the face
constexpr float kButtonBaseShade = 0.72f;  // the base's colour against the face's

std::shared_ptr<Texture> MakeRoundedRect(int w, int h, float r) {
  // Transparent texels are white too, so filtering across an edge blends only alpha and brings in
  // no dark fringe.
  auto t = std::make_shared<Texture>(w, h, Rgba8{255, 255, 255, 0});
  std::vector<Rgba8>& px = t->EditPixels();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Distance outside the rounded rectangle, from the texel centre.
      const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
      // qx and qy measure how far the texel centre lies beyond the inner box that holds the corner
      // centres, and are 0 inside it. For 100 x 30 texels with r 7.5, texel (0, 0) gets 7 and 7,
      // so d is about 2.4 and alpha 0; halfway up the left edge they are 7 and 0, so d is -0.5 and
      // alpha 1.
      const float qx = std::max(std::abs(cx - float(w) * 0.5f) - (float(w) * 0.5f - r), 0.0f);
      const float qy = std::max(std::abs(cy - float(h) * 0.5f) - (float(h) * 0.5f - r), 0.0f);
      const float d = std::sqrt(qx * qx + qy * qy) - r;
      const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
      px[size_t(y) * size_t(w) + size_t(x)] = {255, 255, 255, UnitToByte(a)};
    }
  }
  return t;
}
}  // namespace

UITextureId RoundedRectTexture(World& w, Vec2 size, float radius) {
  const int tw = std::max(2, int(std::lround(size.x * kTexelsPerUnit)));
  const int th = std::max(2, int(std::lround(size.y * kTexelsPerUnit)));
  const float r = std::clamp(radius * kTexelsPerUnit, 0.0f, float(std::min(tw, th)) * 0.5f);
  // The key holds the radius in quarter texels, which is one canvas unit, so nearly equal shapes
  // share a texture. A 400 x 120 panel with radius 30 becomes 100 x 30 texels with r 7.5 and key
  // 30; a width of 401 still rounds to 100.
  const int rKey = int(std::lround(r * 4.0f));
  return w.System<UISystem>().NamedTexture(fmt::format("roundedRect:{}x{}r{}", tw, th, rKey),
                                           [&] { return MakeRoundedRect(tw, th, r); });
}

UIImage* AddRoundedPanel(World& w, GameObject* parent, std::string_view name, Vec2 center, Vec2 size, float radius,
                         Vec4 color) {
  GameObject* o = CreateUIObject(w, std::string(name), parent);
  UIRect* r = UIRect::Of(o);
  r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r->SetAnchoredPosition(center);
  r->SetSizeDelta(size);
  UIImage* img = o->AddComponent<UIImage>();
  img->SetTexture(RoundedRectTexture(w, size, radius));
  img->SetColor(color);
  return img;
}

UIButton* AddPressableButton(World& w, GameObject* parent, std::string_view name, std::string_view label, Vec2 center,
                             Vec2 size, Vec4 faceColor, float fontSize) {
  const float radius = size.y * 0.25f;
  const Vec4 baseColor{faceColor.x * kButtonBaseShade, faceColor.y * kButtonBaseShade, faceColor.z * kButtonBaseShade,
                       faceColor.w};
  // The base is a sibling of the face, not its child, so hiding or moving the returned button's
  // object leaves the base as it was.
  UIImage* base = AddRoundedPanel(w, parent, std::string(name) + "Base", center - Vec2(0, kButtonBaseDrop), size,
                                  radius, baseColor);
  // The strip of base showing under the face must not catch presses, as the button component sits
  // on the face.
  base->SetRaycastTarget(false);
  UIImage* face = AddRoundedPanel(w, parent, name, center, size, radius, faceColor);
  UIButton* b = face->Object().AddComponent<UIButton>();
  AddCenteredLabel(w, &face->Object(), "Label", label, fontSize, {1, 1, 1, 1});
  return b;
}

UIText* AddCenteredLabel(World& w, GameObject* parent, std::string_view name, std::string_view text, float fontSize,
                         Vec4 color) {
  GameObject* o = CreateUIObject(w, std::string(name), parent);
  UIRect::Of(o)->SetStretchAll();
  UIText* t = o->AddComponent<UIText>(text);
  t->SetFontSize(fontSize);
  t->SetAlignment(UIHAlign::center, UIVAlign::middle);
  t->SetColor(color);
  t->SetRaycastTarget(false);
  return t;
}

Canvas* CreateOverlayCanvas(World& w, std::string_view name, int sortOrder) {
  Canvas* canvas = CreateCanvas(w, std::string(name));
  canvas->SetSortOrder(sortOrder);
  w.KeepAcrossLoads(&canvas->Object());
  return canvas;
}

GameObject* AddShadowedCard(World& w, GameObject* parent, Vec2 size, float radius) {
  // Growing the size by 12 adds 6 on each side, and the radius grows by the same 6 to keep the
  // corners parallel. With the 14 unit drop the shadow shows 20 units below the card and starts 8
  // units under its top edge.
  AddRoundedPanel(w, parent, "Shadow", {0, -14}, size + Vec2(12, 12), radius + 6, palette::kShadow)
      ->SetRaycastTarget(false);
  return &AddRoundedPanel(w, parent, "Card", {0, 0}, size, radius, palette::kCard)->Object();
}

}  // namespace ri
