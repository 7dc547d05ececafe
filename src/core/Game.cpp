#include "core/Game.h"

#include "core/TestScene.h"
#include "platform/core/Log.h"

namespace ri {

Game::Game(const AppOptions& opts) : opts_(opts) {}

Game::~Game() = default;

bool Game::Boot() {
  RegisterTestScene(world_);
  world_.LoadScene(kTestSceneName);
  world_.FlushSceneLoads();
  return true;
}

void Game::Frame(float dt) {
  size_t first = 0;
  const size_t n = script_.Take(world_.GetClock().time, &first);
  scriptEventsPlayed_ += int64_t(n);
  world_.RunFrame(dt);
}

Json Game::Report() const {
  Json r = Json::object();
  const Clock& c = world_.GetClock();
  r["frames"] = c.frame + 1;
  r["gameTime"] = JsonFloat(float(c.time));
  r["physicsSteps"] = c.physicsSteps;
  r["scene"] = world_.ActiveSceneName();
  r["objects"] = world_.ObjectCount();
  r["inputEvents"] = scriptEventsPlayed_;
  return r;
}

}  // namespace ri
