#include "hazards/HazardTemplates.h"

#include "hazards/Hazard.h"
#include "level/Prefabs.h"

namespace ri {

void RegisterHazardTemplates() {
  // Every kind shares the base component until its family has its own.
  SetHazardComponentMaker([](GameObject& root, GimicType type) { root.AddComponent<Hazard>(type); });
}

}  // namespace ri
