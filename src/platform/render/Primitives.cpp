#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/MathUtil.h"

namespace ri {
namespace {

// Collects flat triangles and writes them into a Mesh.
struct FlatBuilder {
  std::vector<glm::vec3> pos, nrm;
  std::vector<glm::vec2> uv;

  // Adds a triangle; swaps its winding if needed so that its face normal
  // points along `outward` (every primitive is convex or flat, so a direction
  // from the centre, or the plane's facing, decides).
  void Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc, const glm::vec3& outward) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-12f) return;  // degenerate (pole slivers)
    if (glm::dot(n, outward) < 0.0f) {
      std::swap(b, c);
      std::swap(ub, uc);
      n = -n;
    }
    n /= len;
    pos.insert(pos.end(), {a, b, c});
    nrm.insert(nrm.end(), {n, n, n});
    uv.insert(uv.end(), {ua, ub, uc});
  }
  // Quad a b c d in order around its edge.
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, glm::vec2 ua, glm::vec2 ub,
            glm::vec2 uc, glm::vec2 ud, const glm::vec3& outward) {
    Tri(a, b, c, ua, ub, uc, outward);
    Tri(a, c, d, ua, uc, ud, outward);
  }
  // Outward direction of a face of a convex shape centred on the origin.
  static glm::vec3 Out(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) { return (a + b + c) / 3.0f; }

  Mesh Build() {
    Mesh m;
    std::vector<uint32_t> idx(pos.size());
    for (uint32_t i = 0; i < idx.size(); ++i) idx[i] = i;
    m.SetPositions(pos);
    m.SetNormals(nrm);
    m.SetUvs(uv);
    m.SetIndices(idx);
    m.RecalculateBounds();
    return m;
  }
};

glm::vec3 Ring(float angle, float radius, float y) { return {std::sin(angle) * radius, y, std::cos(angle) * radius}; }

// Surface of revolution about y through the profile points (radius, y), from
// bottom to top; zero radius at an end closes it to a point.
Mesh Lathe(const std::vector<glm::vec2>& profile, int segments, bool capBottom, bool capTop) {
  FlatBuilder fb;
  const float step = 2.0f * kPi / float(segments);
  const float yMid = (profile.front().y + profile.back().y) * 0.5f;
  for (int s = 0; s < segments; ++s) {
    const float a0 = step * float(s), a1 = step * float(s + 1);
    const float u0 = float(s) / float(segments), u1 = float(s + 1) / float(segments);
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
      const glm::vec2 p = profile[k], q = profile[k + 1];
      const float v0 = float(k) / float(profile.size() - 1), v1 = float(k + 1) / float(profile.size() - 1);
      const glm::vec3 a = Ring(a0, p.x, p.y), b = Ring(a1, p.x, p.y), c = Ring(a1, q.x, q.y), d = Ring(a0, q.x, q.y);
      // Outward: away from the axis at this band's height.
      const glm::vec3 mid = (a + b + c + d) * 0.25f;
      glm::vec3 out = mid - glm::vec3(0, yMid, 0);
      if (glm::length(glm::vec2(mid.x, mid.z)) > 1e-6f && std::abs(p.y - q.y) > 1e-6f &&
          std::abs(p.x - q.x) < 1e-6f) {
        out = glm::vec3(mid.x, 0, mid.z);  // straight side: purely radial
      }
      fb.Quad(a, b, c, d, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, out);
    }
    auto cap = [&](const glm::vec2& p, float dir) {
      if (p.x <= 0.0f) return;
      const glm::vec3 centre(0, p.y, 0);
      const glm::vec3 a = Ring(a0, p.x, p.y), b = Ring(a1, p.x, p.y);
      fb.Tri(centre, a, b, {0.5f, 0.5f}, glm::vec2(std::sin(a0), std::cos(a0)) * 0.5f + 0.5f,
             glm::vec2(std::sin(a1), std::cos(a1)) * 0.5f + 0.5f, {0, dir, 0});
    };
    if (capBottom) cap(profile.front(), -1.0f);
    if (capTop) cap(profile.back(), 1.0f);
  }
  return fb.Build();
}

}  // namespace

