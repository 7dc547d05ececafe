#pragma once
// Scene objects made of one low-poly primitive shape with a plain material:
// the building blocks of every entity template (there are no art assets).
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/GameObject.h"

namespace ri {

enum class PrimitiveShape { box, cylinder, sphere, cone, capsule, quad, plane };

// Shared meshes of unit-sized shapes (box 1, sphere diameter 1, cylinder and
// capsule 1 wide and 2 high, cone 1 wide and 1 high, quad and plane 1 x 1);
// size them with the object's scale.
std::shared_ptr<Mesh> SharedPrimitiveMesh(PrimitiveShape shape);
// A lit material of one colour, shared per colour.
std::shared_ptr<Material> SharedColorMaterial(const glm::vec4& color);

GameObject* CreatePrimitive(World& w, PrimitiveShape shape, std::string name, GameObject* parent,
                            const glm::vec4& color, const glm::vec3& localPos = glm::vec3(0),
                            const glm::vec3& localScale = glm::vec3(1));

}  // namespace ri
