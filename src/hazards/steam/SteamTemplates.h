#pragma once
namespace ri {
struct PrefabData;
// The builders of the templates "steam" (the field) and "steamHole".
void RegisterSteamTemplates(PrefabData& data);
}  // namespace ri