Mesh MakeBox(const glm::vec3& size) {
  FlatBuilder fb;
  const glm::vec3 h = size * 0.5f;
  // For each axis and sign: the face's four corners in order.
  for (int axis = 0; axis < 3; ++axis) {
    for (float sgn : {-1.0f, 1.0f}) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      auto corner = [&](float su, float sv) {
        glm::vec3 p(0.0f);
        p[axis] = sgn * h[axis];
        p[u] = su * h[u];
        p[v] = sv * h[v];
        return p;
      };
      glm::vec3 out(0.0f);
      out[axis] = sgn;
      fb.Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), {0, 0}, {1, 0}, {1, 1}, {0, 1}, out);
    }
  }
  return fb.Build();
}

Mesh MakeCylinder(float radius, float height, int segments) {
  segments = std::clamp(segments, 3, 256);
  return Lathe({{radius, -height * 0.5f}, {radius, height * 0.5f}}, segments, true, true);
}

Mesh MakeCone(float radius, float height, int segments) {
  segments = std::clamp(segments, 3, 256);
  FlatBuilder fb;
  const float step = 2.0f * kPi / float(segments);
  const float y0 = -height * 0.5f;
  const glm::vec3 apex(0, height * 0.5f, 0), base(0, y0, 0);
  for (int s = 0; s < segments; ++s) {
    const float a0 = step * float(s), a1 = step * float(s + 1);
    const glm::vec3 a = Ring(a0, radius, y0), b = Ring(a1, radius, y0);
    const glm::vec3 mid = (a + b) * 0.5f;
    fb.Tri(a, b, apex, {float(s) / float(segments), 0}, {float(s + 1) / float(segments), 0},
           {(float(s) + 0.5f) / float(segments), 1}, glm::vec3(mid.x, 0, mid.z) + glm::vec3(0, 1e-3f, 0));
    fb.Tri(base, a, b, {0.5f, 0.5f}, glm::vec2(std::sin(a0), std::cos(a0)) * 0.5f + 0.5f,
           glm::vec2(std::sin(a1), std::cos(a1)) * 0.5f + 0.5f, {0, -1, 0});
  }
  return fb.Build();
}

Mesh MakeSphere(float radius, int segments, int rings) {
  segments = std::clamp(segments, 3, 256);
  rings = std::clamp(rings, 2, 256);
  std::vector<glm::vec2> profile;
  for (int r = 0; r <= rings; ++r) {
    const float t = kPi * float(r) / float(rings);  // 0 at the bottom pole
    profile.push_back({std::sin(t) * radius, -std::cos(t) * radius});
  }
  return Lathe(profile, segments, false, false);
}

Mesh MakeCapsule(float radius, float height, int segments, int rings) {
  segments = std::clamp(segments, 3, 256);
  rings = std::clamp(rings, 1, 64);
  height = std::max(height, 2.0f * radius);
  const float half = height * 0.5f - radius;  // centre of each cap sphere
  std::vector<glm::vec2> profile;
  for (int r = 0; r <= rings; ++r) {  // bottom cap, pole to equator
    const float t = 0.5f * kPi * float(r) / float(rings);
    profile.push_back({std::sin(t) * radius, -half - std::cos(t) * radius});
  }
  for (int r = 0; r <= rings; ++r) {  // top cap, equator to pole
    const float t = 0.5f * kPi * float(r) / float(rings);
    const glm::vec2 p{std::cos(t) * radius, half + std::sin(t) * radius};
    if (r == 0 && half <= 0.0f) continue;  // no straight middle: skip the duplicate equator
    profile.push_back(p);
  }
  return Lathe(profile, segments, false, false);
}

Mesh MakeQuad(const glm::vec2& size) {
  FlatBuilder fb;
  const glm::vec2 h = size * 0.5f;
  fb.Quad({-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0, -1});
  return fb.Build();
}

Mesh MakePlane(const glm::vec2& size, int subdivisions) {
  subdivisions = std::clamp(subdivisions, 1, 256);
  FlatBuilder fb;
  const float n = float(subdivisions);
  for (int j = 0; j < subdivisions; ++j) {
    for (int i = 0; i < subdivisions; ++i) {
      const float u0 = float(i) / n, u1 = float(i + 1) / n, v0 = float(j) / n, v1 = float(j + 1) / n;
      auto p = [&](float u, float v) { return glm::vec3((u - 0.5f) * size.x, 0, (v - 0.5f) * size.y); };
      fb.Quad(p(u0, v0), p(u1, v0), p(u1, v1), p(u0, v1), {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, {0, 1, 0});
    }
  }
  return fb.Build();
}

}  // namespace ri
