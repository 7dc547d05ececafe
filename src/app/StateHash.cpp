#include "app/StateHash.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "terrain/FarmGroup.h"

namespace ri {

namespace {

struct Fnv1a {
  uint64_t h = 14695981039346656037ull;
  void Byte(uint8_t b) {
    h ^= b;
    h *= 1099511628211ull;
  }
  void Int(int64_t v) {
    for (int i = 0; i < 8; ++i) Byte(uint8_t(uint64_t(v) >> (8 * i)));
  }
  // -0 and +0 quantise alike; NaN is one fixed value.
  void Quantised(float v, float step) { Int(std::isfinite(v) ? int64_t(std::llround(double(v) / step)) : INT64_MIN); }
};

void HashObject(const GameObject& o, Fnv1a& f) {
  if (o.IsDestroying()) return;
  // UI lays itself out for the screen it is shown on: it is no part of the
  // game's state.
  if (o.GetComponent<Canvas>()) return;
  const Vec3 p = o.Position();
  const Quat q = o.Rotation();
  const Vec3 s = o.LocalScale();
  // A rotation and its negation are the same turn: hash one sign.
  const float sign = (q.w < 0 || (q.w == 0 && q.y < 0)) ? -1.0f : 1.0f;
  for (int i = 0; i < 3; ++i) f.Quantised(p[i], 1e-3f);
  for (float c : {q.x, q.y, q.z, q.w}) f.Quantised(sign * c, 1e-4f);
  for (int i = 0; i < 3; ++i) f.Quantised(s[i], 1e-3f);
  f.Byte(o.ActiveSelf() ? 1 : 0);
  for (const GameObject* c : o.Children()) HashObject(*c, f);
}

}  // namespace

uint64_t StateHash(const World& w) {
  Fnv1a f;
  if (const FarmGroup* g = w.FindComponent<FarmGroup>(true)) {
    const FarmGrid& grid = g->Terrain().Grid();
    f.Int(g->PictureWidth());
    f.Int(g->PictureHeight());
    for (int y = 0; y < g->PictureHeight(); ++y)
      for (int x = 0; x < g->PictureWidth(); ++x) f.Byte(grid.CellOrZero(x, y));
  }
  for (const GameObject* root : w.Roots()) HashObject(*root, f);
  return f.h;
}

std::string StateHashText(const World& w) { return fmt::format("{:016x}", StateHash(w)); }

}  // namespace ri
