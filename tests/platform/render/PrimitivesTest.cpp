/*
 * Builds a mesh from each row of a shared table of primitives and checks it against that row. One
 * test walks the triangles to see that each is wound to face outwards and carries its flat normal
 * at all three corners; the other compares the bounds with the expected size and a centre at the
 * origin. A new table row is picked up by both.
 */
#include "platform/render/Primitives.h"

#include <functional>

#include <gtest/gtest.h>

namespace ri {
namespace {

struct Shape {
  const char* name;
  std::function<Mesh()> make;
  glm::vec3 size;       // expected bounds size
  glm::vec3 facing;     // flat shapes: the front direction; zero for solids
};

// A zero in size leaves that axis unchecked, so the sphere's x and z are not pinned. The short
// capsule asks for height 0.2 with radius 0.5 but must come out 1 tall, the height of its two
// round ends.
const Shape kShapes[] = {
    {"box", [] { return MakeBox({1, 2, 3}); }, {1, 2, 3}, {}},
    {"cylinder", [] { return MakeCylinder(0.5f, 2.0f, 8); }, {1, 2, 1}, {}},
    {"sphere", [] { return MakeSphere(0.5f, 8, 6); }, {0, 1, 0}, {}},
    {"cone", [] { return MakeCone(0.5f, 1.0f, 10); }, {0, 1, 0}, {}},
    {"capsule", [] { return MakeCapsule(0.5f, 3.0f, 8, 3); }, {0, 3, 0}, {}},
    {"short capsule", [] { return MakeCapsule(0.5f, 0.2f, 8, 2); }, {0, 1, 0}, {}},
    {"quad", [] { return MakeQuad({2, 1}); }, {2, 1, 0}, {0, 0, -1}},
    {"plane", [] { return MakePlane({4, 6}, 3); }, {4, 0, 6}, {0, 1, 0}},
};

TEST(PrimitivesTest, EveryTriangleFacesOutWithItsFlatNormal) {
  for (const Shape& s : kShapes) {
    const Mesh m = s.make();
    ASSERT_TRUE(m.IsValid()) << s.name;
    ASSERT_GT(m.TriangleCount(), 0u) << s.name;
    ASSERT_EQ(m.Normals().size(), m.VertexCount()) << s.name;
    ASSERT_EQ(m.Uvs().size(), m.VertexCount()) << s.name;
    const auto& p = m.Positions();
    const auto& n = m.Normals();
    const auto& idx = m.Indices();
    for (size_t t = 0; t < idx.size(); t += 3) {
      const glm::vec3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
      const glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
      // A solid surrounds the origin, so the centroid of a surface triangle points outwards. A
      // flat shape's centroid lies in its own plane and would give a dot product of 0, hence the
      // fixed facing.
      const glm::vec3 out = s.facing != glm::vec3(0) ? s.facing : (a + b + c) / 3.0f;
      EXPECT_GT(glm::dot(face, out), 0.0f) << s.name << " triangle " << t / 3;
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(glm::dot(n[idx[t + k]], face), 1.0f, 1e-4f) << s.name << " flat normal " << t / 3;
      }
    }
  }
}

TEST(PrimitivesTest, BoundsMatchTheRequestedSize) {
  for (const Shape& s : kShapes) {
    const Mesh m = s.make();
    const glm::vec3 size = m.GetBounds().Size();
    const glm::vec3 centre = m.GetBounds().Center();
    for (int k = 0; k < 3; ++k) {
      if (s.size[k] > 0) {
        EXPECT_NEAR(size[k], s.size[k], 1e-4f) << s.name << " axis " << k;
      }
      EXPECT_NEAR(centre[k], 0.0f, 0.05f) << s.name << " axis " << k;
    }
  }
}

}  // namespace
}  // namespace ri
