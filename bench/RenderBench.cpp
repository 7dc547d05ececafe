// Frame costs of the render layer, with heap allocations per frame counted
// (a steady frame should make none). The GL benchmark runs only with a
// display (e.g. DISPLAY=:77 under Xvfb).
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/app/Window.h"
#include "platform/core/MathUtil.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Primitives.h"
#include "platform/render/Text.h"

namespace {
// Constant-initialized, so allocations made by other static constructors before main are counted
// correctly too.
std::atomic<long> gAllocs{0};
}

// The counting operator new below pairs malloc with free; GCC cannot see
// that through inlining and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t n) {
  // Array new ends up here as well, since the default operator new[] calls this one; direct malloc
  // calls are not counted. Relaxed order is enough for a plain tally.
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, but operator new must not, so an empty request takes one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace ri {
namespace {

// A scene shaped like a level: many small props, particles, a HUD.
struct Scene {
  std::vector<Mesh> meshes;
  std::vector<Material> mats;
  std::vector<glm::mat4> worlds;
  std::vector<ParticleEmitter> emitters;
  Material fx{"fx", ShaderKind::particles};
  Material glass{"glass", ShaderKind::transparent, glm::vec4(1, 1, 1, 0.5f)};
  DrawList list;
  Camera cam;
  Lighting light;
  InputState input;

  Scene() {
    meshes.push_back(MakeBox());
    meshes.push_back(MakeSphere(0.5f, 10, 7));
    meshes.push_back(MakeCylinder(0.4f, 1.5f, 8));
    // Must stay fourth: Frame() draws index 3 as the ground and picks props from indices 0 to 2.
    meshes.push_back(MakePlane({40, 40}, 16));
    for (int i = 0; i < 6; ++i) mats.emplace_back("m", ShaderKind::lit, glm::vec4(0.3f + 0.1f * i, 0.7f, 0.5f, 1));
    for (int i = 0; i < 300; ++i) {
      // Rows of 20 along x, 15 rows along z: prop 45 stands at x = -5, z = 2.
      worlds.push_back(glm::translate(glm::mat4(1.0f), glm::vec3(float(i % 20) - 10, 0.5f, float(i / 20))));
    }
    for (int i = 0; i < 8; ++i) {
      ParticleSettings s;
      s.rate = 30;
      s.maxParticles = 80;
      // Fixed but different seeds, so the emitters differ from each other while each run starts
      // from the same values.
      s.seed = uint32_t(i + 1);
      emitters.emplace_back(s);
      emitters.back().SetPose({float(i) - 4, 1, 5});
      emitters.back().Play();
    }
    cam.position = {0, 12, -10};
    cam.rotation = EulerToQuat({45, 0, 0});
  }

  // Does one frame's work on the caller's side: feeds a touch, advances the particles by a fixed
  // 1/60 s and refills the draw list with 321 meshes, the particles, 30 quads and two texts.
  // Rendering is left to Measure().
  void Frame() {
    input.BeginFrame();
    input.TouchMove(0, {100, 100});
    for (ParticleEmitter& e : emitters) e.Update(1.0f / 60.0f);
    // Without this the list would grow by a whole scene every frame.
    list.Clear();
    list.AddMesh(meshes[3], mats[0], glm::mat4(1.0f));
    // As 6 is a multiple of 3, a material always meets the same mesh: props 4 and 10 both use mesh
    // 1 with material 4. That makes six combinations in all.
    for (size_t i = 0; i < worlds.size(); ++i) list.AddMesh(meshes[i % 3], mats[i % mats.size()], worlds[i]);
    for (ParticleEmitter& e : emitters) e.AddToDrawList(list, fx);
    for (int i = 0; i < 20; ++i) list.AddMesh(meshes[1], glass, worlds[i]);
    for (int i = 0; i < 30; ++i) list.AddQuad({float(i * 10), 900, 40, 40}, {1, 1, 1, 0.8f});
    const Font& f = Font::Default(40);
    list.AddText(f, "Level 12", {0, 850, 540, 50}, {1, 1, 1, 1});
    list.AddText(f, "Coins 340", {0, 800, 540, 50}, {1, 1, 1, 1});
  }
};

void Measure(benchmark::State& state, Renderer& r, Scene& scene, Window* window) {
  for (int i = 0; i < 120; ++i) {  // reach steady state (pools, caches, buffers)
    scene.Frame();
    r.Render(scene.list, scene.cam, scene.light);
  }
  // Read only after the warm-up, so the allocations that fill pools and buffers stay out of the
  // result.
  const long before = gAllocs.load();
  for (auto _ : state) {
    scene.Frame();
    r.Render(scene.list, scene.cam, scene.light);
    // The swap is part of the timed frame; the null renderer has no window and skips it.
    if (window) window->Swap();
  }
  // An average, so a rare allocation shows as a fraction: 5 over 1,000 frames gives 0.005.
  state.counters["allocs/frame"] = double(gAllocs.load() - before) / double(state.iterations());
  state.counters["meshItems"] = r.Stats().meshItems;
  state.counters["particles"] = r.Stats().particles;
}

void BM_NullRendererFrame(benchmark::State& state) {
  Scene scene;
  NullRenderer r;
  Measure(state, r, scene, nullptr);
}
BENCHMARK(BM_NullRendererFrame);

void BM_GlRendererFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY");
    return;
  }
  Window window;
  WindowOptions o;
  // With vsync on, Swap() would wait for the display and the benchmark would measure its refresh
  // rate.
  o.vsync = false;
  if (!window.Open(o)) {
    state.SkipWithError("no GL window");
    return;
  }
  {
    // The inner scope destroys the renderer before the window, while the GL context its resources
    // belong to still exists.
    auto r = GlRenderer::Create(window.PixelWidth(), window.PixelHeight(), int(state.range(0)));
    if (!r) {
      state.SkipWithError("no GL renderer");
      return;
    }
    Scene scene;
    scene.cam.SetScreenSize(window.PixelWidth(), window.PixelHeight());
    Measure(state, *r, scene, &window);
    state.counters["drawCalls"] = r->Stats().drawCalls;
  }
}
// Each argument is passed on as the last parameter of GlRenderer::Create, giving two separate
// results.
BENCHMARK(BM_GlRendererFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ri
