#pragma once
// Low-poly meshes with flat normals (no vertex is shared between faces), for
// props, debug shapes and placeholders. Each is centred on the origin and
// faces out: cross(b - a, c - a) of every triangle points away from the shape
// (clockwise seen from outside, left-handed world). Bounds are set.
// Segment counts are clamped to sensible ranges.
#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace ri {

Mesh MakeBox(const glm::vec3& size = glm::vec3(1.0f));
// Upright along y; `height` is the full height.
Mesh MakeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);
// `segments` around y, `rings` from pole to pole.
Mesh MakeSphere(float radius = 0.5f, int segments = 12, int rings = 8);
// Base at y = -height/2, apex at +height/2.
Mesh MakeCone(float radius = 0.5f, float height = 1.0f, int segments = 12);
// Upright along y; `height` is the full height including both caps
// (at least 2 * radius). `rings` per cap.
Mesh MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int rings = 3);
// Upright in the xy plane facing -z: seen from the front by a camera at -z
// looking along +z. uv (0, 0) at the bottom-left corner.
Mesh MakeQuad(const glm::vec2& size = glm::vec2(1.0f));
// Horizontal in the xz plane facing +y, size x by z, split into
// subdivisions x subdivisions cells; uv u along +x, v along +z.
Mesh MakePlane(const glm::vec2& size = glm::vec2(10.0f), int subdivisions = 1);

}  // namespace ri
