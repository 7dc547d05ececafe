/*
 * Simulates paper pieces as UI images, created once and reused for each launch. Enabling the
 * component calls Launch, which gives the pieces new positions, speeds and colours for the chosen
 * style. OnFrame then moves them by gravity, drag and a sideways flutter until the lifetime is
 * over. Positions are in canvas units from the centre of the area.
 */
#include "meta/Confetti.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace ri {

namespace {
constexpr float kGravity = -1500;  // canvas units / s^2
constexpr float kDrag = 1.6f;      // 1/s
}  // namespace

void Confetti::OnCreate() {
  World& w = GetWorld();
  pieces_.resize(size_t(std::max(0, pieceCount)));
  for (size_t i = 0; i < pieces_.size(); ++i) {
    GameObject* o = CreateUIObject(w, "Piece", &Object());
    UIRect* r = UIRect::Of(o);
    r->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    // Every third piece is a square, the others are upright strips.
    r->SetSizeDelta(i % 3 == 0 ? Vec2(26, 26) : Vec2(16, 34));
    UIImage* img = o->AddComponent<UIImage>();
    img->SetRaycastTarget(false);
    img->SetColor(palette.empty() ? Vec4(1) : palette[i % palette.size()]);
    pieces_[i].image = img;
  }
}

void Confetti::OnEnable() { Launch(); }

void Confetti::Launch() {
  UIRect* area = UIRect::Of(&Object());
  const Vec2 size = area ? area->Size() : Vec2(1080, 1920);
  age_ = 0;
  playing_ = true;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    Piece& p = pieces_[i];
    if (style == Style::sides) {
      // Odd pieces start at the right edge and even ones at the left; the minus sign in the
      // velocity sends both inwards.
      const float side = i % 2 ? 1.0f : -1.0f;
      p.pos = {side * size.x * 0.5f, -size.y * 0.2f + random_.Float(-60, 60)};
      const float a = (random_.Float(55, 80)) * kDeg2Rad;
      const float speed = random_.Float(1500, 2500);
      p.vel = {-side * std::cos(a) * speed, std::sin(a) * speed};
    } else {
      // Starting 20 to 500 units above the top edge spreads the pieces' arrival over time.
      p.pos = {random_.Float(-0.5f, 0.5f) * size.x, size.y * 0.5f + random_.Float(20, 500)};
      p.vel = {random_.Float(-80, 80), random_.Float(-300, -150)};
    }
    p.spin = random_.Float(-540, 540);
    p.angle = random_.Float(0, 360);
    p.flutter = random_.Float(0, 6.28f);
    if (!palette.empty()) p.image->SetColor(palette[size_t(random_.Int(0, int(palette.size())))]);
  }
}

void Confetti::OnFrame() {
  if (!playing_) return;
  const float dt = GetWorld().GetClock().dt;
  age_ += dt;
  // Opaque until the last 0.6 s, then linear to 0: with a lifetime of 3.2, an age of 2.9 gives 0.3
  // / 0.6 = 0.5.
  const float fade = std::clamp((lifetime - age_) / 0.6f, 0.0f, 1.0f);
  for (Piece& p : pieces_) {
    // Rain takes a tenth of the gravity, so drag holds its fall near 150 / 1.6, about 94 units/s.
    p.vel.y += kGravity * dt * (style == Style::rain ? 0.1f : 1.0f);
    // The cap at 1 lets a very long frame stop a piece at most; a larger factor would reverse its
    // velocity.
    p.vel -= p.vel * std::min(1.0f, kDrag * dt);
    p.flutter += dt * 6;
    p.pos += (p.vel + Vec2(std::sin(p.flutter) * 60, 0)) * dt;
    p.angle += p.spin * dt;
    GameObject& o = p.image->Object();
    o.SetLocalPosition({p.pos.x, p.pos.y, 0});
    // Turning about the vertical axis as well makes the paper flicker.
    o.SetLocalEuler({0, 0, p.angle});
    // Narrowing the width between 0.2 and 1 imitates that turn, while the real rotation stays in
    // the picture plane.
    o.SetLocalScale(Vec3(std::abs(std::cos(p.flutter * 0.7f)) * 0.8f + 0.2f, 1, 1));
    Vec4 c = p.image->Color();
    c.a = fade;
    p.image->SetColor(c);
  }
  // Checked after the loop, so the final frame has already set every piece's alpha to 0.
  if (age_ >= lifetime) playing_ = false;
}

}  // namespace ri
