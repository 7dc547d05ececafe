#include <benchmark/benchmark.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

struct Spinner : Component {
  float angle = 0;
  void OnFrame() override {
    angle += 90.0f * GetWorld().GetClock().dt;
    Object().SetLocalEuler({0, angle, 0});
  }
};

struct Waiter : Component {
  void OnCreate() override { StartSequence(Loop()); }
  Task Loop() {
    for (;;) {
      co_await WaitSeconds{0.05};
      co_await WaitFrame{};
    }
  }
};

// One frame of the loop with 1,000 components and 200 running sequences.
void BM_FrameLoop(benchmark::State& state) {
  World w;
  for (int i = 0; i < 800; ++i) w.CreateObject("s" + std::to_string(i))->AddComponent<Spinner>();
  for (int i = 0; i < 200; ++i) w.CreateObject("w" + std::to_string(i))->AddComponent<Waiter>();
  for (int i = 0; i < 10; ++i) w.RunFrame(1.0f / 60.0f);
  for (auto _ : state) w.RunFrame(1.0f / 60.0f);
  state.counters["components"] = double(w.ComponentCount());
  state.counters["sequences"] = double(w.Sequences().RunningCount());
}
BENCHMARK(BM_FrameLoop);

// Marks a scene object the way terrain blocks and labels do: state, no
// per-frame work.
struct Marker : Component {
  int value = 0;
  void OnCreate() override { value = 1; }
};

// A level-sized scene: 2,200 objects whose components mostly have nothing to
// do each frame, and 100 that update.
void BM_FrameLoopIdleScene(benchmark::State& state) {
  World w;
  for (int i = 0; i < 2200; ++i) {
    GameObject* o = w.CreateObject("b" + std::to_string(i));
    o->AddComponent<Marker>();
    if (i % 22 == 0) o->AddComponent<Spinner>();
  }
  for (int i = 0; i < 10; ++i) w.RunFrame(1.0f / 60.0f);
  for (auto _ : state) w.RunFrame(1.0f / 60.0f);
  state.counters["components"] = double(w.ComponentCount());
}
BENCHMARK(BM_FrameLoopIdleScene);

}  // namespace
}  // namespace ri
