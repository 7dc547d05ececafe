#pragma once
namespace ri {
struct PrefabData;
// The builder of the template "shark".
void RegisterSharkTemplates(PrefabData& data);
}  // namespace ri
