#pragma once
namespace ri {
struct PrefabData;
// Builders of the templates "fire", "fog", "smoke", "bomb", "boiling" and "skull".
void RegisterPropTemplates(PrefabData& data);
}  // namespace ri
