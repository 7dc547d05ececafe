#include "app/Game.h"

#include "actors/ActorTemplates.h"
#include "app/DevGizmos.h"
#include "app/DeveloperKeys.h"
#include "meta/UIManager.h"
#include "app/GameStartup.h"
#include "hazards/HazardFamilies.h"
#include "app/LevelScene.h"
#include "app/TestScene.h"
#include "core/G.h"
#include "core/HideLoadingScreen.h"
#include "meta/record/MyPrefs.h"
#include "platform/components/InputSystem.h"
#include "platform/components/NavMeshSurface.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/UISystem.h"
#include "platform/core/Device.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/GameObject.h"
#include "services/AdManager.h"

namespace ri {

Game::ProcessScope::~ProcessScope() {
  if (prefs && &MyPrefs::Store() == prefs) MyPrefs::SetStore(nullptr);
}

Game::Game(const AppOptions& opts) : opts_(opts), cover_(opts.headless && !opts.keepCover) {
  process_.prefs = &prefs_;
  Device::SetKind(opts_.phone ? PlatformKind::android : PlatformKind::other);
  // Systems in update order within each phase: input first, physics, the
  // navigation mesh, drawing last.
  world_.System<InputSystem>();
  world_.System<PhysicsSystem>().Configure(LoadPhysicsSettings(opts_.dataDir + "/Physics.json"));
  world_.System<NavigationSystem>();
  world_.System<RenderSystem>();
  world_.System<UISystem>().Attach(world_);
  SetRenderer(std::make_unique<NullRenderer>(opts.windowWidth, opts.windowHeight, NullRenderer::Counting::off));
  SetScreenSize(opts.windowWidth, opts.windowHeight);
  // A phone played with the mouse: the button is the finger.
  Input().SetMouseAsTouch(Device::OnPhone());
}

Game::~Game() {
  // The wrappers' services go with this game.
  services_.Detach();
  // The registry points into this game (its start-up component owns the
  // theme, the record and the catalogue; the services are a member): clear
  // it before the world goes, so nothing outlives the game pointing here.
  G::Reset();
}

void Game::SetRenderer(std::unique_ptr<Renderer> r) {
  renderer_ = std::move(r);
  RenderSystem& rs = world_.System<RenderSystem>();
  rs.SetRenderer(renderer_.get());
  rs.SetScreenSize(rs.ScreenWidth(), rs.ScreenHeight());
}

void Game::SetScreenSize(int width, int height) {
  world_.System<RenderSystem>().SetScreenSize(width, height);
  Input().SetScreenSize(width, height);
}

InputState& Game::Input() { return InputSystem::Of(world_); }

bool Game::Boot() {
  if (!opts_.traceFile.empty() && !report_.OpenTrace(opts_.traceFile)) return false;
  // The player's stored values: the preferences file, or memory in a
  // headless run that names none (runs must not depend on a previous run).
  // A path that is no preferences file (a folder, a device) stops the run.
  if (opts_.headless && !opts_.prefsGiven) prefs_.OpenInMemory();
  else if (!prefs_.Open(opts_.prefsFile) && prefs_.Refused()) return false;
  MyPrefs::SetStore(&prefs_);
  G::services = &services_.Game();
  RegisterActorPlacers();
  RegisterHazardFamilies();
  ApplyStoredGizmos(world_.System<RenderSystem>(), opts_.devOverlay);
  if (!level_.Read(opts_)) return false;
  hotReload_ = MakeLevelHotReload(opts_);
  StartupLinks links;
  links.buildLevel = [this](const std::shared_ptr<const LevelSource>& source, bool startAsNew) {
    level_.Build(source, startAsNew);
  };
  links.buildLevelScene = [this](World& w) { BuildGameScene(w); };
  links.startSavedLevel = !opts_.testScene && !level_.Given();
  // The level button toggles the level select (the registry was reset).
  G::canShowUISelect = opts_.levelSelect;
  StartGameScenes(world_, opts_, links);
  services_.Start(world_, opts_);
  return true;
}

void Game::OnApplicationPause(bool paused) { AdManager::OnApplicationPause(paused); }

void Game::BuildGameScene(World& w) {
  if (opts_.testScene) {
    // The test scene reports "Final" itself: no level follows.
    w.CreateObject("SceneShown")->AddComponent<HideLoadingScreen>()->reportsFinal = true;
    BuildTestScene(w, opts_.actorScene ? TestSceneKind::actors : TestSceneKind::engine);
    return;
  }
  LevelSceneOptions lo;
  lo.dataDir = opts_.dataDir;
  lo.touchInput = Device::OnPhone();
  lo.haptics = services_.Haptics();
  BuildLevelScene(w, lo);
  level_.LevelSceneBuilt();
}

void Game::Frame(float dt, const std::function<void(InputState&)>& pump) {
  InputState& in = Input();
  in.BeginFrame();
  cover_.BeginFrame(world_, dt);
  if (pump) pump(in);
  if (hotReload_) hotReload_->Poll(world_, dt);
  prefs_.Poll();  // saves kept back by another process's lock
  script_.Play(world_, in, dt, opts_.testScene);
  DeveloperKeys(world_, in, level_.Built(), services_.VibrationPanel());
  RenderSystem& rs = world_.System<RenderSystem>();
  world_.System<UISystem>().Feed(world_, in, rs.ScreenWidth(), rs.ScreenHeight());
  world_.RunFrame(dt);
  OpenLevelSelectOnce();
  cover_.EndFrame();
  if (level_.Built()) report_.AfterFrame(world_);
}

void Game::OpenLevelSelectOnce() {
  if (!opts_.levelSelect || levelSelectOpened_ || !level_.Built()) return;
  UIManager* ui = G::ui.Get();
  if (!ui) return;
  levelSelectOpened_ = true;
  ui->DismissCover();
  ui->ToggleLevelSelect();
}

Json Game::Report() { return report_.Build(world_, script_, services_, opts_.dumpGrid); }

}  // namespace ri
