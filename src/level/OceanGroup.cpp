/*
 * Picks the water a level shows from its theme and keeps that water's size, materials and textures
 * up to date. Create builds the four child planes, SetSize stores the world size, and Refresh
 * applies size and theme together, so it can be repeated whenever either changes. Each frame then
 * passes on a changed shore depth texture, renews the poison noise if its scale moved, and scrolls
 * the cartoon texture. The poison noise comes from a small cache guarded by a mutex.
 */
#include "level/OceanGroup.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "core/G.h"
#include "level/Theme.h"
#include "platform/components/MeshRenderer.h"
#include "platform/core/Log.h"
#include "platform/core/Noise.h"
#include "platform/render/Primitives.h"

namespace ri {

// Equal keys get the same texture object, so a caller must not paint into it. The lock is held
// while the noise is filled, which keeps two callers with one key from both building it.
std::shared_ptr<Texture> SharedOceanNoise(float xOrg, float yOrg, float scale) {
  struct Entry {
    float x, y, s;
    std::shared_ptr<Texture> tex;
  };
  static std::mutex mutex;
  static std::vector<Entry> kept;  // a few keys: the oldest goes first
  constexpr size_t kKeep = 4;
  const std::lock_guard lock(mutex);
  for (const Entry& e : kept)
    if (e.x == xOrg && e.y == yOrg && e.s == scale) return e.tex;
  auto tex = std::make_shared<Texture>(kOceanNoiseSize, kOceanNoiseSize, Rgba8{}, FilterMode::linear, WrapMode::repeat);
  FillOceanNoise(*tex, xOrg, yOrg, scale);
  // A fifth key drops the front entry. A hit does not move its entry, so the one dropped is the
  // oldest added, not the least used; a texture still in use lives on through its other owners.
  if (kept.size() == kKeep) kept.erase(kept.begin());
  kept.push_back({xOrg, yOrg, scale, tex});
  return tex;
}

// Lava shares the cartoon plane, where Refresh tells the two apart by texture and speed. Types not
// named here, rain among them, get the dynamic water.
OceanKind OceanKindFor(ThemeMainType mainType) {
  switch (mainType) {
    case ThemeMainType::lava:
    case ThemeMainType::cartoonSea: return OceanKind::cartoon;
    case ThemeMainType::poison: return OceanKind::poison;
    default: return OceanKind::dynamic;
  }
}

// Makes the noise tile by blending four samples per pixel, taken one period (scale) apart in x and
// y. At the left edge only the unshifted columns count; towards the right edge the weight passes
// to the columns shifted back by scale, which there approach xOrg again, so opposite edges meet.
void FillOceanNoise(Texture& tex, float xOrg, float yOrg, float scale) {
  if (tex.Width() != kOceanNoiseSize || tex.Height() != kOceanNoiseSize) tex.Resize(kOceanNoiseSize, kOceanNoiseSize);
  if (tex.Wrap() != WrapMode::repeat) tex.SetWrap(WrapMode::repeat);
  std::vector<Rgba8>& pix = tex.EditPixels();
  constexpr size_t n = kOceanNoiseSize;
  std::vector<float> xs(n), xsLeft(n), w(n);
  for (size_t x = 0; x < n; ++x) {
    w[x] = float(x) / float(n);
    xs[x] = xOrg + scale * w[x];
    xsLeft[x] = xs[x] - scale;
  }
  // The columns are the same for every row, so two grids built once serve all the rows.
  const PerlinNoiseGrid grid(xs), gridLeft(xsLeft);
  std::vector<float> a(n), b(n), c(n), d(n);
  for (size_t y = 0; y < n; ++y) {
    const float v = w[y];
    const float ny = yOrg + scale * v;
    grid.Row(ny, a);
    gridLeft.Row(ny, b);
    grid.Row(ny - scale, c);
    gridLeft.Row(ny - scale, d);
    // The squares of the four blend weights sum to a product of an x part and a y part. This is
    // the y part, constant along a row.
    const float wy = (1 - v) * (1 - v) + v * v;
    for (size_t x = 0; x < n; ++x) {
      const float u = w[x];
      const float blend = (1 - u) * (1 - v) * a[x] + u * (1 - v) * b[x] + (1 - u) * v * c[x] + u * v * d[x];
      // Four blended noises spread less than one: stretch back about 0.5.
      const float spread = std::sqrt(((1 - u) * (1 - u) + u * u) * wy);
      // At u = v = 0.5 the spread is sqrt(0.5 * 0.5) = 0.5, so a blend of 0.6 becomes 0.7. The
      // spread never falls below 0.5, so the division is sound, but stretching can leave 0 to 1,
      // and the clamp keeps the byte from wrapping.
      const float k = std::clamp(0.5f + (blend - 0.5f) / spread, 0.0f, 1.0f);
      const uint8_t g = uint8_t(std::lround(k * 255.0f));
      pix[y * n + x] = Rgba8{g, g, g, 255};
    }
  }
}

namespace {
// The division by 0.8 offsets the x and z scale Refresh gives the dynamic water, so the two must
// change together. A width of 100 with margin 32 gives 95.26, rounded to 95. A negative or
// non-finite size counts as 0 and leaves the margin alone, 23 cells in x.
int WaterSize(float world, float margin) {
  if (!std::isfinite(world) || world < 0) world = 0;
  return int(std::lround((double(world) + margin) * 0.5 / 0.8660254 / 0.8));
}

// A small tileable look for the cartoon plane: two tints blended by noise.
std::shared_ptr<Texture> MakeTileTexture(Rgba8 a, Rgba8 b, float ox) {
  constexpr int n = 64;
  auto t = std::make_shared<Texture>(n, n, Rgba8{}, FilterMode::linear, WrapMode::repeat);
  std::vector<Rgba8>& pix = t->EditPixels();
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Whole periods across the texture, so opposite edges match.
      const float u = float(x) / n, v = float(y) / n;
      // One wave across u and two across v; ox shifts only the phase, so the edges still match.
      // The sum stays within 0 to 1 apart from rounding, where 0 gives tint a and 1 gives tint b.
      float k = 0.5f + 0.25f * std::sin(6.2831853f * (u + ox)) + 0.25f * std::sin(6.2831853f * 2.0f * v + 1.3f);
      k = k < 0 ? 0 : (k > 1 ? 1 : k);
      auto mix = [k](uint8_t p, uint8_t q) { return uint8_t(std::lround(p + (q - p) * k)); };
      pix[size_t(y * n + x)] = Rgba8{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 255};
    }
  }
  return t;
}
}  // namespace

