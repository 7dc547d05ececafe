#pragma once
// How a mesh or particle is shaded. A plain value: copying a material gives
// an independent copy (textures are shared, not copied), so a renderer that
// needs its own tint owns a copy.
//
// Named properties follow the usual shader names. The renderer reads:
//   "_Color"    colour  main colour, alpha included (same as Color()/SetColor())
//   "_MainTex"  texture main texture (same as MainTexture())
//   "_MainTex_ST" colour texture scale (x, y) and offset (z, w); default (1, 1, 0, 0)
//   "_Alpha"    float   extra opacity factor in [0, 1] for transparent and particles
// Other names are stored for game code and custom looks.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace ri {

class Texture;

enum class ShaderKind {
  lit = 0,          // directional light + ambient, flat-shaded low-poly look; opaque
  unlit = 1,        // colour x texture x vertex colour; opaque
  transparent = 2,  // lit, alpha blended, drawn after opaque, far to near, no depth writes
  particles = 3,    // unlit, alpha blended, vertex colour; camera-facing quads
                    // (without a main texture each quad is a soft round dot)
};

class Material {
 public:
  Material() = default;
  explicit Material(std::string name, ShaderKind kind = ShaderKind::lit, glm::vec4 color = glm::vec4(1.0f))
      : name_(std::move(name)), kind_(kind), color_(color) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  ShaderKind Kind() const { return kind_; }
  void SetKind(ShaderKind k) { kind_ = k; }

  // Main colour ("_Color"), straight alpha.
  const glm::vec4& Color() const { return color_; }
  void SetColor(const glm::vec4& c) { color_ = c; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }

  const std::shared_ptr<Texture>& MainTexture() const { return mainTex_; }
  void SetMainTexture(std::shared_ptr<Texture> t) { mainTex_ = std::move(t); }

  // Draw both faces (thin planes, quads seen from both sides).
  bool DoubleSided() const { return doubleSided_; }
  void SetDoubleSided(bool on) { doubleSided_ = on; }

  // Named properties. Getters return the fallback when the name is unset.
  void SetColor(std::string_view name, const glm::vec4& c);
  glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  bool HasColor(std::string_view name) const;
  bool HasFloat(std::string_view name) const;
  bool HasTexture(std::string_view name) const;

  // Texture scale and offset of "_MainTex" (x, y scale; z, w offset).
  const glm::vec4& MainTextureST() const { return mainTexST_; }
  // Extra opacity "_Alpha" (1 when unset).
  float AlphaFactor() const { return alphaFactor_; }

 private:
  template <class T>
  using Props = std::vector<std::pair<std::string, T>>;
  template <class T>
  static const T* Find(const Props<T>& p, std::string_view name);

  std::string name_;
  ShaderKind kind_ = ShaderKind::lit;
  glm::vec4 color_{1.0f};
  std::shared_ptr<Texture> mainTex_;
  glm::vec4 mainTexST_{1.0f, 1.0f, 0.0f, 0.0f};
  float alphaFactor_ = 1.0f;
  bool doubleSided_ = false;
  Props<glm::vec4> colors_;
  Props<float> floats_;
  Props<std::shared_ptr<Texture>> textures_;
};

}  // namespace ri
