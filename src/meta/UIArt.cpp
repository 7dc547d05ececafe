#include "meta/UIArt.h"

#include <cmath>
#include <memory>

#include "platform/components/UISystem.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/Texture.h"

namespace ri {

namespace {

using SP = ShapePainter;

constexpr int kIconPx = 128;
// Panels are drawn at this share of their canvas size: plenty for a texture
// stretched on screen, and quick to draw at start-up.
constexpr float kPanelScale = 0.5f;

Vec4 Rgb(int hex, float a = 1) {
  return {float((hex >> 16) & 255) / 255.0f, float((hex >> 8) & 255) / 255.0f, float(hex & 255) / 255.0f, a};
}

Image Coin() {
  SP p(kIconPx, kIconPx);
  const Vec2 c(64, 64);
  p.Paint(SP::Circle(c + Vec2(0, -4), 58), Rgb(0x7a4a00, 0.35f), 4);  // ground shadow
  p.Paint(SP::Circle(c, 58), Rgb(0xc98a06));                          // rim
  p.Paint(SP::Circle(c, 48), SP::VerticalGradient(16, Rgb(0xf2a900), 112, Rgb(0xffe36b)));
  p.Paint(SP::Ring(c, 38, 5), Rgb(0xd99a0b));
  // A raised star in the middle.
  std::vector<Vec2> star;
  // Ten corners 36 degrees apart, alternating outer and inner radius: i = 0 lies straight up at
  // 27, i = 1 at 126 degrees and 12.
  for (int i = 0; i < 10; ++i) {
    const float a = kPi * 0.5f + float(i) * kPi / 5;
    const float r = i % 2 ? 12.0f : 27.0f;
    star.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
  }
  p.Paint(SP::Polygon(star), Rgb(0xd98f00));
  // The highlight at the top left.
  p.Paint(SP::Arc(c, 41, 7, 100, 160), Rgb(0xffffff, 0.75f));
  return p.Take();
}

Image Gem() {
  SP p(kIconPx, kIconPx);
  const std::vector<Vec2> outline{{20, 80}, {40, 104}, {88, 104}, {108, 80}, {64, 18}};
  // The same outline is painted twice; the dark one must come first, so that the bright one covers
  // its middle and leaves a rim.
  p.Paint(SP::Polygon(outline), Rgb(0x0a5f7a), 1, 5);  // dark rim
  p.Paint(SP::Polygon(outline), Rgb(0x27c8e8));
  p.Paint(SP::Polygon({{20, 80}, {108, 80}, {64, 18}}), Rgb(0x12a6cc));       // lower facets
  p.Paint(SP::Polygon({{44, 80}, {84, 80}, {64, 18}}), Rgb(0x38d9f5));        // centre facet
  p.Paint(SP::Polygon({{40, 104}, {88, 104}, {76, 80}, {52, 80}}), Rgb(0x8cf0ff));  // table
  p.Paint(SP::Polygon({{46, 100}, {58, 100}, {52, 86}}), Rgb(0xffffff, 0.8f));      // sparkle
  return p.Take();
}

Image KeyShape() {
  SP p(kIconPx, kIconPx);
  const Vec2 bow(40, 86);
  // A ring for the bow, a slanted shaft and two teeth, joined into one shape so that the dark edge
  // follows the whole outline and not each piece.
  const ShapeFn shape = SP::Union(
      SP::Union(SP::Subtract(SP::Circle(bow, 28), SP::Circle(bow, 12)), SP::Capsule({58, 68}, {104, 22}, 9)),
      SP::Union(SP::Capsule({86, 40}, {98, 52}, 7), SP::Capsule({76, 50}, {86, 60}, 7)));
  p.Paint(shape, Rgb(0x8a5a00), 1, 5);  // dark edge
  p.Paint(shape, SP::VerticalGradient(20, Rgb(0xf0a800), 114, Rgb(0xffe27a)));
  p.Paint(SP::Arc(bow, 20, 5, 110, 170), Rgb(0xffffff, 0.7f));
  return p.Take();
}

Image Retry() {
  SP p(kIconPx, kIconPx);
  const Vec2 c(64, 62);
  // A circular arrow, open at the top right, head pointing along the circle.
  p.Paint(SP::Arc(c, 36, 16, 70, 350), Rgb(0xffffff));
  const float a = 70 * kDeg2Rad;
  const Vec2 tip = c + Vec2(std::cos(a), std::sin(a)) * 36.0f;
  const Vec2 along(-std::sin(a), std::cos(a)), out(std::cos(a), std::sin(a));
  p.Paint(SP::Polygon({tip + out * 22.0f - along * 2.0f, tip - out * 22.0f - along * 2.0f, tip + along * 26.0f}),
          Rgb(0xffffff));
  return p.Take();
}

Image Bulb() {
  SP p(kIconPx, kIconPx);
  const Vec2 c(64, 76);
  p.Paint(SP::Union(SP::Circle(c, 34), SP::Polygon({{44, 60}, {84, 60}, {76, 38}, {52, 38}})), Rgb(0xfff3a0));
  p.Paint(SP::Circle(c + Vec2(-10, 10), 10), Rgb(0xffffff, 0.9f));
  p.Paint(SP::RoundBox({50, 24}, {78, 36}, 4), Rgb(0xffffff));
  p.Paint(SP::RoundBox({54, 12}, {74, 22}, 4), Rgb(0xffffff));
  return p.Take();
}

Image Disc() {
  SP p(kIconPx, kIconPx);
  p.Paint(SP::Circle({64, 64}, 60), Vec4(1));
  return p.Take();
}

Image Star() {
  SP p(kIconPx, kIconPx);
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    const float a = kPi * 0.5f + float(i) * kPi / 5;
    const float r = i % 2 ? 24.0f : 58.0f;
    star.push_back(Vec2(64, 62) + Vec2(std::cos(a), std::sin(a)) * r);
  }
  p.Paint(SP::Polygon(star), Vec4(1));
  return p.Take();
}

// A hand pointing right with its index finger, a cuff at the wrist: a dark
// outline, skin, the curled fingers' creases, a light edge along the top.
Image Finger() {
  SP p(kIconPx, kIconPx);
  const ShapeFn index = SP::Capsule({58, 80}, {112, 80}, 11);
  const ShapeFn fist = SP::Union(SP::RoundBox({26, 26}, {80, 90}, 20), SP::Capsule({46, 92}, {66, 74}, 10));
  const ShapeFn curled = SP::Union(SP::Union(SP::Capsule({60, 62}, {84, 62}, 9), SP::Capsule({60, 46}, {82, 46}, 9)),
                                   SP::Capsule({58, 32}, {76, 32}, 8));
  const ShapeFn hand = SP::Union(SP::Union(index, fist), curled);
  const ShapeFn cuff = SP::RoundBox({6, 22}, {32, 94}, 6);
  const Vec4 outline = Rgb(0x5a2e14);
  p.Paint(SP::Union(hand, cuff), Rgb(0x000000, 0.25f), 6, 4);  // soft shadow, for any background
  p.Paint(hand, outline, 1, 5);
  p.Paint(hand, SP::VerticalGradient(24, Rgb(0xf2b98a), 96, Rgb(0xffe2c4)));
  // Creases between the curled fingers, and the thumb's edge over them.
  p.Paint(SP::Capsule({62, 54}, {80, 54}, 1.5f), Rgb(0xb97a50));
  p.Paint(SP::Capsule({62, 39}, {76, 39}, 1.5f), Rgb(0xb97a50));
  p.Paint(SP::Capsule({48, 88}, {64, 72}, 1.5f), Rgb(0xb97a50));
  p.Paint(SP::Capsule({66, 86}, {106, 86}, 2.5f), Rgb(0xffffff, 0.6f));  // highlight on the index
  p.Paint(cuff, outline, 1, 5);
  p.Paint(cuff, SP::VerticalGradient(22, Rgb(0x2f7fd8), 94, Rgb(0x63b3ff)));
  return p.Take();
}

// A chest seen from the front: a wooden body with gold corner bands and a
// lock plate, and its domed lid drawn apart over the same square, so the
// two pictures laid on one rect make the closed chest.
constexpr float kChestRimY = 70;  // where the lid meets the body

Image ChestBody() {
  SP p(kIconPx, kIconPx);
  const ShapeFn body = SP::RoundBox({10, 12}, {118, kChestRimY + 4}, 10);
  p.Paint(SP::RoundBox({12, 6}, {116, 18}, 6), Rgb(0x000000, 0.3f), 5);  // ground shadow
  p.Paint(body, Rgb(0x4a2410), 1, 4);                                     // dark edge
  p.Paint(body, SP::VerticalGradient(12, Rgb(0x8a4a1c), kChestRimY, Rgb(0xc0743a)));
  // Planks.
  p.Paint(SP::Capsule({16, 36}, {112, 36}, 1.2f), Rgb(0x6b3514, 0.8f));
  p.Paint(SP::Capsule({16, 54}, {112, 54}, 1.2f), Rgb(0x6b3514, 0.8f));
  // Gold corner bands and the lock plate with its keyhole.
  const Vec4 gold = Rgb(0xffc93c), goldDark = Rgb(0xb7791f);
  for (float x : {18.0f, 100.0f}) {
    p.Paint(SP::RoundBox({x, 12}, {x + 10, kChestRimY + 4}, 3), goldDark, 1, 2);
    p.Paint(SP::RoundBox({x, 12}, {x + 10, kChestRimY + 4}, 3), gold);
  }
  const ShapeFn plate = SP::RoundBox({50, 34}, {78, kChestRimY + 6}, 6);
  p.Paint(plate, goldDark, 1, 3);
  p.Paint(plate, SP::VerticalGradient(34, Rgb(0xe8a820), kChestRimY, Rgb(0xffe27a)));
  p.Paint(SP::Union(SP::Circle({64, 58}, 5), SP::Polygon({{60, 42}, {68, 42}, {65, 56}, {63, 56}})), Rgb(0x3a1c08));
  return p.Take();
}

Image ChestLid() {
  SP p(kIconPx, kIconPx);
  const ShapeFn lid = SP::RoundBox({6, kChestRimY}, {122, 116}, 26);
  p.Paint(lid, Rgb(0x4a2410), 1, 4);
  p.Paint(lid, SP::VerticalGradient(kChestRimY, Rgb(0x9a5424), 116, Rgb(0xd98a4a)));
  // The lid's rim over the body, the bands over the dome, a highlight.
  p.Paint(SP::RoundBox({6, kChestRimY}, {122, kChestRimY + 10}, 4), Rgb(0x6b3514));
  const Vec4 gold = Rgb(0xffc93c), goldDark = Rgb(0xb7791f);
  for (float x : {18.0f, 100.0f}) {
    const ShapeFn band = SP::Intersect(SP::RoundBox({x, kChestRimY}, {x + 10, 120}, 3), lid);
    p.Paint(band, goldDark, 1, 2);
    p.Paint(band, gold);
  }
  p.Paint(SP::Capsule({36, 104}, {92, 104}, 3), Rgb(0xffffff, 0.35f));
  return p.Take();
}

}  // namespace

