#include <gtest/gtest.h>

#include "platform/components/MeshRenderer.h"
#include "platform/components/ParticleSystem.h"
#include "platform/components/Primitive.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/render/Mesh.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/GameObject.h"

namespace ri {
namespace {

TEST(RenderSystem, DrawsShownRenderersThroughTheMainCameraAndOverlaysLast) {
  World w;
  NullRenderer null;
  RenderSystem& rs = w.System<RenderSystem>();
  rs.SetRenderer(&null);
  rs.SetScreenSize(540, 960);
  GameObject* cam = w.CreateObject("cam");
  cam->AddComponent<SceneCamera>();
  GameObject* a = CreatePrimitive(w, PrimitiveShape::box, "a", nullptr, {1, 0, 0, 1});
  // Parented to a, so hiding a later takes this sphere away as well.
  CreatePrimitive(w, PrimitiveShape::sphere, "b", a, {0, 1, 0, 1});
  GameObject* c = CreatePrimitive(w, PrimitiveShape::cone, "c", nullptr, {0, 0, 1, 1});
  int overlays = 0;
  size_t meshesSeenByOverlay = 0;
  rs.AddOverlay([&](DrawList& list, const Camera&) {
    ++overlays;
    meshesSeenByOverlay = list.Meshes().size();  // the world is in before overlays run
  });
  c->SetActive(false);
  w.RunFrame(1.0f / 60);
  // Only a and b count here, as c was hidden before the frame.
  EXPECT_EQ(null.Stats().meshItems, 2);
  EXPECT_EQ(overlays, 1);
  EXPECT_EQ(meshesSeenByOverlay, 2u);
  a->SetActive(false);
  c->SetActive(true);
  w.RunFrame(1.0f / 60);
  // With a hidden its child b goes too, and c is back: one mesh.
  EXPECT_EQ(null.Stats().meshItems, 1);
  // Without a camera only the overlays are drawn (start-up screens).
  cam->SetActive(false);
  const uint64_t frames = null.FrameCount();
  w.RunFrame(1.0f / 60);
  EXPECT_EQ(null.FrameCount(), frames + 1);
  EXPECT_EQ(null.Stats().meshItems, 0);
  // One call for each of the three frames, including the one without a camera.
  EXPECT_EQ(overlays, 3);
}

// Headless: nothing reads the lists, so no world items are gathered; the
// overlays still run (the UI keeps its layout) and the frame is counted.
TEST(RenderSystem, ARendererThatReadsNothingIsGivenNoWorldItems) {
  World w;
  NullRenderer null(540, 960, NullRenderer::Counting::off);
  RenderSystem& rs = w.System<RenderSystem>();
  rs.SetRenderer(&null);
  w.CreateObject("cam")->AddComponent<SceneCamera>();
  CreatePrimitive(w, PrimitiveShape::box, "a", nullptr, {1, 0, 0, 1});
  int overlays = 0;
  size_t meshesSeenByOverlay = 99;
  bool read = true;
  rs.AddOverlay([&](DrawList& list, const Camera&) {
    ++overlays;
    meshesSeenByOverlay = list.Meshes().size();
    read = rs.DrawListsRead();
  });
  w.RunFrame(1.0f / 60);
  EXPECT_EQ(overlays, 1);
  EXPECT_EQ(meshesSeenByOverlay, 0u);
  EXPECT_FALSE(read);
  EXPECT_EQ(null.FrameCount(), 1u);
  EXPECT_EQ(null.Stats().meshItems, 0);
  EXPECT_TRUE(rs.LastDrawList().Meshes().empty());
}

// Culling: meshes wholly outside the view give no item; the box follows the
// object's pose and scale and the mesh's current positions.
TEST(RenderSystem, MeshesOutsideTheViewAreCulled) {
  World w;
  NullRenderer null;
  RenderSystem& rs = w.System<RenderSystem>();
  rs.SetRenderer(&null);
  rs.SetScreenSize(540, 960);
  w.CreateObject("cam")->AddComponent<SceneCamera>();  // at the origin, looking along +z
  struct Case {
    const char* name;
    Vec3 position;
    Vec3 scale;
    bool shown;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 10}, {1, 1, 1}, true},
      {"behind", {0, 0, -10}, {1, 1, 1}, false},
      {"farLeft", {-40, 0, 10}, {1, 1, 1}, false},
      {"overTheTop", {0, 30, 10}, {1, 1, 1}, false},
      {"pastTheFarPlane", {0, 0, 1200}, {1, 1, 1}, false},
      {"edgeInView", {-9, 0, 10}, {12, 1, 1}, true},  // its right end reaches past the view's left side
      {"bigEnoughToReach", {-40, 0, 10}, {80, 1, 1}, true},
  };
  for (const Case& c : cases) {
    GameObject* o = CreatePrimitive(w, PrimitiveShape::box, c.name, nullptr, {1, 0, 0, 1});
    o->SetPosition(c.position);
    o->SetLocalScale(c.scale);
    w.RunFrame(1.0f / 60);
    EXPECT_EQ(null.Stats().meshItems, c.shown ? 1 : 0) << c.name;
    w.Destroy(o);
    w.RunFrame(1.0f / 60);
  }
  // A mesh edited in place into the view (no RecalculateBounds) is drawn.
  GameObject* o = CreatePrimitive(w, PrimitiveShape::box, "edited", nullptr, {1, 0, 0, 1});
  auto* r = o->GetComponent<MeshRenderer>();
  auto mesh = std::make_shared<Mesh>(*r->mesh);
  r->mesh = mesh;
  for (glm::vec3& p : mesh->EditPositions()) p += glm::vec3(0, 0, -10);  // behind the camera
  w.RunFrame(1.0f / 60);
  EXPECT_EQ(null.Stats().meshItems, 0);
  for (glm::vec3& p : mesh->EditPositions()) p += glm::vec3(0, 0, 20);  // ahead
  w.RunFrame(1.0f / 60);
  EXPECT_EQ(null.Stats().meshItems, 1);
}

