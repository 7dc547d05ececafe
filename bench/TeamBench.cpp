// The rescue team's navigation: a forward path refresh over the level's
// goals, and one frame of the team walking (leader, follower, stretcher,
// contacts) on the ground colliders of the road blocks.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchGround.h"
#include "navigation/PathRecorder.h"
#include "navigation/TeamTestScene.h"
#include "platform/core/Log.h"

namespace {

using namespace ri;
using test::TeamTestScene;
using navfixture::CellCenter;

// Eight goals on the 16 x 28.8 benchmark island: the sufferer's at the top
// right (reached the long way round), six picture goals along the roads and
// the helicopter's at the team.
void BM_RefreshPath(benchmark::State& state) {
  log::SetStderr(false);
  TeamTestScene s(navfixture::Island());
  const std::vector<Vec3> picture = {CellCenter(14, 160), CellCenter(60, 150), CellCenter(30, 108),
                                     CellCenter(62, 108), CellCenter(14, 60),  CellCenter(96, 100)};
  s.Start(CellCenter(96, 16), CellCenter(96, 4), CellCenter(100, 202), picture);
  s.Frames(1);
  s.nav->RefreshPath();
  if (s.nav->findGoalIdx != 0 || s.goals->Length() != 8) {
    state.SkipWithError("the island does not lead the team to the sufferer");
    return;
  }
  for (auto _ : state) {
    s.nav->RefreshPath();
    benchmark::DoNotOptimize(s.nav->moveDis);
  }
  state.counters["goals"] = double(s.goals->Length());
  state.counters["corners"] = double(s.nav->CornerCount());
  log::SetStderr(true);
}
BENCHMARK(BM_RefreshPath)->Unit(benchmark::kMicrosecond);

// The team walks a 40-unit road toward goal 1 at its end; the walk starts
// over before it arrives.
void BM_TeamFrame(benchmark::State& state) {
  log::SetStderr(false);
  TeamTestScene s(8, 320);
  s.Road(0, 0, 8, 320);
  const int groundBlocks = bench::AddGroundColliders(s.w, s.grid);
  const Vec3 far[] = {CellCenter(4, 310)};
  s.Start(CellCenter(4, 30), CellCenter(4, 6), {40, 0, 40}, far);
  s.nav->RefreshPath();
  if (s.nav->findGoalIdx != 1) {
    state.SkipWithError("the road does not lead to goal 1");
    return;
  }
  s.Frames(30);  // walking, the follower on the trail
  for (auto _ : state) {
    if (s.nav->moveDis > s.nav->TotalLen() - 1.0f) {
      s.nav->moveDis = 0;
      s.nav->ClearPathRecorder();
    }
    s.w.RunFrame(TeamTestScene::kDt);
  }
  state.counters["trail"] = double(s.nav->pathRecorder->posList.size());
  state.counters["groundBlocks"] = double(groundBlocks);
  log::SetStderr(true);
}
BENCHMARK(BM_TeamFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
