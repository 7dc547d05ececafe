// The hazards of one island acting together: 4 hunters turning and
// watching their sectors (24 rays a frame each while nobody is in sight),
// 4 sharks swimming with their sight rays, 10 props (fires, fogs, smokes,
// bombs, a boiling pool, a skull) and 4 beasts hunting on the road, over
// ground blocks with real colliders. One frame of the world per iteration.
#include <benchmark/benchmark.h>

#include "BenchTemplates.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "../tests/platform/nav/NavFixture.h"
#include "actors/ActorTemplates.h"
#include "app/LevelScene.h"
#include "core/G.h"
#include "core/Level.h"
#include "core/PrefabData.h"
#include "hazards/HazardFamilies.h"
#include "hazards/beast/Beast.h"
#include "hazards/hunter/Hunter.h"
#include "hazards/shark/Shark.h"
#include "hazards/swirl/Swirl.h"
#include "hazards/tornado/Tornado.h"
#include "level/GimmickModule.h"
#include "level/LevelMaker.h"
#include "level/Prefabs.h"
#include "navigation/PathFinderAgent.h"
#include "platform/components/Collider.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/components/Rigidbody.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/JsonRead.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsSettings.h"

namespace {

using namespace ri;
using namespace ri::navfixture;

constexpr float kDt = 1.0f / 60.0f;

// Copies the named template under the module's parent and hands its Gimic the record, so each
// hazard is configured through the same call. Returns null when no copy is made or the copy
// carries no Gimic; callers that need the result test it, the others let the hazard be absent.
Gimic* Place(World& w, GimmickModule& gm, std::string_view name, const TrapJata& j) {
  GameObject* o = CreateTemplateCopy(w, name, gm.parent.Get());
  Gimic* g = o ? o->GetComponent<Gimic>() : nullptr;
  if (g) g->SetJata(j);
  return g;
}

// A record holding just a position; each caller then sets the fields its hazard needs and the rest
// keep their defaults.
TrapJata At(const Vec3& p) {
  TrapJata j;
  j.pos = Vector3Ser(p);
  return j;
}

// Builds the whole scene untimed, warms it up, then times one world frame per iteration. The
// benchmark library may call this several times while it settles on an iteration count, and each
// call starts from a fresh scene.
void BM_HazardsFrame(benchmark::State& state) {
  log::SetStderr(false);
  PrefabData prefab;
  if (!bench::LoadGameTemplates(state, prefab)) return;
  RoadGrid grid(120, 120);
  // Four parallel roads from cell 8 to 112 in x, at z = 12, 37, 62 and 87. The beasts, their prey
  // and the steam fields below use the same 12 + 25 * i rows, so change them together.
  for (int i = 0; i < 4; ++i) PaintSegment(grid, 8, 12 + 25 * float(i), 112, 12 + 25 * float(i));
  NavMeshBuilder nav(NavSettings{}, BoundsMin(), BoundsMax(grid));
  ApplyAllBlocks(nav, grid);
  nav.FullBake();
  {
    // The world lives in an inner block so that it is destroyed before the mesh and the templates,
    // which its objects point into.
    World w;
    w.System<PhysicsSystem>().Configure(LoadPhysicsSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Physics.json"));
    Level* level = w.CreateObject("Level")->AddComponent<Level>();
    level->delayStart = false;
    level->state = LevelState::rescue;
    GimmickModule* gm = w.CreateObject("gimmick")->AddComponent<GimmickModule>();
    gm->minor = w.CreateObject("minor");
    LevelMaker* maker = w.CreateObject("maker")->AddComponent<LevelMaker>();
    ComposeLevelScene({.levelMaker = maker, .gimmick = gm, .level = level});
    // The ground: the top layer's blocks, one box each, as the terrain lays them.
    const Vec3 far = CellCenter(120, 120);
    const int nx = 30, nz = 30;
    for (int x = 0; x < nx; ++x)
      for (int z = 0; z < nz; ++z) {
        GameObject* b = w.CreateObject("block");
        b->SetLayer("Floor");
        // The half-cell offset centres each box in its share of the island: with nx = 30 the first
        // is centred at far.x / 60 and spans 0 to far.x / 30. A height of 1 centred at -0.5 puts
        // the walking surface at y = 0.
        b->SetPosition({far.x * (float(x) + 0.5f) / nx, -0.5f, far.z * (float(z) + 0.5f) / nz});
        b->AddComponent<BoxCollider>()->SetSize({far.x / nx, 1, far.z / nz});
      }
    // Row 87 is the fourth road, the one the last beast walks; it starts at cell 38, between the
    // rescuer at 20 and the sufferer at 100.
    const float preyZ = 12 + 25 * 3;
    maker->rescuer0 = CreateTemplateCopy(w, "rescuer", nullptr);
    maker->rescuer0->SetPosition(CellCenter(20, preyZ));
    maker->sufferer = CreateTemplateCopy(w, "suffer", nullptr);
    maker->sufferer->SetPosition(CellCenter(100, preyZ));
    std::vector<Beast*> beasts;
    for (int i = 0; i < 4; ++i) {
      const float z = 12 + 25 * float(i);
      GameObject* o = CreateTemplateCopy(w, "beast", gm->parent.Get());
      o->SetPosition(CellCenter(14 + 8 * float(i), z));
      auto* b = o->GetComponent<Beast>();
      // The path finder gets a bare pointer to the mesh's query, so `nav` has to outlive every
      // beast.
      b->agent->pathFinder->query = &nav.Query();
      b->agent->SetWanderPos(CellCenter(14, z), CellCenter(50, z));
      beasts.push_back(b);
    }
    // Hunters at the island's edge, turning, their sectors sweeping the empty
    // ground beyond it. With prey behind them (range 1) every frame casts all
    // 24 rays; without (range 0) the empty reach is told at once.
    for (int i = 0; i < 4; ++i) {
      const Vec3 at = CellCenter(118, 24 + 25 * float(i));
      TrapJata j = At(at);
      j.angle = 60;
      j.radius = 4;
      j.rotation = 60;
      j.rotation1 = 120;
      j.rotateInterval0 = j.rotateInterval1 = 1.5f;
      j.weapon = i % 2 ? "boomerang" : "spear";
      Place(w, *gm, "hunter", j);
      if (state.range(0) == 1) {
        GameObject* prey = w.CreateObject("watcher");
        prey->SetTag("Rescuer");
        // Two units inland of the hunter, within its radius of 4 but on the side away from the
        // sweep. The frozen body keeps it there for the whole run.
        prey->SetPosition(at + Vec3(-2, 0.5f, 0));
        prey->AddComponent<Rigidbody>()->SetFrozen(true);
        prey->AddComponent<BoxCollider>()->SetSize({0.3f, 1.5f, 0.3f});
      }
    }
    // Sharks circling and patrolling off the roads.
    for (int i = 0; i < 4; ++i) {
      TrapJata j = At(CellCenter(60 + 14 * float(i), 118));
      j.pattern = i % 2;
      j.speed = 2;
      j.swimRadius = 2;
      j.radius = 3;
      j.pos1 = Vector3Ser(CellCenter(66 + 14 * float(i), 110));
      Place(w, *gm, "shark", j);
    }
    // The order matters: the loop below picks skins by index, giving the second fire "fieldFire"
    // and the second smoke "brust".
    const char* kProps[] = {"fire", "fire", "fog", "fog", "smoke", "smoke", "bomb", "bomb", "boiling", "skull"};
    for (int i = 0; i < 10; ++i) {
      TrapJata j = At(CellCenter(10 + 10 * float(i), 100));  // between the roads
      if (i == 1) j.skinName = "fieldFire";
      if (i == 5) j.skinName = "brust";
      Place(w, *gm, kProps[i], j);
    }
    // Forces of nature: tornadoes each carrying three crates, whirlpools that
    // have swallowed one, volcanoes erupting (a burst, a stream) and steam
    // fields across the roads watching the beasts' paths.
    auto crate = [&](const Vec3& at) {
      GameObject* o = w.CreateObject("crate");
      o->SetPosition(at);
      o->AddComponent<BoxCollider>()->SetSize(Vec3(0.3f));
      return o->AddComponent<Rigidbody>();
    };
    for (int i = 0; i < 2; ++i) {
      TrapJata j = At(CellCenter(20 + 30 * float(i), 108));
      j.pos0 = Vector3Ser(CellCenter(36 + 30 * float(i), 108));
      // The cast yields null both for a failed placement and for another type, so one test before
      // Active covers both.
      auto* t = dynamic_cast<Tornado*>(Place(w, *gm, "tornado", j));
      const Vec3 c = j.pos.ToVec3();
      std::vector<Rigidbody*> bodies = {crate(c + Vec3(0.5f, 0.3f, 0)), crate(c + Vec3(-0.5f, 0.3f, 0)),
                                        crate(c + Vec3(0, 0.3f, 0.5f))};
      // The crates are handed over directly, so the load is the same in each run instead of
      // depending on what the tornado happens to touch.
      if (t) t->Active(bodies);
    }
    for (int i = 0; i < 2; ++i) {
      TrapJata j = At(CellCenter(90 + 14 * float(i), 106));
      j.scale = 2;
      auto* s = dynamic_cast<Swirl*>(Place(w, *gm, "swirl", j));
      std::vector<Rigidbody*> bodies = {crate(j.pos.ToVec3() + Vec3(0.5f, 0.2f, 0))};
      if (s) s->Active(bodies);
    }
    for (int i = 0; i < 2; ++i) {
      TrapJata j = At(CellCenter(30 + 40 * float(i), 92));
      j.pattern = i;
      j.rockAmount = i ? 6 : 8;
      j.interval0 = 1;
      j.interval1 = 0.5f;
      j.radiusMin = 1;
      j.radiusMax = 4;
      j.angleMax = 360;
      Place(w, *gm, "vulcano", j);
    }
    for (int i = 0; i < 4; ++i) {
      // Cell 30 lies inside every beast's wander range of 14 to 50, so each beast has a steam
      // field on its own road.
      TrapJata j = At(CellCenter(30, 12 + 25 * float(i)));
      j.scale = 1.5f;
      j.flip = i % 2 ? -1 : 0;
      Place(w, *gm, "steam", j);
    }
    for (int f = 0; f < 40; ++f) w.RunFrame(kDt);
    // Spreads the path searches over the half second: the ticks become 0, 0.125, 0.25 and 0.375,
    // so the beasts do not all search in the same frame. It follows the warm-up because those
    // frames run the agents too.
    for (int i = 0; i < 4; ++i) beasts[size_t(i)]->agent->findPathTick = 0.5f * float(i) / 4;
    std::vector<double> ms;
    // Room for 65,536 samples, so the vector does not regrow inside the measured loop before then.
    ms.reserve(1 << 16);
    for (auto _ : state) {
      // Each frame is timed separately because the library reports a mean, which a few slow frames
      // can pull up; the median below resists them.
      const auto t0 = std::chrono::steady_clock::now();
      w.RunFrame(kDt);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    int watching = 0, swimming = 0;
    // A snapshot after the last frame, showing whether the hunters were still idle and the sharks
    // still swimming, and so whether the intended load was really running.
    for (const Ref<Gimic>& r : gm->list) {
      if (const auto* h = dynamic_cast<const Hunter*>(r.Get())) watching += h->state == Hunter::State::idle;
      if (const auto* s = dynamic_cast<const Shark*>(r.Get())) swimming += s->phase == Shark::Phase::swimming;
    }
    // Partial ordering is enough to find the median; for an even count it is the upper of the
    // middle two, such as the third smallest of four. With no samples the call does nothing and
    // the counter reports 0.
    std::nth_element(ms.begin(), ms.begin() + std::ptrdiff_t(ms.size() / 2), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["hazards"] = double(gm->list.size());
    state.counters["hunters_watching"] = double(watching);
    state.counters["sharks_swimming"] = double(swimming);
  }
  // G::prefab was pointed at this function's local `prefab`, so the globals are reset before that
  // goes out of scope, and after the world that used them is gone.
  G::Reset();
  log::SetStderr(true);
}
// Runs twice: argument 0 leaves the hunters without prey, argument 1 adds a watcher behind each.
BENCHMARK(BM_HazardsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
