#pragma once
namespace ri {
struct PrefabData;
// The builder of the template "vulcano" (and its fire rocks).
void RegisterVulcanoTemplates(PrefabData& data);
}  // namespace ri
