#pragma once
// Template copies for the level builder. A template of PrefabData that has a
// builder is instantiated; one without (the families not built yet) gets a
// low-poly stand-in: an object named as the template, carrying the
// template's physics tag, with one primitive shape as its model. Copies of
// hazard templates (and of `stone`, the picture rock) also get the hazard
// component of their GimicType from the maker the hazard families register
// at start-up, so they join the hazard container.
#include <functional>
#include <string>
#include <string_view>

#include "level/records/GimicJson.h"
#include "platform/scene/GameObject.h"

namespace ri {

// Adds the hazard component of kind `type` to the root of a stand-in copy.
using HazardComponentMaker = std::function<void(GameObject& root, GimicType type)>;
// Replaces the registered maker (an empty one leaves hazard copies plain).
void SetHazardComponentMaker(HazardComponentMaker maker);

// The PrefabData template a JSON hazard entry of `type` copies ("rock",
// "vulcano", ..., "boiling"); empty for none and unknown values.
std::string_view TemplateOfGimicType(GimicType type);
// The GimicType a template's copies write: rock for "rock" and "stone",
// the hazard kinds for their templates, none for everything else.
GimicType GimicTypeOfTemplate(std::string_view templateName);
// The physics tag of a template's copies: the editor-set "tag" of
// PrefabData when registered (G.prefab), else the built-in table
// ("Beast", "Rock", "Star", ...), else "Untagged".
std::string TemplateTag(std::string_view templateName);

// A copy of template `templateName` under `parent` (may be null). Null only
// for an empty name.
GameObject* CreateTemplateCopy(World& w, std::string_view templateName, GameObject* parent = nullptr);

}  // namespace ri
