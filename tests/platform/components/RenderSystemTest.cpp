#include <gtest/gtest.h>

#include "platform/components/MeshRenderer.h"
#include "platform/components/Primitive.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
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
  EXPECT_EQ(null.Stats().meshItems, 2);
  EXPECT_EQ(overlays, 1);
  EXPECT_EQ(meshesSeenByOverlay, 2u);
  a->SetActive(false);
  c->SetActive(true);
  w.RunFrame(1.0f / 60);
  EXPECT_EQ(null.Stats().meshItems, 1);
  // Without a camera only the overlays are drawn (start-up screens).
  cam->SetActive(false);
  const uint64_t frames = null.FrameCount();
  w.RunFrame(1.0f / 60);
  EXPECT_EQ(null.FrameCount(), frames + 1);
  EXPECT_EQ(null.Stats().meshItems, 0);
  EXPECT_EQ(overlays, 3);
}

}  // namespace
}  // namespace ri