int WaterGridSizeX(float w) { return WaterSize(w, 32); }
int WaterGridSizeZ(float h) { return WaterSize(h, 48); }

OceanGroup* OceanGroup::Create(World& w, GameObject* parent) {
  GameObject* root = w.CreateObject("Ocean", parent);
  auto* g = root->AddComponent<OceanGroup>();
  auto plane = [&](const char* name, glm::vec4 color) {
    GameObject* o = w.CreateObject(name, root);
    auto* ocean = o->AddComponent<Ocean>();
    GameObject* t = w.CreateObject("Quad[0,0]", o);
    auto* r = t->AddComponent<MeshRenderer>();
    r->mesh = std::make_shared<Mesh>(MakePlane({Ocean::quadWidth, Ocean::quadHeight}, 1));
    r->SetMaterial(std::make_shared<Material>(std::string(name) + "Mat", ShaderKind::lit, color));
    // Handing over the quad before Setup first runs makes Setup adopt it, with its own colour,
    // instead of making a plain one.
    ocean->tileTemplate = t;
    return ocean;
  };
  g->ocean_normal = plane("OceanNormal", {0.2f, 0.5f, 0.8f, 1});
  Ocean* cartoon = plane("OceanCartoon", {1, 1, 1, 1});
  cartoon->oceanTex = MakeTileTexture({40, 150, 230, 255}, {120, 210, 250, 255}, 0.0f);
  cartoon->lavaTex = MakeTileTexture({200, 40, 0, 255}, {255, 170, 20, 255}, 0.3f);
  g->ocean_cartoon = cartoon;
  g->ocean_poison = plane("OceanPoison", {0.55f, 0.95f, 0.25f, 1});
  GameObject* dyn = w.CreateObject("OceanDynamic", root);
  auto* d = dyn->AddComponent<OceanDynamic>();
  d->material = std::make_shared<Material>("OceanDynamicMat", ShaderKind::lit, glm::vec4(0.2f, 0.55f, 0.85f, 1));
  // The renderer and the component hold the same material, so colours Refresh sets through the
  // component reach the drawn water.
  dyn->AddComponent<MeshRenderer>()->SetMaterial(d->material);
  g->ocean_dynamic = d;
  return g;
}

