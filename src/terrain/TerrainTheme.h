#pragma once
// The looks the terrain takes from the level's theme: the layer materials,
// the flat plane's, the paint dust's, and word when they change. The level's
// theme implements it and is handed to the terrain when it is built; without
// one the terrain keeps the flat colours of its settings.
#include <functional>
#include <memory>

#include "platform/render/Material.h"

namespace ri {

// `rowSelected` after a row is selected (plane and dust re-take their
// materials), `changed` from the change broadcast (the layers re-take
// theirs), `gone` when the theme is destroyed (forget it).
enum class ThemeEvent { rowSelected = 0, changed = 1, gone = 2 };

class TerrainTheme {
 public:
  virtual ~TerrainTheme() = default;

  // Material of terrain layer `layerIdx` (0 = top layer): `full` picks the
  // full-block material. Never null.
  virtual std::shared_ptr<Material> LayerMaterial(int layerIdx, bool full = false) const = 0;
  virtual std::shared_ptr<Material> PlaneMaterial() const = 0;
  virtual std::shared_ptr<Material> DustMaterial() const = 0;

  // Returns a handle for RemoveListener.
  virtual int AddTerrainListener(std::function<void(ThemeEvent)> fn) = 0;
  virtual void RemoveListener(int handle) = 0;
};

}  // namespace ri
