/*
 * Carries pointer input to the UI and the UI's items to the draw list. Attach registers one
 * overlay with the render system, which either draws the canvases or, when nothing reads the
 * lists, only lays them out. Feed is the input side: it gives the canvases their screen size and
 * text measuring, so it should run before the frame is rendered. Both sides share cached lists of
 * canvases and event systems, refreshed when a registry version changes. Images name textures by
 * id, looked up here while drawing.
 */
#include "platform/components/UISystem.h"

#include <cmath>

#include "platform/components/RenderSystem.h"
#include "platform/render/Text.h"
#include "platform/ui/UIEvents.h"

namespace ri {

namespace {
HAlign ToRender(UIHAlign a) {
  switch (a) {
    case UIHAlign::left: return HAlign::left;
    case UIHAlign::center: return HAlign::center;
    case UIHAlign::right: return HAlign::right;
  }
  // Reached only for a value outside the enum.
  return HAlign::center;
}
VAlign ToRender(UIVAlign a) {
  switch (a) {
    case UIVAlign::top: return VAlign::top;
    case UIVAlign::middle: return VAlign::middle;
    case UIVAlign::bottom: return VAlign::bottom;
  }
  return VAlign::middle;
}
// The font of a file at a pixel size; the default font when the file
// cannot be opened.
const Font& FontFor(std::string_view file, float px, float outline = 0) {
  // Rounded to whole pixels and at least 1: 13.6 gives 14, 0.3 gives 1.
  const int size = std::max(1, int(std::lround(px)));
  // An outline that was asked for never rounds away: 0.2 still gives a ring of 1.
  const int ring = outline > 0 ? std::max(1, int(std::lround(outline))) : 0;
  const Font& f = Font::Get(file, size, ring);
  return f.Valid() || file.empty() ? f : Font::Get({}, size, ring);
}
// Goes through FontFor as Draw does, so layout measures the same font and rounded size that is
// drawn.
Vec2 MeasureWithFont(std::string_view text, float px, std::string_view file) {
  const TextSize s = FontFor(file, px).Measure(text);
  return {float(s.width), float(s.height)};
}
}  // namespace

void UISystem::Attach(World& w) {
  if (attached_) return;
  attached_ = true;
  // The overlay keeps this system and the world by reference and its handle is not kept, so both
  // must live as long as the overlay can run.
  w.System<RenderSystem>().AddOverlay([this, &w](DrawList& list, const Camera&) {
    if (w.System<RenderSystem>().DrawListsRead()) {
      Draw(w, list);
    } else {
      Layout(w);
    }
  });
}

void UISystem::RefreshLists(World& w) {
  // The cached raw pointers are good only while both versions stand still, so every user of the
  // lists calls this first.
  if (canvasVersion_ == Canvas::RegistryVersion() && eventsVersion_ == UIEvents::RegistryVersion()) return;
  canvasVersion_ = Canvas::RegistryVersion();
  eventsVersion_ = UIEvents::RegistryVersion();
  canvases_.clear();
  CollectCanvases(w, canvases_);
  events_.clear();
  w.FindComponents<UIEvents>(events_, true);
}

void UISystem::Feed(World& w, const InputState& in, int screenWidth, int screenHeight) {
  RefreshLists(w);
  // Hidden canvases are included, so one shown later already has its size and measure.
  for (Canvas* c : canvases_) {
    c->SetScreenSize({float(screenWidth), float(screenHeight)});
    c->SetTextMeasure(&MeasureWithFont);
  }
  UIPointer p;
  // A touch wins over the mouse; further fingers are ignored.
  if (in.TouchCount() > 0) {
    const Touch& t = in.GetTouch(0);
    p.pos = t.position;
    p.fingerId = t.fingerId;
    p.down = t.phase == TouchPhase::began;
    p.up = t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled;
    p.held = !p.up;
  } else {
    p.pos = in.MousePosition();
    p.down = in.MousePressed();
    // A press counts as held even if the button is already up again, so a click within one frame
    // has down, held and up all set.
    p.held = in.MouseHeld() || in.MousePressed();
    p.up = in.MouseReleased();
  }
  // One pointer, one event system: the first live one acts (each of them
  // tests every canvas, so two would deliver every click twice).
  for (UIEvents* e : events_) {
    if (e->IsActiveAndEnabled()) {
      e->SetPointer(p);
      break;
    }
  }
}

void UISystem::Draw(World& w, DrawList& list) {
  RefreshLists(w);
  for (Canvas* c : canvases_) {
    if (!c->IsActiveAndEnabled()) continue;
    items_.clear();
    c->CollectDrawItems(items_);
    for (const UIDrawItem& it : items_) {
      // Items give a centre, the list takes a corner: centre (100, 50) and size (40, 20) give a
      // corner at (80, 40).
      const Rect r{it.center.x - it.size.x * 0.5f, it.center.y - it.size.y * 0.5f, it.size.x, it.size.y};
      UiItem* u;
      if (it.kind == UIDrawItem::Kind::text) {
        const Font& f = FontFor(it.font, it.fontPx);
        const HAlign h = ToRender(it.hAlign);
        const VAlign v = ToRender(it.vAlign);
        const Font* ring = it.outlinePx > 0 ? &FontFor(it.font, it.fontPx, it.outlinePx) : nullptr;
        // The ring is `outline` wider on every side: the same alignment in
        // a rect grown by that much puts it round the letters.
        const float o = ring ? float(ring->Outline()) : 0.0f;
        // With a ring of 2, a 40 x 20 rect at (80, 40) becomes 44 x 24 at (78, 38).
        const Rect ringRect{r.x - o, r.y - o, r.width + 2 * o, r.height + 2 * o};
        // Adds the layers beneath the letters, with the same turn and clip. The order is shadow,
        // ring, letters, so the letters end up on top.
        auto extra = [&](const Font& font, Rect at, const Vec4& color) {
          UiItem& e = list.AddText(font, it.text, at, color, h, v);
          e.rotation = it.rotation;
          if (it.clipped) {
            e.clip = true;
            e.clipRect = {it.clip.min.x, it.clip.min.y, it.clip.Width(), it.clip.Height()};
          }
        };
        if (it.shadowPx != Vec2(0) && it.shadowColor.a > 0) {
          Rect at = ring ? ringRect : r;
          at.x += it.shadowPx.x;
          at.y += it.shadowPx.y;
          // Outlined text casts the shadow of its ring, which is the wider shape.
          extra(ring ? *ring : f, at, it.shadowColor);
        }
        if (ring && it.outlineColor.a > 0) extra(*ring, ringRect, it.outlineColor);
        u = &list.AddText(f, it.text, r, it.color, h, v);
      } else {
        u = &list.AddQuad(r, it.color, TextureOf(it.texture));
        u->fillAmount = it.fill;
      }
      u->rotation = it.rotation;
      if (it.clipped) {
        u->clip = true;
        // From corners to corner and size: (10, 20) to (110, 70) becomes (10, 20, 100, 50).
        u->clipRect = {it.clip.min.x, it.clip.min.y, it.clip.Width(), it.clip.Height()};
      }
    }
  }
}

void UISystem::Layout(World& w) {
  RefreshLists(w);
  for (Canvas* c : canvases_)
    if (c->IsActiveAndEnabled()) c->UpdateLayout();
}

UITextureId UISystem::RegisterTexture(std::shared_ptr<Texture> t) {
  // Ids start at 1, leaving 0 to mean no texture.
  const UITextureId id = nextTexture_++;
  textures_[id] = std::move(t);
  return id;
}

UITextureId UISystem::NamedTexture(const std::string& key,
                                   const std::function<std::shared_ptr<Texture>()>& make) {
  if (auto it = named_.find(key); it != named_.end()) return it->second;
  const UITextureId id = RegisterTexture(make());
  // Whatever `make` returned is kept under the key, even null, so it is not asked again.
  named_.emplace(key, id);
  return id;
}

// Null for id 0, for an unknown id and for one registered with a null texture.
const Texture* UISystem::TextureOf(UITextureId id) const {
  if (!id) return nullptr;
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : it->second.get();
}

}  // namespace ri
