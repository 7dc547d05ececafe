#pragma once
namespace ri {
struct PrefabData;
// Builders of the templates "hunter" and "spear".
void RegisterHunterTemplates(PrefabData& data);
}  // namespace ri
