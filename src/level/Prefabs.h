#pragma once
// Template copies for the level builder. A template of PrefabData that has a
// builder is instantiated; one without (the families not built yet) gets a
// low-poly stand-in: an object named as the template, carrying the
// template's physics tag, with one primitive shape as its model. Hazard
// templates (and `stone`, the picture rock) also carry the shared Hazard
// component of their GimicType, so they join the hazard container.
#include <string_view>

#include "level/GimicJson.h"
#include "platform/scene/GameObject.h"

namespace ri {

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
