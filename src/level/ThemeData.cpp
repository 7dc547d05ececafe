#include "level/ThemeData.h"

#include <array>

namespace ri {

ThemeMainType MainTypeOf(ThemeType type) {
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

void ReadColor(const JsonReader& r, std::string_view key, Vec4& c) {
  if (!r.Find(key)) return;
  std::array<float, 4> v{c.r, c.g, c.b, c.a};
  r.Read(key, v);
  c = Vec4(v[0], v[1], v[2], v[3]);
}

}  // namespace

void ThemeInfo::Read(const JsonReader& r) {
  r.Read("name", name);
  int t = int(type);
  r.Read("type", t);
  type = ThemeType(t);
  ReadColor(r, "bgColor", bgColor);
  ReadColor(r, "oceanColor", oceanColor);
  ReadColor(r, "skyColor", skyColor);
  ReadColor(r, "lightColor", lightColor);
  ReadColor(r, "oceanLightColor", oceanLightColor);
  r.Read("mats", mats);
  r.Read("mats_gpu", mats_gpu);
  r.Read("fxMat", fxMat);
}

void ThemeMaterialDef::Read(const JsonReader& r) {
  r.Read("name", name);
  r.Read("kind", kind);
  ReadColor(r, "color", color);
}

void ThemeData::Read(const JsonReader& r) {
  ReadColor(r, "defaultLightColor", defaultLightColor);
  ReadColor(r, "defaultOceanLightColor", defaultOceanLightColor);
  r.Read("infos", infos);
  r.Read("materials", materials);
}

const ThemeMaterialDef* ThemeData::FindMaterial(std::string_view name) const {
  for (const ThemeMaterialDef& m : materials)
    if (m.name == name) return &m;
  return nullptr;
}

namespace {
Json ColorJson(const Vec4& c) {
  return Json::array({JsonFloat(c.r), JsonFloat(c.g), JsonFloat(c.b), JsonFloat(c.a)});
}
}  // namespace

Json ThemeData::Write() const {
  Json j = Json::object();
  j["defaultLightColor"] = ColorJson(defaultLightColor);
  j["defaultOceanLightColor"] = ColorJson(defaultOceanLightColor);
  Json rows = Json::array();
  for (const ThemeInfo& r : infos) {
    Json e = Json::object();
    e["name"] = r.name;
    e["type"] = int(r.type);
    e["bgColor"] = ColorJson(r.bgColor);
    e["oceanColor"] = ColorJson(r.oceanColor);
    e["skyColor"] = ColorJson(r.skyColor);
    e["lightColor"] = ColorJson(r.lightColor);
    e["oceanLightColor"] = ColorJson(r.oceanLightColor);
    e["mats"] = r.mats;
    e["mats_gpu"] = r.mats_gpu;
    e["fxMat"] = r.fxMat;
    rows.push_back(std::move(e));
  }
  j["infos"] = std::move(rows);
  Json mats = Json::array();
  for (const ThemeMaterialDef& m : materials) {
    Json e = Json::object();
    e["name"] = m.name;
    e["kind"] = m.kind;
    e["color"] = ColorJson(m.color);
    mats.push_back(std::move(e));
  }
  j["materials"] = std::move(mats);
  return j;
}

}  // namespace ri
