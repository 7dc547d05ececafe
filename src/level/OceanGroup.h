#pragma once
// The water around the island (Level.oceanGroup): one of three kinds, picked
// by the current theme's main type: the tiled cartoon plane (cartoon sea and
// lava), the tiled poison plane (textured with Perlin noise), or the
// low-poly water mesh (every other theme). A fourth plane, ocean_normal, is
// always hidden.
#include <memory>

#include "level/Ocean.h"
#include "level/OceanWaterMesh.h"
#include "level/ThemeData.h"

namespace ri {

class Theme;

enum class OceanKind { cartoon = 0, poison = 1, dynamic = 2 };

// lava and cartoonSea: cartoon; poison: poison; others: dynamic.
OceanKind OceanKindFor(ThemeMainType mainType);

// Size of the poison noise texture, pixels per side.
inline constexpr int kOceanNoiseSize = 512;

// Writes tiling Perlin noise into `tex` (made 512 x 512 with repeating wrap
// when it is not). With u = x / 512 and v = y / 512 and N(a, b) the noise at
// (xOrg + scale * a, yOrg + scale * b), pixel (x, y) is grey n, n the blend
// (1-u)(1-v) N(u, v) + u(1-v) N(u-1, v) + (1-u)v N(u, v-1) + uv N(u-1, v-1),
// its spread about 0.5 restored by the blend weights' length: the texture's
// opposite edges meet without a seam, so the tiles need no mirroring.
void FillOceanNoise(Texture& tex, float xOrg, float yOrg, float scale);

// The noise texture for an origin and scale, filled once per run and then
// shared (every level of the poison row asks for the same one). Not to be
// written to.
std::shared_ptr<Texture> SharedOceanNoise(float xOrg, float yOrg, float scale);

// The low-poly water's generator sizes for a terrain of worldW by worldH
// world units: round((worldW + 32) * 0.5 / 0.8660254 / 0.8) and
// round((worldH + 48) * 0.5 / 0.8660254 / 0.8).
int WaterGridSizeX(float worldW);

// Tiles per second the cartoon water's texture moves for each unit of its
// "_NM_speedX" / "_NM_speedY".
inline constexpr double kCartoonScrollPerSpeed = 0.02;
// The cartoon water's texture offset at game time `time`: speed x
// kCartoonScrollPerSpeed x time along each axis, in [0, 1).
Vec2 CartoonScroll(float speedX, float speedY, double time);

int WaterGridSizeZ(float worldH);

class OceanGroup : public Component {
 public:
  static constexpr int quadWidth = 16;
  static constexpr int quadHeight = 16;
  // The cartoon plane's shore colour for lava.
  static constexpr Vec4 kLavaShoreColor{0.5754717f, 0.02627393f, 0.0f, 1.0f};

  Ref<Ocean> ocean_normal;
  Ref<Ocean> ocean_cartoon;
  Ref<Ocean> ocean_poison;
  Ref<OceanDynamic> ocean_dynamic;
  std::shared_ptr<Texture> depth;  // shore-depth texture, optional ("_ShoreDepthTex")

  // 512 x 512, repeating wrap (SharedOceanNoise); null until the poison water
  // is first shown, the only kind that shows it.
  std::shared_ptr<Texture> noiseTex;
  float worldW = 0;
  float worldH = 0;
  float xOrg = 0;
  float yOrg = 0;
  float scale = 20;
  float lastScale = 0;

  // Builds the water under `parent` with default looks: children
  // "OceanNormal", "OceanCartoon", "OceanPoison" (tiled planes) and
  // "OceanDynamic" (the low-poly water, lit, y = -0.2), plus procedural
  // sea and lava tile textures.
  static OceanGroup* Create(World& w, GameObject* parent = nullptr);

  // Stores the size and refreshes.
  void SetSize(float w, float h);
  // Shows the kind of water of the current theme (G.theme; without one, the
  // first row's defaults) and sizes it.
  void Refresh();
  void Refresh(const Theme& theme);
  // Which kind the last refresh showed.
  OceanKind Kind() const { return kind_; }
  // Takes the noise texture for the current origin and scale and puts it on
  // the poison plane.
  void ComputeNoise();

  std::string_view TypeName() const override { return "OceanGroup"; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void ApplyDepth();
  // Moves the cartoon water's texture ("_MainTex_ST" offset) with game time.
  void ScrollCartoon(double time);
  OceanKind kind_ = OceanKind::dynamic;
  const Texture* appliedDepth_ = nullptr;
  uint64_t appliedDepthVersion_ = 0;
};

}  // namespace ri
