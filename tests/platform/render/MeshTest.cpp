/*
 * Exercises mesh data as a renderer depends on it: version counters that reveal edits, ids that
 * tell copies apart, and a validity check to run before drawing. Bounds and normals are derived on
 * request, so callers recalculate them after changing positions.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include "platform/render/Primitives.h"

namespace ri {
namespace {

TEST(MeshTest, EditsBumpTheVersionAndBoundsFollowRecalculation) {
  Mesh m;
  const uint64_t v0 = m.Version();
  const glm::vec3 pts[] = {{0, 0, 0}, {2, -1, 0}, {0, 3, 5}};
  m.SetPositions(pts);
  EXPECT_GT(m.Version(), v0);
  m.RecalculateBounds();
  EXPECT_EQ(m.GetBounds().min, glm::vec3(0, -1, 0));
  EXPECT_EQ(m.GetBounds().max, glm::vec3(2, 3, 5));
  const uint64_t v1 = m.Version();
  // The new x becomes the smallest, but the bounds are read again only after the RecalculateBounds
  // below.
  m.EditPositions()[0].x = -4;
  EXPECT_GT(m.Version(), v1);
  m.RecalculateBounds();
  EXPECT_EQ(m.GetBounds().min.x, -4);

  const uint64_t v2 = m.Version();
  m.Clear();
  EXPECT_GT(m.Version(), v2);
  EXPECT_EQ(m.VertexCount(), 0u);
  EXPECT_EQ(m.GetBounds().Size(), glm::vec3(0.0f));
}

TEST(MeshTest, CopiesHaveTheirOwnIdentity) {
  Mesh a = MakeBox();
  Mesh b = a;
  EXPECT_NE(a.Id(), b.Id());
  Mesh c;
  const uint64_t before = c.Id();
  c = a;
  EXPECT_NE(c.Id(), before);  // contents replaced wholesale: a new GPU identity
  EXPECT_NE(c.Id(), a.Id());
}

TEST(MeshTest, ValidityCatchesBadIndicesAndMismatchedArrays) {
  Mesh m;
  const glm::vec3 p[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  const uint32_t good[] = {0, 1, 2};
  m.SetPositions(p);
  m.SetIndices(good);
  EXPECT_TRUE(m.IsValid());
  const uint32_t outOfRange[] = {0, 1, 3};
  m.SetIndices(outOfRange);
  EXPECT_FALSE(m.IsValid());
  m.SetIndices(good);
  const glm::vec2 uv[] = {{0, 0}, {1, 1}};
  m.SetUvs(uv);  // two uvs for three vertices
  EXPECT_FALSE(m.IsValid());
  // An empty uv array means the mesh has no uvs, which is valid. Clearing it leaves the incomplete
  // triangle as the one fault tested next.
  m.SetUvs({});
  const uint32_t partial[] = {0, 1};
  m.SetIndices(partial);
  EXPECT_FALSE(m.IsValid());
}

TEST(MeshTest, SubmeshesAreClampedToTheIndexList) {
  Mesh m = MakeBox();  // 36 indices
  // The second run starts at 12 and asks for 100 indices, but 36 - 12 leaves 24. Asking for a
  // submesh past the last gives an empty run.
  const Submesh runs[] = {{0, 12}, {12, 100}};
  m.SetSubmeshes(runs);
  EXPECT_EQ(m.SubmeshCount(), 2);
  EXPECT_EQ(m.GetSubmesh(1).indexCount, 24u);
  EXPECT_EQ(m.GetSubmesh(2).indexCount, 0u);
  // Setting indices discards the submesh runs, even when the values are the same, and leaves one
  // run over the whole list.
  m.SetIndices(std::vector<uint32_t>(m.Indices()));
  EXPECT_EQ(m.SubmeshCount(), 1);
  EXPECT_EQ(m.GetSubmesh(0).indexCount, 36u);
}

TEST(MeshTest, RecalculatedNormalsFollowTheClockwiseFront) {
  // Clockwise seen from -z (a viewer looking along +z): faces the viewer.
  Mesh m;
  // The edges from vertex 0 are (0,1,0) and (1,0,0); their cross product in that order is
  // (0,0,-1), towards the viewer.
  const glm::vec3 p[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  const uint32_t i[] = {0, 1, 2};
  m.SetPositions(p);
  m.SetIndices(i);
  m.RecalculateNormals();
  EXPECT_EQ(m.Normals()[0], glm::vec3(0, 0, -1));
}

}  // namespace
}  // namespace ri
