/*
 * Collects a frame's draw items into flat arrays that are read back as spans. Particles and UI
 * strings sit in shared buffers, and batches and text items refer to them by offset and count, so
 * a growing buffer breaks no link. Clear empties all of them together, since those offsets mean
 * nothing without their buffers.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"

namespace ri {

void DrawList::Clear() {
  meshes_.clear();
  lines_.clear();
  particles_.clear();
  batches_.clear();
  ui_.clear();
  text_.clear();
}

void DrawList::AddMesh(const Mesh& mesh, const Material& material, const glm::mat4& world, int submesh) {
  meshes_.push_back(MeshItem{&mesh, &material, world, submesh});
}

void DrawList::AddLine(const glm::vec3& a, const glm::vec3& b, const glm::vec4& color) {
  lines_.push_back(LineItem{a, b, color});
}

void DrawList::AddWireSphere(const glm::vec3& c, float r, const glm::vec4& color, int segments) {
  segments = std::clamp(segments, 3, 256);
  for (int axis = 0; axis < 3; ++axis) {
    auto point = [&](int i) {
      const float t = 2.0f * kPi * float(i) / float(segments);
      const float u = std::cos(t) * r, v = std::sin(t) * r;
      return axis == 0 ? c + glm::vec3(0, u, v) : axis == 1 ? c + glm::vec3(u, 0, v) : c + glm::vec3(u, v, 0);
    };
    // The last segment ends at point(segments), a full turn, which closes the circle. The default
    // 16 segments give 48 lines.
    for (int i = 0; i < segments; ++i) AddLine(point(i), point(i + 1), color);
  }
}

void DrawList::AddWireBox(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color) {
  const glm::vec3 h = size * 0.5f;
  auto corner = [&](int i) {
    // Bits 0, 1 and 2 of i pick the positive side on x, y and z: corner 5 is +x, -y, +z.
    return center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
  };
  for (int i = 0; i < 8; ++i) {
    for (int bit : {1, 2, 4}) {
      // Starting only from the corner whose bit is clear draws each of the 12 edges once.
      if (!(i & bit)) AddLine(corner(i), corner(i | bit), color);
    }
  }
}

void DrawList::BeginParticles(const Material& material) {
  batches_.push_back(ParticleBatch{&material, uint32_t(particles_.size()), 0});
}

void DrawList::AddParticle(const ParticleItem& p) {
  if (batches_.empty()) return;  // no material to draw with
  particles_.push_back(p);
  // Only the newest batch grows, which keeps its particles contiguous from `first`.
  ++batches_.back().count;
}

UiItem& DrawList::AddQuad(const Rect& rect, const glm::vec4& color, const Texture* texture) {
  UiItem& item = ui_.emplace_back();
  item.kind = UiKind::quad;
  item.rect = rect;
  item.color = color;
  item.texture = texture;
  return item;
}

UiItem& DrawList::AddText(const Font& font, std::string_view text, const Rect& rect, const glm::vec4& color,
                          HAlign h, VAlign v) {
  UiItem& item = ui_.emplace_back();
  item.kind = UiKind::text;
  item.rect = rect;
  item.color = color;
  item.font = &font;
  // Taken before the append, so it marks where this string begins.
  item.textOffset = uint32_t(text_.size());
  item.textLength = uint32_t(text.size());
  item.hAlign = h;
  item.vAlign = v;
  text_.append(text);
  return item;
}

std::string_view DrawList::TextOf(const UiItem& item) const {
  // Widening before the sum avoids 32-bit wraparound where size_t is 64 bits. The returned view
  // points into text_, so a later AddText or Clear can invalidate it.
  if (item.kind != UiKind::text || size_t(item.textOffset) + item.textLength > text_.size()) return {};
  return std::string_view(text_).substr(item.textOffset, item.textLength);
}

}  // namespace ri
