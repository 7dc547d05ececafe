#pragma once
// Everything one camera draws in one frame, filled by the scene and consumed
// by a Renderer. Reuse one DrawList: Clear() keeps its allocations, so a
// steady frame allocates nothing. Pointers in items must stay valid until the
// frame is rendered.
//
// Passes, in order: opaque meshes; debug lines; transparent meshes (far to
// near); particles; UI items in the order added, in screen pixels (origin
// bottom-left) over the 3D picture.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Text.h"

namespace ri {

class Mesh;
class Material;
class Texture;
class Font;

struct Rect {
  float x = 0, y = 0;           // bottom-left corner
  float width = 0, height = 0;
  bool Contains(const glm::vec2& p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

struct MeshItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  glm::mat4 world{1.0f};
  int submesh = -1;  // -1: every index of the mesh
};

struct LineItem {
  glm::vec3 a{0.0f}, b{0.0f};
  glm::vec4 color{1.0f};
};

// One camera-facing square.
struct ParticleItem {
  glm::vec3 position{0.0f};
  float size = 1.0f;        // world units, full width
  glm::vec4 color{1.0f};
  float rotation = 0.0f;    // degrees about the view axis
};

struct ParticleBatch {
  const Material* material = nullptr;
  uint32_t first = 0;
  uint32_t count = 0;
};

enum class UiKind { quad = 0, text = 1 };

struct UiItem {
  UiKind kind = UiKind::quad;
  Rect rect;                          // screen pixels
  glm::vec4 color{1.0f};              // tint, straight alpha
  float opacity = 1.0f;               // multiplies color.a
  float rotation = 0.0f;              // degrees, counter-clockwise about the rect centre
  bool clip = false;                  // draw only inside clipRect (screen pixels)
  Rect clipRect;
  // Quads:
  const Texture* texture = nullptr;   // null: plain colour
  glm::vec4 uvRect{0, 0, 1, 1};       // u, v, width, height in texture coordinates
  float fillAmount = 1.0f;            // horizontal fill from the left edge, [0, 1]
  // Text (placed in rect by the alignments, drawn at the font's pixel size):
  const Font* font = nullptr;
  uint32_t textOffset = 0, textLength = 0;
  HAlign hAlign = HAlign::center;
  VAlign vAlign = VAlign::middle;
};

class DrawList {
 public:
  void Clear();

  void AddMesh(const Mesh& mesh, const Material& material, const glm::mat4& world, int submesh = -1);

  void AddLine(const glm::vec3& a, const glm::vec3& b, const glm::vec4& color);
  // Three axis circles.
  void AddWireSphere(const glm::vec3& center, float radius, const glm::vec4& color, int segments = 16);
  void AddWireBox(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color);

  // Starts a particle batch; following AddParticle calls join it.
  void BeginParticles(const Material& material);
  void AddParticle(const ParticleItem& p);

  // The returned item may be adjusted (clip, fill, ...) until the next Add.
  UiItem& AddQuad(const Rect& rect, const glm::vec4& color, const Texture* texture = nullptr);
  UiItem& AddText(const Font& font, std::string_view text, const Rect& rect, const glm::vec4& color,
                  HAlign h = HAlign::center, VAlign v = VAlign::middle);
  std::string_view TextOf(const UiItem& item) const;

  std::span<const MeshItem> Meshes() const { return meshes_; }
  std::span<const LineItem> Lines() const { return lines_; }
  std::span<const ParticleItem> Particles() const { return particles_; }
  std::span<const ParticleBatch> ParticleBatches() const { return batches_; }
  std::span<const UiItem> Ui() const { return ui_; }

 private:
  std::vector<MeshItem> meshes_;
  std::vector<LineItem> lines_;
  std::vector<ParticleItem> particles_;
  std::vector<ParticleBatch> batches_;
  std::vector<UiItem> ui_;
  std::string text_;  // all UI strings of the frame, back to back
};

}  // namespace ri
