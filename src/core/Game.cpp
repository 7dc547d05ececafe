#include "core/Game.h"

#include <algorithm>

#include "core/Bootstrap.h"
#include "core/G.h"
#include "core/TestScene.h"
#include "core/LevelManager.h"
#include "level/LocalLevelLoader.h"
#include "level/Theme.h"
#include "meta/MyPrefs.h"
#include "meta/Record.h"
#include "platform/components/InputSystem.h"
#include "platform/components/NavMeshSurface.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/components/UISystem.h"
#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"

namespace ri {

Game::Game(const AppOptions& opts) : opts_(opts) {
  G::Reset();  // one game per registry
  // Systems in update order within each phase: input first, physics, the
  // navigation mesh, drawing last.
  world_.System<InputSystem>();
  // The physics settings are read here and not in Boot, so the data folder in the options must be
  // right when the Game is constructed.
  world_.System<PhysicsSystem>().Configure(LoadPhysicsSettings(opts_.dataDir + "/Physics.json"));
  world_.System<NavigationSystem>();
  world_.System<RenderSystem>();
  world_.System<UISystem>().Attach(world_);
  SetRenderer(std::make_unique<NullRenderer>());
  SetScreenSize(opts.windowWidth, opts.windowHeight);
}

Game::~Game() = default;

// The Game keeps ownership and the render system gets a raw pointer, so renderer_ must stay alive
// for as long as that system draws with it.
void Game::SetRenderer(std::unique_ptr<Renderer> r) {
  renderer_ = std::move(r);
  RenderSystem& rs = world_.System<RenderSystem>();
  rs.SetRenderer(renderer_.get());
  // The size has not changed; it is sent again because the earlier call was made while the former
  // renderer was in place.
  rs.SetScreenSize(rs.ScreenWidth(), rs.ScreenHeight());
}

// Drawing and input must agree on the size: PlayScript scales points by the render system's size
// and passes the result to the input state.
void Game::SetScreenSize(int width, int height) {
  world_.System<RenderSystem>().SetScreenSize(width, height);
  Input().SetScreenSize(width, height);
}

InputState& Game::Input() { return InputSystem::Of(world_); }

bool Game::Boot() {
  BootConfig cfg;
  cfg.dataDir = opts_.dataDir;
  // Headless runs read files to the end before the next frame, so frame
  // counts never depend on the disk.
  cfg.blockingReads = opts_.headless;
  // The player's stored values: the preferences file, or memory in a
  // headless run that names none (runs must not depend on a previous run).
  if (opts_.headless && !opts_.prefsGiven) prefs_.OpenInMemory();
  else prefs_.Open(opts_.prefsFile);
  // Set before the first scene is loaded, so start-up code finds the store in place. It is a
  // pointer to a member, so the Game must outlive its use.
  MyPrefs::SetStore(&prefs_);

  // The hooks run later, during start-up, and some capture this, so the Game has to stay alive and
  // at the same address until then.
  StartupHooks& h = cfg.hooks;
  h.createTheme = [](const ThemeData& d) { return std::make_shared<Theme>(d); };
  h.createRecord = [] { return std::make_shared<Record>(); };
  h.startRecord = [](Record& r) { r.Start(); };
  h.createLevelManager = [this] {
    LevelManager::Config lc;
    lc.world = &world_;
    lc.dataDir = opts_.dataDir;
    lc.diskPaths = LocalLevelPaths::InOneFolder(opts_.levelsDir);
    lc.onPhone = false;  // the desktop build
    auto lm = std::make_shared<LevelManager>(lc);
    // Read when the hook runs, not when Boot registers it, so a builder set in between still
    // reaches the manager.
    lm->buildLevel = buildLevel_;
    return lm;
  };
  h.scanLevels = [](LevelManager& m) { m.Scan(); };
  h.gotoSavedLevel = [this](LevelManager& m) {
    // A positive level from the options wins over the saved one: 7 goes to level 7, while 0 goes
    // to the saved level.
    if (opts_.level > 0) m.GotoLevelIdx(opts_.level, true);
    else m.GotoSavedLevel();
  };
  RegisterStartupScenes(world_, cfg);
  if (!opts_.levelsDir.empty()) {
    // Desktop level folder: levels come from there instead of the bundle.
    G::useDiskLevelData = true;
    LocalLevelLoader::Create(world_, LocalLevelPaths::InOneFolder(opts_.levelsDir));
  }
  // Until levels are built, the game scene is the engine test scene.
  world_.RegisterScene(G::GameScene, 3, &BuildTestScene);
  world_.LoadScene(G::MainScene);
  // Carries out the load requested above, so the main scene is there before the first Frame.
  world_.FlushSceneLoads();
  return true;
}

// Turns the script events that are due into pointer input. Frame must have stored pendingDt_
// first, and the UI is fed afterwards so that it sees these events in the same frame.
void Game::PlayScript() {
  size_t first = 0;
  // The game time of the frame about to run.
  const Clock& c = world_.GetClock();
  // Before the first frame the time is 0. Later it is the clock plus the scaled step: time 2.0,
  // step 0.02 and scale 0.5 give 2.01. A negative scale counts as 0, so the script never runs
  // backwards.
  const double upcoming = c.frame < 0 ? 0.0 : c.time + double(pendingDt_) * double(std::max(0.0f, c.timeScale));
  const size_t n = script_.Take(upcoming, &first);
  if (n == 0) return;
  InputState& in = Input();
  RenderSystem& rs = world_.System<RenderSystem>();
  SceneCamera* cam = rs.MainCamera();
  for (size_t i = first; i < first + n; ++i) {
    const ScriptEvent& e = script_.Events()[i];
    // Starting from the last position lets an event in neither screen nor world space happen where
    // the pointer already is.
    glm::vec2 p = lastPointer_;
    if (e.space == ScriptEvent::Space::screen) {
      // Screen points are fractions of the size: (0.5, 0.25) on 800 by 600 becomes pixel (400,
      // 150).
      p = {e.point.x * float(rs.ScreenWidth()), e.point.y * float(rs.ScreenHeight())};
    } else if (e.space == ScriptEvent::Space::world) {
      if (!cam) {
        // Each skipped event is counted but the log gets one line, and lastPointer_ keeps its
        // former value.
        if (scriptEventsSkipped_++ == 0) log::Error("Input script: no game camera to place world points; skipped");
        continue;
      }
      // World points lie on the ground plane: the script's second coordinate is used as z, with
      // height 0.
      const glm::vec3 s = cam->camera.WorldToScreen({e.point.x, 0.0f, e.point.y});
      p = {s.x, s.y};
    }
    lastPointer_ = p;
    switch (e.type) {
      case ScriptEvent::Type::down:
        // The pointer is moved to the point before the press, so the press does not begin at the
        // old position.
        in.MouseMove(p);
        in.MouseButton(true, p);
        break;
      case ScriptEvent::Type::move: in.MouseMove(p); break;
      case ScriptEvent::Type::up: in.MouseButton(false, p); break;
    }
    ++scriptEventsPlayed_;
  }
}

void Game::DeveloperKeys() {
  InputState& in = Input();
  Clock& c = world_.GetClock();
  if (in.KeyPressed(Key::f1)) {
    NavigationSystem& ns = world_.System<NavigationSystem>();
    ns.SetShowMesh(world_, !ns.ShowMesh());
  }
  if (in.KeyPressed(Key::f2)) world_.System<RenderSystem>().showDebug ^= true;
  // Scaling moves by factors of two between 0.125 and 8, so three presses of F5 take 1 down to
  // 0.125 and a fourth changes nothing.
  if (in.KeyPressed(Key::f5)) c.timeScale = std::max(0.125f, c.timeScale * 0.5f);
  if (in.KeyPressed(Key::f6)) c.timeScale = std::min(8.0f, c.timeScale * 2.0f);
  if (in.KeyPressed(Key::f7)) c.timeScale = 1.0f;
}

// The pump supplies live input and may be empty; the developer keys are then not looked at, so a
// run without a pump cannot change the time scale through them.
void Game::Frame(float dt, const std::function<void(InputState&)>& pump) {
  InputState& in = Input();
  in.BeginFrame();
  if (pump) {
    pump(in);
    DeveloperKeys();
  }
  // PlayScript needs this step to work out the coming frame's time. It runs after the developer
  // keys, so a time scale changed just now already counts.
  pendingDt_ = dt;
  PlayScript();
  RenderSystem& rs = world_.System<RenderSystem>();
  world_.System<UISystem>().Feed(world_, in, rs.ScreenWidth(), rs.ScreenHeight());
  world_.RunFrame(dt);
}

Json Game::Report() const {
  Json r = Json::object();
  const Clock& c = world_.GetClock();
  // The clock holds the index of the last frame, counted from 0, so index 4 means five frames.
  r["frames"] = c.frame + 1;
  r["gameTime"] = JsonFloat(float(c.time));
  r["physicsSteps"] = c.physicsSteps;
  r["scene"] = world_.ActiveSceneName();
  r["objects"] = world_.ObjectCount();
  r["inputEvents"] = scriptEventsPlayed_;
  r["inputEventsSkipped"] = scriptEventsSkipped_;
  Json startup = Json::object();
  // There may be no Bootstrap to find; both flags are then false, and a reason is written only
  // after a failure.
  const Bootstrap* boot = world_.FindComponent<Bootstrap>(true);
  startup["finished"] = boot && boot->Finished();
  startup["failed"] = boot && boot->Failed();
  if (boot && boot->Failed()) startup["reason"] = boot->FailureReason();
  r["startup"] = startup;
  return r;
}

}  // namespace ri
