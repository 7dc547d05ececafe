/*
 * Turns the theme table's definitions into one shared Material per name at construction, then
 * serves material requests by looking up the current row's names in that list. Selecting a row
 * copies it into `info`, logs names it cannot resolve, sets up the current world and only then
 * tells the listeners, so one that asks for a material in its callback gets the new row's. The
 * `fallback_` pointer doubles as the "not found" mark, so it is compared by identity.
 */
#include "level/Theme.h"

#include <algorithm>

#include "level/records/LevelJata.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/components/SceneLight.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

// A number outside 1 to 3 becomes lit, so a wrong kind in the table still yields a material.
ShaderKind KindOf(int k) {
  switch (k) {
    case 1: return ShaderKind::unlit;
    case 2: return ShaderKind::transparent;
    case 3: return ShaderKind::particles;
    default: return ShaderKind::lit;
  }
}

}  // namespace

Theme::Theme(ThemeData d) : data(std::move(d)) {
  // Must exist before the loop: MaterialNamed returns it for an unknown name, and the loop takes
  // that to mean "not defined yet". A second "sand" finds the first one's material instead and is
  // skipped.
  fallback_ = std::make_shared<Material>("ThemeFallback", ShaderKind::lit, glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
  materials_.reserve(data.materials.size());
  for (const ThemeMaterialDef& def : data.materials) {
    if (MaterialNamed(def.name) != fallback_) continue;  // first definition of a name wins
    auto m = std::make_shared<Material>(def.name, KindOf(def.kind), def.color);
    if (m->Kind() == ShaderKind::transparent || m->Kind() == ShaderKind::particles) m->SetFloat("_Alpha", 1.0f);
    materials_.emplace_back(def.name, std::move(m));
  }
  if (!data.infos.empty()) info = data.infos.front();
}

std::shared_ptr<Material> Theme::MaterialNamed(const std::string& name) const {
  for (const auto& [n, m] : materials_)
    if (n == name) return m;
  return fallback_;
}

std::shared_ptr<Material> Theme::LayerMaterial(int layerIdx, bool full) const {
  const std::vector<std::string>& names = full ? info.mats_gpu : info.mats;
  // With three names, indices 0 to 2 are valid and layer 3 gets the fallback.
  if (layerIdx < 0 || size_t(layerIdx) >= names.size()) return fallback_;
  return MaterialNamed(names[size_t(layerIdx)]);
}

std::shared_ptr<Material> Theme::PlaneMaterial() const {
  return info.planeMat.empty() ? LayerMaterial(1, false) : MaterialNamed(info.planeMat);
}

std::shared_ptr<Material> Theme::DustMaterial() const { return MaterialNamed(info.fxMat); }

// Tests the exact type, since ice and ice_snow share one main type and only the second has snow.
WeatherType Theme::CurrentWeather() const {
  if (info.type == ThemeType::rain) return WeatherType::rain;
  if (info.type == ThemeType::ice_snow) return WeatherType::snow;
  return WeatherType::none;
}

void Theme::SetThemeIdx(int themeIdx, const LevelJata* jata) {
  int row = themeIdx;
  if (jata) {
    // The record's own rule: theme 1 with "snow" in the weather text is row 9.
    LevelJata probe;
    // The probe takes the theme from the argument and only the weather from the record, so the
    // record's own theme has no say: themeIdx 1 with "snow" gives row 9 even if the record says 4.
    probe.theme = themeIdx;
    probe.weather = jata->weather;
    row = probe.ThemeRow();
  }
  // In an empty table row 0 fails too, hence the second emptiness test at the copy below.
  if (row < 0 || size_t(row) >= data.infos.size()) {
    log::ErrorF("{}{} (table has {} rows; row 0 used)", kBadRowError, row, data.infos.size());
    row = 0;
  }
  index = row;
  info = data.infos.empty() ? ThemeInfo{} : data.infos[size_t(row)];

  // Names the row uses that the material list lacks would silently turn grey.
  auto check = [this](const std::string& name) {
    // An empty name is not logged; for planeMat it is the normal way to ask for layer 1's
    // material.
    if (!name.empty() && MaterialNamed(name) == fallback_) log::ErrorF("{}{}", kMissingMaterialError, name);
  };
  for (const std::string& n : info.mats) check(n);
  for (const std::string& n : info.mats_gpu) check(n);
  check(info.fxMat);
  check(info.planeMat);

  if (World* w = World::Current()) ApplyToWorld(*w);
  Notify(ThemeEvent::rowSelected);
}

void Theme::ApplyToWorld(World& w) {
  if (!weather) weather = w.FindComponent<Weather>(true);
  if (Weather* wt = weather.Get()) wt->SetType(CurrentWeather());

  if (GameObject* lightObj = w.FindObject("Directional Light")) {
    if (SceneLight* light = lightObj->GetComponent<SceneLight>()) {
      // Alpha only tells whether the row sets a light: black with alpha 1 is a black light, with
      // alpha 0 the default.
      const Vec4 c = info.lightColor.a > 0 ? info.lightColor : data.defaultLightColor;
      light->color = glm::vec3(c);
    }
  }
  RenderSystem& rs = w.System<RenderSystem>();
  Lighting& lighting = rs.GetLighting();
  if (info.skyColor.a > 0) {
    lighting.ambientMode = AmbientMode::flat;
    lighting.ambientColor = glm::vec3(info.skyColor);
  } else {
    // Sets the mode back, or a row chosen after a flat-lit one would keep that row's ambient
    // light.
    lighting.ambientMode = AmbientMode::sky;
  }
  if (SceneCamera* cam = rs.MainCamera()) cam->camera.backgroundColor = info.bgColor;
}

void Theme::SetThemeType(ThemeType type) {
  for (size_t i = 0; i < data.infos.size(); ++i) {
    if (data.infos[i].type == type) {
      // No record is passed, so the snow rule cannot redirect the match. Listeners hear
      // rowSelected here, then changed below; without a match, only changed.
      SetThemeIdx(int(i));
      break;
    }
  }
  ApplyThemeChange();
}

void Theme::ApplyThemeChange() { Notify(ThemeEvent::changed); }

// Runs before the members are destroyed, so listeners can still use the accessors during this
// call.
Theme::~Theme() { Notify(ThemeEvent::gone); }

int Theme::AddTerrainListener(std::function<void(ThemeEvent)> fn) {
  return AddListener([fn = std::move(fn)](const Theme&, ThemeEvent e) { fn(e); });
}

int Theme::AddListener(Listener fn) {
  // Handles count up and are not handed out again after removal, so a stale one removes nothing.
  const int h = nextListener_++;
  listeners_.emplace_back(h, std::move(fn));
  return h;
}

void Theme::RemoveListener(int handle) {
  std::erase_if(listeners_, [handle](const auto& p) { return p.first == handle; });
}

void Theme::Notify(ThemeEvent e) {
  // A listener may add or remove listeners: walk a snapshot of the handles.
  std::vector<int> handles;
  handles.reserve(listeners_.size());
  for (const auto& p : listeners_) handles.push_back(p.first);
  for (int h : handles) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [h](const auto& p) { return p.first == h; });
    // Handles 1, 2, 3: if 1 removes 2, then 2 is skipped and 3 still runs. A listener added
    // meanwhile first hears the next event.
    if (it == listeners_.end()) continue;
    Listener fn = it->second;  // copy: the list may change under the call
    fn(*this, e);
  }
}

}  // namespace ri