void OceanGroup::SetSize(float w, float h) {
  worldW = w;
  worldH = h;
  Refresh();
}

void OceanGroup::Refresh() {
  if (G::theme) {
    Refresh(*G::theme);
    return;
  }
  Theme fallback{ThemeData{}};
  Refresh(fallback);
}

namespace {
Material* PlaneMaterial(Ocean* o) {
  if (!o) return nullptr;
  // sharedMat is filled by Setup, which returns at once when repeated, so this works whether or
  // not the plane has been sized yet.
  o->Setup();
  return o->sharedMat.get();
}
}  // namespace

void OceanGroup::Refresh(const Theme& theme) {
  const ThemeMainType main = theme.info.MainType();
  kind_ = OceanKindFor(main);
  Ocean* cartoon = ocean_cartoon.Get();
  Ocean* poison = ocean_poison.Get();
  OceanDynamic* dyn = ocean_dynamic.Get();
  if (Ocean* n = ocean_normal.Get()) n->Object().SetActive(false);
  if (cartoon) cartoon->Object().SetActive(kind_ == OceanKind::cartoon);
  if (poison) poison->Object().SetActive(kind_ == OceanKind::poison);
  if (dyn) dyn->Object().SetActive(kind_ == OceanKind::dynamic);

  if (cartoon) {
    // SetSize also runs Setup, so it has to come before sharedMat is read.
    cartoon->SetSize(worldW, worldH);
    if (Material* m = cartoon->sharedMat.get()) {
      const bool lava = main == ThemeMainType::lava;
      // The renderer shows "_MainTex"; "_TEX1" names the same look for custom shaders.
      const std::shared_ptr<Texture>& tex = lava ? cartoon->lavaTex : cartoon->oceanTex;
      m->SetTexture("_TEX1", tex);
      m->SetTexture("_MainTex", tex);
      // ScrollCartoon reads these speeds back each frame; zero keeps lava still.
      m->SetFloat("_NM_speedX", lava ? 0.0f : 2.0f);
      m->SetFloat("_NM_speedY", lava ? 0.0f : 2.0f);
      m->SetFloat("_ShoreAlpha", 1.0f);
      m->SetColor("_ShoreColor", lava ? kLavaShoreColor : Vec4(1, 1, 1, 1));
      // The see-through lava row blends over the background; the others are opaque.
      const bool seeThrough = lava && theme.info.type == ThemeType::lava_alpha;
      m->SetFloat("_Alpha", seeThrough ? 0.6f : 1.0f);
      // The material outlives a theme change, so both outcomes are written: an opaque theme after
      // see-through lava has to undo the transparency.
      m->SetKind(seeThrough ? ShaderKind::transparent : ShaderKind::lit);
    }
  }
  if (dyn) {
    GameObject& o = dyn->Object();
    // This water is placed by its middle, while the tiled planes are laid out from a corner: a 100
    // x 60 world puts it at (50, -0.2, 30).
    o.SetLocalPosition({worldW * 0.5f, -0.2f, worldH * 0.5f});
    dyn->sizeX = WaterGridSizeX(worldW);
    dyn->sizeZ = WaterGridSizeZ(worldH);
    dyn->Generate();
    o.SetLocalScale({0.8f, 1.0f, 0.8f});
    if (Material* m = dyn->material.get()) {
      m->SetColor("_ShoreColor", Vec4(1, 1, 1, 1));
      m->SetColor("_SpecColor", main == ThemeMainType::rain ? theme.info.oceanLightColor
                                                             : theme.data.defaultOceanLightColor);
      m->SetColor("_Color", theme.info.oceanColor);
    }
  }
  if (poison) poison->SetSize(worldW, worldH);
  if (kind_ == OceanKind::poison) ComputeNoise();
}