UIArt::UIArt(UISystem& ui) : ui_(ui) {
  auto add = [&](Icon i, Image img) {
    auto t = std::make_shared<Texture>(img, FilterMode::linear, WrapMode::clamp);
    if (i == Icon::coin) mark_ = t;
    icons_[size_t(i)] = ui_.RegisterTexture(std::move(t));
  };
  add(Icon::coin, Coin());
  add(Icon::gem, Gem());
  add(Icon::key, KeyShape());
  add(Icon::retry, Retry());
  add(Icon::bulb, Bulb());
  add(Icon::disc, Disc());
  add(Icon::star, Star());
  add(Icon::finger, Finger());
  add(Icon::chest, ChestBody());
  add(Icon::chestLid, ChestLid());
}

bool UIArt::BelongsTo(const UISystem& ui) const {
  return &ui == &ui_ && ui.TextureOf(icons_[size_t(Icon::coin)]) == mark_.get();
}

UITextureId UIArt::Panel(Vec2 size, float radius) {
  // Sizes are cut to whole units, so widths 200.2 and 200.9 share whichever picture was drawn
  // first. The final 0 marks a panel; Shadow puts at least 1 there, so the two never collide.
  const auto key = std::make_tuple(int(size.x), int(size.y), int(radius), 0);
  if (auto it = panels_.find(key); it != panels_.end()) return it->second;
  // A 200 by 60 panel with radius 20 becomes 100 by 30 pixels with radius 10; tiny sizes stop at 4
  // pixels.
  const int w = std::max(4, int(size.x * kPanelScale)), h = std::max(4, int(size.y * kPanelScale));
  SP p(w, h);
  p.Paint(SP::RoundBox({0.5f, 0.5f}, {float(w) - 0.5f, float(h) - 0.5f}, radius * kPanelScale),
          SP::VerticalGradient(0, Vec4(0.86f, 0.86f, 0.86f, 1), float(h), Vec4(1)));
  const UITextureId id = ui_.RegisterTexture(std::make_shared<Texture>(p.Picture()));
  // Entries are not removed here, so a size that changes step by step adds a texture for each new
  // whole-unit size.
  panels_[key] = id;
  return id;
}

UITextureId UIArt::Shadow(Vec2 size, float radius, float blur) {
  const auto key = std::make_tuple(int(size.x), int(size.y), int(radius), std::max(1, int(blur)));
  if (auto it = panels_.find(key); it != panels_.end()) return it->second;
  // Shadows use half the panel scale, a quarter of the canvas size. Size 200 by 100 with blur 16
  // gives b = 4 and a picture of 58 by 33; the box runs from x = 4 to 54, which is 50 pixels or
  // 200 units, with the blur margin around it.
  const float s = kPanelScale * 0.5f;
  const float b = blur * s;
  const int w = std::max(4, int((size.x + 2 * blur) * s)), h = std::max(4, int((size.y + 2 * blur) * s));
  SP p(w, h);
  p.Paint(SP::RoundBox({b, b}, {float(w) - b, float(h) - b}, radius * s), Vec4(0, 0, 0, 1), 2 * b, -b * 0.5f);
  const UITextureId id = ui_.RegisterTexture(std::make_shared<Texture>(p.Picture()));
  panels_[key] = id;
  return id;
}

}  // namespace ri
