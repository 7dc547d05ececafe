/*
 * Builds scene objects from shared parts: CreatePrimitive makes and places the object, then takes
 * its mesh from one cache and its material from another. Both caches fill on first use and keep
 * their entries until the program ends, so objects of equal shape and colour share both.
 */
#include "platform/components/Primitive.h"

#include <array>
#include <map>
#include <tuple>

#include "platform/components/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace ri {

std::shared_ptr<Mesh> SharedPrimitiveMesh(PrimitiveShape shape) {
  // Indexed by the enum's value, so a new shape needs a larger array as well as a case below.
  static std::array<std::shared_ptr<Mesh>, 7> meshes;
  auto& m = meshes[size_t(shape)];
  if (!m) {
    switch (shape) {
      case PrimitiveShape::box: m = std::make_shared<Mesh>(MakeBox(glm::vec3(1))); break;
      case PrimitiveShape::cylinder: m = std::make_shared<Mesh>(MakeCylinder(0.5f, 2.0f, 10)); break;
      case PrimitiveShape::sphere: m = std::make_shared<Mesh>(MakeSphere(0.5f, 10, 6)); break;
      case PrimitiveShape::cone: m = std::make_shared<Mesh>(MakeCone(0.5f, 1.0f, 10)); break;
      case PrimitiveShape::capsule: m = std::make_shared<Mesh>(MakeCapsule(0.5f, 2.0f, 10, 2)); break;
      case PrimitiveShape::quad: m = std::make_shared<Mesh>(MakeQuad(glm::vec2(1))); break;
      case PrimitiveShape::plane: m = std::make_shared<Mesh>(MakePlane(glm::vec2(1), 1)); break;
    }
  }
  return m;
}

std::shared_ptr<Material> SharedColorMaterial(const glm::vec4& c) {
  static std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> cache;
  auto& m = cache[{c.r, c.g, c.b, c.a}];
  // Alpha picks the shader: 0.99 gives a transparent material, 1 a lit one. Changing a returned
  // material recolours all objects that share it; MeshRenderer::OwnMaterial makes a separate copy
  // for one renderer.
  if (!m) m = std::make_shared<Material>("color", c.a < 1.0f ? ShaderKind::transparent : ShaderKind::lit, c);
  return m;
}

GameObject* CreatePrimitive(World& w, PrimitiveShape shape, std::string name, GameObject* parent,
                            const glm::vec4& color, const glm::vec3& localPos, const glm::vec3& localScale) {
  GameObject* o = w.CreateObject(std::move(name), parent);
  o->SetLocalPosition(localPos);
  o->SetLocalScale(localScale);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = SharedPrimitiveMesh(shape);
  r->SetMaterial(SharedColorMaterial(color));
  return o;
}

}  // namespace ri