// One mesh with a submesh ahead, one behind and one far to the left: only
// the submesh in view is drawn, with its own material; moving a vertex of a
// culled submesh into the view brings it back.
TEST(RenderSystem, SubmeshesOutsideTheViewAreCulled) {
  World w;
  NullRenderer null;
  RenderSystem& rs = w.System<RenderSystem>();
  rs.SetRenderer(&null);
  rs.SetScreenSize(540, 960);
  w.CreateObject("cam")->AddComponent<SceneCamera>();  // at the origin, looking along +z
  auto mesh = std::make_shared<Mesh>();
  const glm::vec3 corners[] = {{0, 0, 10}, {1, 0, 10}, {0, 1, 10},       // ahead
                               {0, 0, -10}, {1, 0, -10}, {0, 1, -10},    // behind
                               {-60, 0, 10}, {-59, 0, 10}, {-60, 1, 10}};  // far left
  const uint32_t idx[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  mesh->SetPositions(corners);
  mesh->SetIndices(idx);
  const Submesh runs[] = {{0, 3}, {3, 3}, {6, 3}};
  mesh->SetSubmeshes(runs);
  GameObject* o = w.CreateObject("parts");
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  for (const char* name : {"ahead", "behind", "left"}) r->materials.push_back(std::make_shared<Material>(name));
  w.RunFrame(1.0f / 60);
  const auto items = rs.LastDrawList().Meshes();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].submesh, 0);
  EXPECT_EQ(items[0].material->Name(), "ahead");
  mesh->EditPositions()[6] = {-1, 0, 10};  // the left triangle now reaches into the view
  w.RunFrame(1.0f / 60);
  ASSERT_EQ(rs.LastDrawList().Meshes().size(), 2u);
  EXPECT_EQ(rs.LastDrawList().Meshes()[1].submesh, 2);
}

TEST(RenderSystem, AddedParticleSystemDrawsItsOwnColoursThroughAnUntintedParticlesMaterial) {
  World w;
  NullRenderer null;
  RenderSystem& rs = w.System<RenderSystem>();
  rs.SetRenderer(&null);
  w.CreateObject("cam")->AddComponent<SceneCamera>();
  // With no steady rate, the burst alone gives exactly 5 particles. Start and end colours are
  // equal and the lifetime is far longer than one frame, so ageing cannot shift the colour that is
  // compared below.
  const ParticleSettings s{.rate = 0, .burst = 5, .lifetime = 10, .color = {0.2f, 0.4f, 0.6f, 0.8f},
                           .endColor = {0.2f, 0.4f, 0.6f, 0.8f}};
  ParticleSystem* ps = AddParticleSystem(*w.CreateObject("fx"), s, "Puffs");
  ASSERT_NE(ps, nullptr);
  ASSERT_NE(ps->material, nullptr);
  EXPECT_EQ(ps->material->Name(), "Puffs");
  EXPECT_EQ(ps->material->Kind(), ShaderKind::particles);
  // White leaves the particles' own colours unchanged when the two are multiplied.
  EXPECT_EQ(ps->material->Color(), glm::vec4(1.0f));
  EXPECT_EQ(ps->emitter.Settings().burst, 5);

  std::vector<ParticleBatch> batches;
  std::vector<ParticleItem> items;
  rs.AddOverlay([&](DrawList& list, const Camera&) {
    // Copied out, so that the checks can run after the frame instead of inside the callback.
    batches.assign(list.ParticleBatches().begin(), list.ParticleBatches().end());
    items.assign(list.Particles().begin(), list.Particles().end());
  });
  w.RunFrame(1.0f / 60);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].material, ps->material.get());
  EXPECT_EQ(batches[0].count, 5u);
  ASSERT_EQ(items.size(), 5u);
  // The settings' colour must arrive in all four channels, alpha included.
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(items[0].color[c], s.color[c], 1e-6f) << c;
}

}  // namespace
}  // namespace ri
