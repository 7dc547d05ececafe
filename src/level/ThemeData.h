#pragma once
// The theme table of the bundle "InGameData" (file ThemeData.json): ten rows
// of colours and material names, indexed by a level record's `theme`; row 9
// is the snowy ice theme.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/data/JsonRead.h"

namespace ri {

// Theme types, as stored in the table and in JSON levels. Other values may
// occur in data; they count as main type beach.
enum class ThemeType : int {
  beach = 0,
  ice = 1,
  fire = 2,
  purple = 3,
  lava_alpha = 4,
  lava = 5,
  cartoonSea = 6,
  poison = 7,
  rain = 8,
  ice_snow = 9,
};

enum class ThemeMainType : int {
  beach = 0,
  ice = 1,
  fire = 2,
  purple = 3,
  lava = 4,
  cartoonSea = 5,
  poison = 6,
  rain = 7,
};

ThemeMainType MainTypeOf(ThemeType type);

struct ThemeInfo {
  std::string name;                    // label
  ThemeType type = ThemeType::beach;
  Vec4 bgColor{0, 0, 0, 1};            // camera background
  Vec4 oceanColor{1, 1, 1, 1};         // low-poly water colour
  Vec4 skyColor{0, 0, 0, 0};           // flat ambient light; alpha 0: light from the sky
  Vec4 lightColor{0, 0, 0, 0};         // main light; alpha 0: the table's default
  Vec4 oceanLightColor{1, 1, 1, 1};    // specular colour of the low-poly water (rain theme)
  std::vector<std::string> mats;       // terrain material name per layer (index = layer index)
  std::vector<std::string> mats_gpu;   // material name per layer for full terrain blocks
  std::string fxMat;                   // paint-dust material name
  // The flat ground plane's material (the long stage's land around its
  // strip); empty: layer 1's, the base ground. A shade apart from the
  // ground's shows where the paintable strip ends.
  std::string planeMat;

  ThemeMainType MainType() const { return MainTypeOf(type); }
  // Colours are arrays of 4 numbers [r, g, b, a], 0 to 1.
  void Read(const JsonReader& r);
  Json Write() const;
};

// One material the theme rows name ("mats", "mats_gpu", "fxMat", "planeMat"): how it is
// shaded and its main colour. Kind: 0 lit, 1 unlit, 2 transparent,
// 3 particles (ShaderKind).
struct ThemeMaterialDef {
  std::string name;
  int kind = 0;
  Vec4 color{1, 1, 1, 1};  // main colour "_Color", 0 to 1, straight alpha

  void Read(const JsonReader& r);
  Json Write() const;
};

struct ThemeData {
  static constexpr int kRowCount = 10;
  Vec4 defaultLightColor{1, 0.96f, 0.84f, 1};
  Vec4 defaultOceanLightColor{1, 1, 1, 1};
  std::vector<ThemeInfo> infos;
  std::vector<ThemeMaterialDef> materials;  // looked up by name

  // The definition named `name`, or null.
  const ThemeMaterialDef* FindMaterial(std::string_view name) const;

  void Read(const JsonReader& r);
  Json Write() const;
};

}  // namespace ri
