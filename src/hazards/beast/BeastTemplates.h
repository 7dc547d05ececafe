#pragma once
// The entity templates of the hazards built so far: the beast with its six
// skin models, the bait and its crumbs, and the fighting smoke. Each builder
// makes the model, colliders and components of one copy with the
// template's editor-set values from PrefabData.json.
namespace ri {

struct PrefabData;

void RegisterBeastTemplates(PrefabData& data);

}  // namespace ri
