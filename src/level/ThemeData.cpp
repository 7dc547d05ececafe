#include "level/ThemeData.h"

#include "core/DataRead.h"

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

void ThemeData::Read(const Json& j, std::string_view path) {
  if (!j.is_object()) {
    data::ReportWrongType(path, "an object", j);
    return;
  }
  data::Read(j, "defaultLightColor", defaultLightColor, path);
  data::Read(j, "defaultOceanLightColor", defaultOceanLightColor, path);
  std::vector<ThemeInfo> rows;
  const bool has = data::ForEachObject(j, "infos", path, [&](const Json& e, const std::string& p) {
    ThemeInfo r;
    data::Read(e, "name", r.name, p);
    int type = int(r.type);
    data::Read(e, "type", type, p);
    r.type = ThemeType(type);
    data::Read(e, "bgColor", r.bgColor, p);
    data::Read(e, "oceanColor", r.oceanColor, p);
    data::Read(e, "skyColor", r.skyColor, p);
    data::Read(e, "lightColor", r.lightColor, p);
    data::Read(e, "oceanLightColor", r.oceanLightColor, p);
    data::Read(e, "mats", r.mats, p);
    data::Read(e, "mats_gpu", r.mats_gpu, p);
    data::Read(e, "fxMat", r.fxMat, p);
    rows.push_back(std::move(r));
  });
  if (has) infos = std::move(rows);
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
  return j;
}

}  // namespace ri
