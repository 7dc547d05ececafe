// Building and tearing down a whole level as the game does on a retry: the
// built-in Level 5 picture, scaled up in code by the benchmark's argument on
// each side (1: as shipped, 4: sixteen times the blocks), with its own text
// record, in a world with the game's systems.
//
// BM_LevelBuild: the level scene built from the picture (terrain, blocks,
// colliders, actors, hazards, collectibles) and its first frame (the
// components' first frames, the first navigation-mesh bake), as a level
// start pays them.
// BM_LevelTeardown: the level scene unloaded (every object and component
// destroyed).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/ProcessState.h"
#include "core/G.h"
#include "actors/ActorTemplates.h"
#include "core/InGameData.h"
#include "hazards/HazardFamilies.h"
#include "app/LevelScene.h"
#include "level/LevelMaker.h"
#include "level/Theme.h"
#include "platform/components/InputSystem.h"
#include "platform/components/NavMeshSurface.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/components/RenderSystem.h"
#include "platform/core/Log.h"
#include "platform/data/Image.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

// Every pixel becomes a scale x scale square.
Image ScaledUp(const Image& src, int scale) {
  Image out(src.width * scale, src.height * scale);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.At(x, y) = src.At(x / scale, y / scale);
  return out;
}

class LevelSceneBench {
 public:
  explicit LevelSceneBench(int scale) {
    ResetProcessState();
    const std::string dataDir = RI_DEFAULT_DATA_DIR;
    bundle_ = InGameDataLoad::LoadNow(dataDir);
    if (!bundle_) return;
    bundle_->levelData.Refresh();
    theme_ = std::make_unique<Theme>(bundle_->themeData);
    G::prefab = &bundle_->prefabData;
    G::theme = theme_.get();
    Image picture;
    if (!LoadPng(dataDir + "/LevelData/Level5.png", picture)) return;
    picture_ = ScaledUp(picture, scale);
    for (const LevelDataItem& item : bundle_->levelData.datas)
      if (item.name == "Level5" && item.txt) txt_ = item.txt->text;
    w_.System<InputSystem>();
    w_.System<PhysicsSystem>().Configure(LoadPhysicsSettings(dataDir + "/Physics.json"));
    w_.System<NavigationSystem>();
    w_.System<RenderSystem>();
    w_.RegisterScene("Empty", 0, nullptr);
    w_.RegisterScene("Level", 1, [this](World& w) {
      // As the game's level scene, with Level 5 built into it.
      BuildLevelFromPicture(w, picture_, txt_, "Level5");
    });
    ready_ = true;
  }
  ~LevelSceneBench() { ResetProcessState(); }

  bool Ready() const { return ready_; }
  void Load(const char* scene) {
    w_.LoadScene(scene);
    w_.FlushSceneLoads();
  }
  void Frame() { w_.RunFrame(1.0f / 60.0f); }
  World& GetWorld() { return w_; }

 private:
  std::unique_ptr<InGameData> bundle_;
  std::unique_ptr<Theme> theme_;
  Image picture_;
  std::string txt_;
  World w_;
  bool ready_ = false;
};

// Loads the level and then the empty scene, again and again; only the load
// named by `timed` is measured.
void BuildAndTearDown(benchmark::State& state, const char* timed) {
  log::Capture quiet;
  LevelSceneBench scene(int(state.range(0)));
  if (!scene.Ready()) {
    state.SkipWithError("cannot read the built-in data");
    return;
  }
  size_t objects = 0;
  for (auto _ : state) {
    for (const char* load : {"Level", "Empty"}) {
      const bool measured = std::string_view(load) == timed;
      if (!measured) state.PauseTiming();
      scene.Load(load);
      if (load[0] == 'L') {
        scene.Frame();
        objects = scene.GetWorld().ObjectCount();
      }
      if (!measured) state.ResumeTiming();
    }
  }
  state.counters["objects"] = double(objects);
}

void BM_LevelBuild(benchmark::State& state) { BuildAndTearDown(state, "Level"); }
BENCHMARK(BM_LevelBuild)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_LevelTeardown(benchmark::State& state) { BuildAndTearDown(state, "Empty"); }
BENCHMARK(BM_LevelTeardown)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ri