// OnFrame compares only scale with lastScale, so a new xOrg or yOrg shows the next time this runs.
void OceanGroup::ComputeNoise() {
  noiseTex = SharedOceanNoise(xOrg, yOrg, scale);
  lastScale = scale;
  if (Material* m = PlaneMaterial(ocean_poison.Get())) m->SetTexture("_MainTex", noiseTex);
}

void OceanGroup::ApplyDepth() {
  // Both pointer and version are compared, so a replaced texture and an edited one are each passed
  // on once, and an unchanged one costs nothing per frame.
  if (depth.get() == appliedDepth_ && (!depth || depth->Version() == appliedDepthVersion_)) return;
  appliedDepth_ = depth.get();
  appliedDepthVersion_ = depth ? depth->Version() : 0;
  // A null depth is remembered as applied, but the materials keep the texture they had.
  if (!depth) return;
  if (Material* m = PlaneMaterial(ocean_cartoon.Get())) m->SetTexture("_ShoreDepthTex", depth);
  if (Material* m = PlaneMaterial(ocean_poison.Get())) m->SetTexture("_ShoreDepthTex", depth);
  if (OceanDynamic* d = ocean_dynamic.Get())
    if (d->material) d->material->SetTexture("_ShoreDepthTex", depth);
}

void OceanGroup::OnFirstFrame() {
  for (Ocean* o : {ocean_normal.Get(), ocean_cartoon.Get(), ocean_poison.Get()})
    if (o) o->Setup();
  ApplyDepth();
  if (kind_ == OceanKind::poison) ComputeNoise();
}

void OceanGroup::OnFrame() {
  ApplyDepth();
  if (kind_ == OceanKind::poison && (!noiseTex || scale != lastScale)) ComputeNoise();
  ScrollCartoon(GetWorld().GetClock().time);
}

Vec2 CartoonScroll(float speedX, float speedY, double time) {
  // Whole tiles are dropped: the texture repeats per tile, and the offset
  // stays small however long the level runs.
  auto at = [time](float speed) {
    // The work is done in double and narrowed only after whole tiles are dropped, which keeps the
    // fraction precise late in a run. floor also handles negative speeds: 3.25 gives 0.25 and
    // -0.25 gives 0.75.
    const double d = double(speed) * kCartoonScrollPerSpeed * time;
    return float(d - std::floor(d));
  };
  return {at(speedX), at(speedY)};
}

void OceanGroup::ScrollCartoon(double time) {
  Ocean* cartoon = ocean_cartoon.Get();
  if (kind_ != OceanKind::cartoon || !cartoon) return;
  Material* m = cartoon->sharedMat.get();
  if (!m) return;
  const Vec2 off = CartoonScroll(m->GetFloat("_NM_speedX"), m->GetFloat("_NM_speedY"), time);
  m->SetColor("_MainTex_ST", Vec4(1, 1, off.x, off.y));
}

}  // namespace ri
