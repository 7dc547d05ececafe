/*
 * Builds a flat sector or band mesh just above the ground and gives the renderer the matching
 * material. SetRange and SetAsLine both go through EnsureMesh and then replace the whole content
 * of the same mesh, so either may follow the other. The default materials are created once and
 * shared by all users.
 */
#include "hazards/AttackRange.h"

#include <array>

#include "platform/components/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {
constexpr float kLift = 0.02f;  // above the ground, against z-fighting
constexpr Vec4 kRangeColor{0.95f, 0.2f, 0.15f, 0.4f};
}  // namespace

std::shared_ptr<Material> AttackRangeSectorMaterial() {
  // Shared by each indicator that uses the default, so changing it recolours them all.
  static const auto m = std::make_shared<Material>("attackRange", ShaderKind::transparent, kRangeColor);
  return m;
}

std::shared_ptr<Material> AttackRangeLineMaterial() {
  static const auto m = [] {
    auto mat = std::make_shared<Material>("attackLine", ShaderKind::transparent, Vec4(1));
    // One texture length: a solid arrow-like dash, then a gap.
    auto tex = std::make_shared<Texture>(16, 4, Rgba8{0, 0, 0, 0}, FilterMode::point, WrapMode::repeat);
    // 10 of the 16 columns are painted, so on a 0.8 unit repeat the dash is 0.5 long and the gap
    // 0.3.
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 4; ++y) tex->SetPixel(x, y, Rgba8{242, 51, 38, 150});
    mat->SetMainTexture(std::move(tex));
    return mat;
  }();
  return m;
}

void AttackRange::EnsureMesh() {
  // An existing mesh means the setup is done; the renderer and materials are not touched again.
  if (mesh) return;
  mesh = std::make_shared<Mesh>();
  renderer = Object().GetComponent<MeshRenderer>();
  if (!renderer) renderer = Object().AddComponent<MeshRenderer>();
  renderer->mesh = mesh;
  // Materials assigned beforehand are kept.
  if (!normalMat) normalMat = AttackRangeSectorMaterial();
  if (!lineMat) lineMat = AttackRangeLineMaterial();
}

void AttackRange::OnCreate() {
  // A copy made in a batch is shaped by its maker before it is created.
  if (!mesh) SetRange(120, 1);
}

void AttackRange::SetRange(float angle, float radius) {
  EnsureMesh();
  std::array<Vec3, kRimVertices + 1> pos{};
  std::array<Vec3, kRimVertices + 1> nrm{};
  std::array<Vec2, kRimVertices + 1> uv{};
  std::array<uint32_t, 3 * (kRimVertices - 1)> tri{};
  pos[0] = {0, kLift, 0};
  nrm.fill({0, 1, 0});
  for (int k = 1; k <= kRimVertices; ++k) {
    // With an angle of 120, k = 1 gives -55 degrees, k = 12 gives 0 and k = 23 gives 55, which
    // makes the fan symmetric about forward.
    const float yaw = glm::radians((float(k) / 24.0f - 0.5f) * angle);
    pos[size_t(k)] = {std::sin(yaw) * radius, kLift, std::cos(yaw) * radius};
    uv[size_t(k)] = {float(k) / 24.0f, 1};
  }
  for (int k = 1; k < kRimVertices; ++k) {
    // Fan (0, k, k+1), wound clockwise seen from above.
    tri[size_t(3 * (k - 1))] = 0;
    tri[size_t(3 * (k - 1) + 1)] = uint32_t(k);
    tri[size_t(3 * (k - 1) + 2)] = uint32_t(k + 1);
  }
  mesh->SetPositions(pos);
  mesh->SetNormals(nrm);
  mesh->SetUvs(uv);
  mesh->SetIndices(tri);
  mesh->RecalculateBounds();
  // Needed on each call, as the last shape may have been a band with the line material.
  if (MeshRenderer* r = renderer.Get()) r->SetMaterial(normalMat);
}

void AttackRange::SetAsLine(float len) {
  EnsureMesh();
  const float w = kLineHalfWidth;
  const std::array<Vec3, 4> pos = {Vec3(-w, kLift, 0), Vec3(w, kLift, 0), Vec3(-w, kLift, len), Vec3(w, kLift, len)};
  const std::array<Vec3, 4> nrm = {Vec3(0, 1, 0), Vec3(0, 1, 0), Vec3(0, 1, 0), Vec3(0, 1, 0)};
  // Dashes keep their size at any length: a band of 2 units repeats the texture 2.5 times.
  const float u = len / kLineTextureLength;
  const std::array<Vec2, 4> uv = {Vec2(0, 0), Vec2(0, 1), Vec2(u, 0), Vec2(u, 1)};
  // Wound the same way as the sector's fan, so both face up.
  const std::array<uint32_t, 6> tri = {0, 2, 1, 2, 3, 1};
  mesh->SetPositions(pos);
  mesh->SetNormals(nrm);
  mesh->SetUvs(uv);
  mesh->SetIndices(tri);
  mesh->RecalculateBounds();
  if (MeshRenderer* r = renderer.Get()) r->SetMaterial(lineMat);
}

}  // namespace ri
