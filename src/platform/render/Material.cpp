/*
 * Stores and looks up material properties by name. Colour and texture names that have their own
 * member are routed to it, so named calls and the direct accessors share one value. Other names go
 * to a list per value type, which Put writes and Find searches linearly; setting a name again
 * replaces its value, so names stay unique within a list.
 */
#include "platform/render/Material.h"

#include "platform/render/Texture.h"

namespace ri {

template <class T>
const T* Material::Find(const Props<T>& p, std::string_view name) {
  // The result points into the vector, so it holds only until that list changes; the getters copy
  // the value out at once.
  for (const auto& [k, v] : p) {
    if (k == name) return &v;
  }
  return nullptr;
}

namespace {
template <class V, class T>
void Put(V& props, std::string_view name, T value) {
  for (auto& [k, v] : props) {
    if (k == name) {
      v = std::move(value);
      return;
    }
  }
  props.emplace_back(std::string(name), std::move(value));
}
}  // namespace

void Material::SetColor(std::string_view name, const glm::vec4& c) {
  if (name == "_Color") {
    color_ = c;
  } else if (name == "_MainTex_ST") {
    mainTexST_ = c;
  } else {
    Put(colors_, name, c);
  }
}

glm::vec4 Material::GetColor(std::string_view name, const glm::vec4& fallback) const {
  if (name == "_Color") return color_;
  if (name == "_MainTex_ST") return mainTexST_;
  const glm::vec4* v = Find(colors_, name);
  return v ? *v : fallback;
}

bool Material::HasColor(std::string_view name) const {
  return name == "_Color" || name == "_MainTex_ST" || Find(colors_, name) != nullptr;
}

void Material::SetFloat(std::string_view name, float v) {
  // Stored twice: the member gives AlphaFactor() without a search, and the list entry lets
  // GetFloat and HasFloat work without a special case.
  if (name == "_Alpha") alphaFactor_ = v;
  Put(floats_, name, v);
}

float Material::GetFloat(std::string_view name, float fallback) const {
  const float* v = Find(floats_, name);
  return v ? *v : fallback;
}

bool Material::HasFloat(std::string_view name) const { return Find(floats_, name) != nullptr; }

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
  if (name == "_MainTex") {
    mainTex_ = std::move(t);
  } else {
    Put(textures_, name, std::move(t));
  }
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  if (name == "_MainTex") return mainTex_;
  const std::shared_ptr<Texture>* v = Find(textures_, name);
  return v ? *v : nullptr;
}

bool Material::HasTexture(std::string_view name) const {
  if (name == "_MainTex") return mainTex_ != nullptr;
  const std::shared_ptr<Texture>* v = Find(textures_, name);
  // A stored null pointer counts as no texture.
  return v && *v;
}

}  // namespace ri
