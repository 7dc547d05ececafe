/*
 * Folds theme types into main types and moves the theme table to and from JSON. Each struct has a
 * single field list, a generic lambda that hands key and member to a functor; Read supplies a
 * reading functor and Write a writing one, so a field added to the list is covered both ways. The
 * two functors extend the shared JSON ones with a form for colours.
 */
#include "level/ThemeData.h"

#include <array>

namespace ri {

ThemeMainType MainTypeOf(ThemeType type) {
  // A cast would not do, as the two enums number differently: poison is 7 as a type but 6 as a
  // main type. A value that matches no case leaves the switch and ends as beach.
  switch (type) {
    case ThemeType::beach: return ThemeMainType::beach;
    case ThemeType::ice:
    case ThemeType::ice_snow: return ThemeMainType::ice;
    case ThemeType::fire: return ThemeMainType::fire;
    case ThemeType::purple: return ThemeMainType::purple;
    case ThemeType::lava_alpha:
    case ThemeType::lava: return ThemeMainType::lava;
    case ThemeType::cartoonSea: return ThemeMainType::cartoonSea;
    case ThemeType::poison: return ThemeMainType::poison;
    case ThemeType::rain: return ThemeMainType::rain;
  }
  return ThemeMainType::beach;
}

namespace {

// Colours are arrays [r, g, b, a]: an absent or null colour keeps its value;
// a present array fills the entries it has and the missing ones read as 0.
void ReadColor(const JsonReader& r, std::string_view key, Vec4& c) {
  if (!r.Find(key)) return;
  std::array<float, 4> v{c.r, c.g, c.b, c.a};
  r.Read(key, v);
  c = Vec4(v[0], v[1], v[2], v[3]);
}

Json ColorJson(const Vec4& c) {
  return Json::array({JsonFloat(c.r), JsonFloat(c.g), JsonFloat(c.b), JsonFloat(c.a)});
}

// The field reader and writer with the colour form added.
struct ThemeFieldReader : JsonFieldReader {
  using JsonFieldReader::operator();
  // Declaring this form alone would hide the base's overloads; the using line above keeps them
  // available for the other fields.
  void operator()(std::string_view key, Vec4& c) const { ReadColor(r, key, c); }
};

struct ThemeFieldWriter : JsonFieldWriter {
  using JsonFieldWriter::operator();
  void operator()(std::string_view key, const Vec4& c) const { j[std::string(key)] = ColorJson(c); }
};

// `s` is `auto&` so that one list binds to a mutable object when reading and a const one when
// writing.
constexpr auto kInfoFields = [](auto& s, auto&& f) {
  f("name", s.name);
  f("type", s.type);
  f("bgColor", s.bgColor);
  f("oceanColor", s.oceanColor);
  f("skyColor", s.skyColor);
  f("lightColor", s.lightColor);
  f("oceanLightColor", s.oceanLightColor);
  f("mats", s.mats);
  f("mats_gpu", s.mats_gpu);
  f("fxMat", s.fxMat);
  f("planeMat", s.planeMat);
};

constexpr auto kMaterialFields = [](auto& s, auto&& f) {
  f("name", s.name);
  f("kind", s.kind);
  f("color", s.color);
};

constexpr auto kThemeDataFields = [](auto& s, auto&& f) {
  f("defaultLightColor", s.defaultLightColor);
  f("defaultOceanLightColor", s.defaultOceanLightColor);
  // An entry's position here is its row index, so reordering rows changes what a level's theme
  // number selects.
  f("infos", s.infos);
  f("materials", s.materials);
};

}  // namespace

void ThemeInfo::Read(const JsonReader& r) { ReadJsonFields<ThemeFieldReader>(*this, r, kInfoFields); }
Json ThemeInfo::Write() const { return WriteJsonFields<ThemeFieldWriter>(*this, kInfoFields); }

void ThemeMaterialDef::Read(const JsonReader& r) { ReadJsonFields<ThemeFieldReader>(*this, r, kMaterialFields); }
Json ThemeMaterialDef::Write() const { return WriteJsonFields<ThemeFieldWriter>(*this, kMaterialFields); }

void ThemeData::Read(const JsonReader& r) { ReadJsonFields<ThemeFieldReader>(*this, r, kThemeDataFields); }
Json ThemeData::Write() const { return WriteJsonFields<ThemeFieldWriter>(*this, kThemeDataFields); }

// Returns the first of duplicate names, the same one Theme keeps. The pointer leads into
// `materials` and is invalid once that vector reallocates.
const ThemeMaterialDef* ThemeData::FindMaterial(std::string_view name) const {
  for (const ThemeMaterialDef& m : materials)
    if (m.name == name) return &m;
  return nullptr;
}

}  // namespace ri
