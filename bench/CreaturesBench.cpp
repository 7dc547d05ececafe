// The water and tree creatures in one frame: two octopuses striking again
// and again (a beast beside each, in their range test's list), two mermaids
// sending full volleys (24 hearts every 0.7 s, the built-in levels' largest,
// one volley always in flight and often two; HEARTS=<n> sets another count,
// up to 64) and two monkeys on their trunks whose heads follow the leader. The rescue team stands on the ground; the physics step
// reports the hearts' and arms' triggers. One frame of the world per
// iteration; the median frame is the figure.
#include <benchmark/benchmark.h>

#include "BenchTemplates.h"

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <string>
#include <vector>

#include "actors/ActorTemplates.h"
#include "actors/RescueTeam.h"
#include "app/LevelScene.h"
#include "core/G.h"
#include "core/Level.h"
#include "core/PrefabData.h"
#include "hazards/HazardFamilies.h"
#include "hazards/beast/Beast.h"
#include "hazards/mermaid/Mermaid.h"
#include "hazards/monkey/Monkey.h"
#include "hazards/tako/Tako.h"
#include "level/GimmickModule.h"
#include "level/LevelMaker.h"
#include "level/Prefabs.h"
#include "level/records/LevelLimits.h"
#include "navigation/PathFinderAgent.h"
#include "platform/components/Collider.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/JsonRead.h"
#include "platform/physics/PhysicsSettings.h"

namespace {

using namespace ri;

constexpr float kDt = 1.0f / 60.0f;

// Starts the next strike at `target` whenever its octopus is idle again.
struct StrikeAgain : Component {
  ObjRef target;
  void OnFrame() override {
    if (GameObject* g = target.Get())
      if (Tako* t = Object().GetComponent<Tako>()) t->StrikeAt(*g);
  }
};

void BM_CreaturesFrame(benchmark::State& state) {
  log::SetStderr(false);
  PrefabData prefab;
  if (!bench::LoadGameTemplates(state, prefab)) return;
  {
    World w;
    w.System<PhysicsSystem>().Configure(LoadPhysicsSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Physics.json"));
    Level* level = w.CreateObject("Level")->AddComponent<Level>();
    level->delayStart = false;
    level->state = LevelState::rescue;
    GimmickModule* gm = w.CreateObject("gimmick")->AddComponent<GimmickModule>();
    gm->minor = w.CreateObject("minor");
    LevelMaker* maker = w.CreateObject("maker")->AddComponent<LevelMaker>();
    RescueTeam* team = w.CreateObject("RescueTeam")->AddComponent<RescueTeam>();
    ComposeLevelScene({.levelMaker = maker, .gimmick = gm, .level = level, .team = team});
    team->Place({0, 0, -20}, 0, {0, 0, -21.5f});
    GameObject* ground = w.CreateObject("ground");
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    std::vector<Tako*> takos;
    for (const float x : {-12.0f, 12.0f}) {
      GameObject* o = CreateTemplateCopy(w, "tako", nullptr);
      o->SetPosition({x, 0, 10});
      auto* t = o->GetComponent<Tako>();
      t->areaRadius = 1.0f;
      t->AddArea({x, 0, 13}, 1.5f);
      takos.push_back(t);
      // Something to strike at that no arm kills (a beast would be thrown out of reach).
      GameObject* target = w.CreateObject("target");
      target->SetPosition({x, 0, 13});
      t->Object().AddComponent<StrikeAgain>()->target = target;
      GameObject* b = CreateTemplateCopy(w, "beast", nullptr);  // in the range test's list, out of reach
      b->SetPosition({x + 6, 0, 13});
      b->GetComponent<Beast>()->agent->SetWanderPos({x + 6, 0, 13}, {x + 6, 0, 13});
    }
    std::vector<Mermaid*> mermaids;
    for (const float x : {-12.0f, 12.0f}) {
      GameObject* o = CreateTemplateCopy(w, "mermaid", nullptr);
      o->SetPosition({x, 0, -6});
      auto* m = o->GetComponent<Mermaid>();
      const char* n = std::getenv("HEARTS");
      m->heartCount = std::clamp(n ? std::atoi(n) : 24, 0, kMaxHeartCount);
      m->heartShootTime = 0.7f;
      m->heartFlyDis = 5;
      m->heartFlySpeed = 0.15f;
      mermaids.push_back(m);
    }
    for (const float x : {-4.0f, 4.0f}) {
      GameObject* o = CreateTemplateCopy(w, "monkey", nullptr);
      o->SetPosition({x, 0, 0});
      o->GetComponent<Monkey>()->SetTargetPoint({x, 0, 4});
    }
    for (int f = 0; f < 180; ++f) w.RunFrame(kDt);  // the pools have grown to what flies at once
    std::vector<double> ms;
    ms.reserve(1 << 16);
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      w.RunFrame(kDt);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    int hearts = 0, striking = 0;
    for (const Mermaid* m : mermaids) hearts += m->HeartsInFlight();
    for (const Tako* t : takos) striking += t->state != Tako::State::idle;
    std::nth_element(ms.begin(), ms.begin() + std::ptrdiff_t(ms.size() / 2), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["hearts"] = double(hearts);
    state.counters["striking"] = double(striking);
  }
  G::Reset();
  log::SetStderr(true);
}
BENCHMARK(BM_CreaturesFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
