#pragma once
// The current theme: one row of the theme table (G.theme). Selecting a row
// sets the scene's main light, ambient light, camera background and weather;
// the terrain, flat plane, paint dust and ocean take their looks from the
// row through the material accessors and the listeners.
//
// Listeners hear two events: `rowSelected` after every SetThemeIdx (the flat
// plane and the paint dust re-take their materials), and `changed` from the
// change broadcast ApplyThemeChange (the terrain layers re-take their
// materials, the ocean refreshes).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "level/ThemeData.h"
#include "level/Weather.h"
#include "platform/render/Material.h"
#include "terrain/TerrainTheme.h"

namespace ri {

struct LevelJata;
class World;

class Theme : public TerrainTheme {
 public:
  // Error text of a row index outside the table (row 0 is used instead).
  static constexpr const char* kBadRowError = "Theme row out of range: ";
  // Error text of a material name the table's material list lacks.
  static constexpr const char* kMissingMaterialError = "Can't find theme material: ";

  // Current row: the table's first (or built-in defaults when it has none).
  explicit Theme(ThemeData data);
  // Tells the listeners `gone`.
  ~Theme() override;
  Theme(const Theme&) = delete;
  Theme& operator=(const Theme&) = delete;

  ThemeData data;
  ThemeInfo info;          // the current row
  Ref<Weather> weather;    // the level's weather; looked up in the scene when unset
  int index = 0;           // current row index

  // Selects a row. With a record whose `theme` is 1 and whose `weather`
  // contains "snow", row 9. A row outside the table is logged and row 0 is
  // used. Applies the row to the current world (light, ambient, background,
  // weather) and tells the listeners `rowSelected`.
  void SetThemeIdx(int themeIdx, const LevelJata* jata = nullptr);
  // Selects the first row of that type (none: the row stays), then runs the
  // change broadcast in any case.
  void SetThemeType(ThemeType type);
  // The change broadcast: tells the listeners `changed`.
  void ApplyThemeChange();

  // Material of terrain layer `layerIdx` (0 = top layer, the road) of the
  // current row: `full` picks the full-block material (mats_gpu). The same
  // name always gives the same shared object. Never null: a missing entry or
  // name gives a plain grey material.
  std::shared_ptr<Material> LayerMaterial(int layerIdx, bool full = false) const override;
  // The flat ground plane's material: the row's planeMat, or without one
  // layer 1's (the base ground).
  std::shared_ptr<Material> PlaneMaterial() const override;
  // The paint-dust material (fxMat).
  std::shared_ptr<Material> DustMaterial() const override;
  // Weather of the current row: rain for type rain, snow for ice_snow.
  WeatherType CurrentWeather() const;

  using Listener = std::function<void(const Theme&, ThemeEvent)>;
  // Returns a handle for RemoveListener. Listeners run in the order added.
  int AddListener(Listener fn);
  int AddTerrainListener(std::function<void(ThemeEvent)> fn) override;
  void RemoveListener(int handle) override;

 private:
  std::shared_ptr<Material> MaterialNamed(const std::string& name) const;
  void ApplyToWorld(World& w);
  void Notify(ThemeEvent e);

  std::vector<std::pair<std::string, std::shared_ptr<Material>>> materials_;
  std::shared_ptr<Material> fallback_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
};

}  // namespace ri
