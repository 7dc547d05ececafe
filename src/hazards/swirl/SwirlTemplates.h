#pragma once
namespace ri {
struct PrefabData;
// The builder of the template "swirl" (and its scraps).
void RegisterSwirlTemplates(PrefabData& data);
}  // namespace ri
