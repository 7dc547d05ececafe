#pragma once
namespace ri {
struct PrefabData;
// The builder of the template "tornado".
void RegisterTornadoTemplates(PrefabData& data);
}  // namespace ri
