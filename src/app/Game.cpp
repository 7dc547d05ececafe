#include "app/Game.h"

#include <optional>

#include <cstdio>
#include <algorithm>

#include "actors/ActorTemplates.h"
#include "core/Bootstrap.h"
#include "core/DeathLog.h"
#include "core/G.h"
#include "app/DevGizmos.h"
#include "core/HideLoadingScreen.h"
#include "app/StateHash.h"
#include "app/UiReport.h"
#include "core/LoadingScreen.h"
#include "app/TestScene.h"
#include "core/Level.h"
#include "core/LevelManager.h"
#include "hazards/HazardFamilies.h"
#include "app/LevelScene.h"
#include "meta/CoverPage.h"
#include "meta/GameUI.h"
#include "meta/UIManager.h"
#include "level/GimmickModule.h"
#include "level/LocalLevelLoader.h"
#include "level/records/LevelLimits.h"
#include "level/LevelMaker.h"
#include "level/records/LevelMakerUtility.h"
#include "platform/data/Files.h"
#include "level/Theme.h"
#include "meta/record/MyPrefs.h"
#include "meta/record/Record.h"
#include "platform/components/InputSystem.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/components/UISystem.h"
#include "platform/core/Log.h"
#include "platform/core/Device.h"
#include "platform/render/NullRenderer.h"
#include "services/AdManager.h"
#include "services/AlertDialog.h"
#include "services/ATTRequest.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionReporter.h"
#include "services/ReviewManager.h"
#include "services/ServiceSettings.h"
#include "services/VibrationModule.h"

namespace ri {

namespace {
constexpr const char* kFirstScene = "First";
}  // namespace

Game::Game(const AppOptions& opts) : opts_(opts) {
  G::Reset();  // one game per registry
  Device::SetKind(opts_.phone ? PlatformKind::android : PlatformKind::other);
  // Systems in update order within each phase: input first, physics, the
  // navigation mesh, drawing last.
  world_.System<InputSystem>();
  world_.System<PhysicsSystem>().Configure(LoadPhysicsSettings(opts_.dataDir + "/Physics.json"));
  world_.System<NavigationSystem>();
  world_.System<RenderSystem>();
  world_.System<UISystem>().Attach(world_);
  SetRenderer(std::make_unique<NullRenderer>());
  SetScreenSize(opts.windowWidth, opts.windowHeight);
  // A phone played with the mouse: the button is the finger.
  Input().SetMouseAsTouch(Device::OnPhone());
}

Game::~Game() {
  // The wrappers' services go with this game.
  AnalyticsManager::SetService(nullptr);
  AttributionReporter::Start(nullptr, {});
  AlertDialog::SetCurrentActivity(nullptr);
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
  DeathLog::Clear();
  if (!opts_.traceFile.empty()) {
    std::string err;
    if (!trace_.Open(opts_.traceFile, &err)) {
      std::fprintf(stderr, "rescue-isle: cannot write trace %s: %s\n", opts_.traceFile.c_str(), err.c_str());
      return false;
    }
  }
  BootConfig cfg;
  cfg.dataDir = opts_.dataDir;
  // Headless runs read files to the end before the next frame, so frame
  // counts never depend on the disk.
  // A recorded run loads the same way, so its frames match the replay's.
  cfg.blockingReads = opts_.headless || !opts_.recordFile.empty();
  // The player's stored values: the preferences file, or memory in a
  // headless run that names none (runs must not depend on a previous run).
  // A path that is no preferences file (a folder, a device) stops the run.
  if (opts_.headless && !opts_.prefsGiven) prefs_.OpenInMemory();
  else if (!prefs_.Open(opts_.prefsFile) && prefs_.Refused()) return false;
  MyPrefs::SetStore(&prefs_);
  G::services = &gameServices_;
  RegisterActorPlacers();
  RegisterHazardFamilies();
  ApplyStoredGizmos(world_.System<RenderSystem>(), opts_.devOverlay);

  StartupHooks& h = cfg.hooks;
  h.createTheme = [](const ThemeData& d) { return std::make_shared<Theme>(d); };
  h.createRecord = [] { return std::make_shared<Record>(); };
  h.startRecord = [](Record& r) { r.Start(); };
  h.createLevelManager = [this] {
    LevelManager::Config lc;
    lc.world = &world_;
    lc.dataDir = opts_.dataDir;
    lc.diskPaths = LocalLevelPaths::InOneFolder(opts_.levelsDir);
    lc.onPhone = Device::OnPhone();
    lc.blockingReads = opts_.headless;
    auto lm = std::make_shared<LevelManager>(lc);
    lm->buildLevel = [this](const std::shared_ptr<const LevelSource>& source, bool startAsNew) {
      StartLevel(source, startAsNew);
    };
    return lm;
  };
  h.scanLevels = [](LevelManager& m) { m.Scan(); };
  h.gotoSavedLevel = [this](LevelManager& m) {
    if (opts_.testScene || commandLineLevel_) return;  // the Level scene shows it already
    if (opts_.level > 0) m.GotoLevelIdx(opts_.level, true);
    else m.GotoSavedLevel();
  };
  // A level given on the command line: read and decoded here, once.
  Image picture;
  if (!opts_.levelFile.empty()) {
    std::string err;
    if (!LoadPng(opts_.levelFile, picture, &err)) {
      log::ErrorF("Cannot read level picture {}: {}", opts_.levelFile, err);
      return false;
    }
  }
  if (!opts_.levelJson.empty()) {
    std::string text, err;
    if (!ReadFileText(opts_.levelJson, text, &err, kMaxLevelRecordBytes)) {
      log::ErrorF("Cannot read JSON level {}: {}", opts_.levelJson, err);
      return false;
    }
    const std::string name = FileStem(opts_.levelJson);
    // A JSON level keeps no terrain: it stands on --file's island when given.
    const FarmData island = picture.Empty() ? FarmData{} : LevelMakerUtility::GetFarmData(picture);
    pendingSource_ = LevelSource::FromJson(LevelJson::FromText(text, name), picture.Empty() ? nullptr : &island, name);
  } else if (!opts_.levelFile.empty()) {
    std::string txt, err;
    if (!opts_.levelText.empty() && !ReadFileText(opts_.levelText, txt, &err, kMaxLevelRecordBytes)) {
      log::ErrorF("Cannot read text record {}: {}", opts_.levelText, err);
      return false;
    }
    pendingSource_ = LevelSource::FromPicture(picture, txt, FileStem(opts_.levelFile));
  }
  commandLineLevel_ = pendingSource_ != nullptr;
  if (opts_.levelJson.empty() && (!opts_.levelsDir.empty() || !opts_.levelFile.empty())) {
    LevelHotReload::Config rc;
    rc.levelsDir = opts_.levelsDir;
    rc.pictureFile = opts_.levelFile;
    rc.textFile = opts_.levelText;
    rc.gameClock = opts_.headless;
    hotReload_ = std::make_unique<LevelHotReload>(rc);
  }
  RegisterStartupScenes(world_, cfg);
  // UI: the game's UI scene in place of the minimal one.
  world_.RegisterScene(G::UISceneName, 2,
                       [dir = opts_.dataDir](World& w) { BuildGameUIScene(w, LoadUISettings(dir + "/UI.json")); });
  if (!opts_.levelsDir.empty()) {
    // Desktop level folder: levels come from there instead of the bundle.
    G::useDiskLevelData = true;
    // Headless runs wait for each read as it starts, so frame counts repeat.
    LocalLevelLoader::Create(world_, LocalLevelPaths::InOneFolder(opts_.levelsDir))->SetBlockingReads(opts_.headless);
  }
  world_.RegisterScene(G::GameScene, 3, [this](World& w) { BuildGameScene(w); });
  // The tiny first scene moves on to "Main" on its first frame.
  RegisterFirstScene(world_, kFirstScene);
  world_.LoadScene(kFirstScene);
  world_.FlushSceneLoads();
  StartServices();
  return true;
}

void Game::StartServices() {
  const ServiceSettings s = LoadServiceSettings(opts_.dataDir + "/Services.json");
  serviceLog_.SetFrameSource([this] { return world_.GetClock().frame; });
  if (!opts_.serviceLog.empty()) {
    std::string err;
    if (!serviceLog_.Open(opts_.serviceLog, &err))
      log::ErrorF("Cannot open the service log {}: {}; calls are kept in memory only", opts_.serviceLog, err);
  }
  LocalAdSettings standIn = s.adStandIn;
  // Headless runs have nobody to press the test pages' buttons.
  if (opts_.headless) standIn.autoAnswer = true;
  adService_ = std::make_unique<LocalAdService>(world_, standIn, &serviceLog_);
  world_.CreateObject("AdManager")
      ->AddComponent<AdManager>(AdManager::Setup{adService_.get(), s.adManager, s.adSettings});

  analytics_ = std::make_unique<LocalAnalyticsService>(&serviceLog_);
  AnalyticsManager::SetService(analytics_.get());
  // Attribution is a phone service: a desktop build has none.
  attribution_ = std::make_unique<LocalAttributionService>(&serviceLog_);
  AttributionReporter::Start(Device::OnPhone() ? attribution_.get() : nullptr, s.attribution);
  haptics_ = std::make_unique<LocalHapticsService>(s.hapticsStandIn, &serviceLog_);
  if (VibrationModule* v = G::vibration.Get()) v->SetService(haptics_.get());
  LocalActivitySettings activity = s.activityStandIn;
  // Headless runs have nobody to answer a dialog.
  if (opts_.headless) activity.autoAnswer = true;
  activity_ = std::make_unique<LocalActivityService>(world_, activity, &serviceLog_);
  AlertDialog::SetCurrentActivity(activity_.get());
  vibrationPanel_ = s.vibrationPanel;
  GameObject* host = world_.CreateObject("Services");
  world_.KeepAcrossLoads(host);
  host->AddComponent<AnalyticsManager>(s.analytics);
  host->AddComponent<ReviewManager>();
}

void Game::OnApplicationPause(bool paused) { AdManager::OnApplicationPause(paused); }

void Game::StartLevel(const std::shared_ptr<const LevelSource>& source, bool startAsNew) {
  LevelMaker* maker = G::levelMaker.Get();
  if (!maker) {
    pendingSource_ = source;  // built with the level scene
    return;
  }
  maker->Build(source, startAsNew);
  levelBuilt_ = true;
}

void Game::BuildGameScene(World& w) {
  if (opts_.testScene) {
    // The test scene reports "Final" itself: no level follows.
    w.CreateObject("SceneShown")->AddComponent<HideLoadingScreen>()->reportsFinal = true;
    BuildTestScene(w);
    return;
  }
  LevelSceneOptions lo;
  lo.dataDir = opts_.dataDir;
  lo.touchInput = Device::OnPhone();
  lo.haptics = haptics_.get();
  BuildLevelScene(w, lo);
  if (std::shared_ptr<const LevelSource> first = std::move(pendingSource_)) StartLevel(first, true);
}

void Game::PlayScript() {
  size_t first = 0;
  // The game time of the frame about to run.
  const Clock& c = world_.GetClock();
  const double upcoming = c.frame < 0 ? 0.0 : c.time + double(pendingDt_) * double(std::max(0.0f, c.timeScale));
  const size_t n = script_.Take(upcoming, &first);
  if (n == 0) return;
  InputState& in = Input();
  RenderSystem& rs = world_.System<RenderSystem>();
  SceneCamera* cam = rs.MainCamera();
  // Before the level takes input (while it loads, the loading screen still
  // covers it, or in its start delay) pointer events still reach the UI but
  // paint nothing: they count as skipped.
  const Level* level = G::level.Get();
  const bool levelTakesInput = opts_.testScene || (level && !level->delayStart && !LoadingScreen::Instance());
  for (size_t i = first; i < first + n; ++i) {
    const ScriptEvent& e = script_.Events()[i];
    if (e.type == ScriptEvent::Type::press) {
      // A tap at the named button's centre, down and up in this frame.
      const std::optional<Vec2> at = NamedButtonScreenPoint(world_, e.button);
      if (!at) {
        log::ErrorF("Input script: no button \"{}\" is shown at {:.2f} s; skipped", e.button, e.t);
        ++scriptEventsSkipped_;
        continue;
      }
      lastPointer_ = *at;
      in.MouseMove(*at);
      in.MouseButton(true, *at);
      in.MouseButton(false, *at);
      ++scriptEventsPlayed_;
      continue;
    }
    if (e.type == ScriptEvent::Type::key) {
      in.Push(InputEvent::KeyEvent(e.key, true));
      in.Push(InputEvent::KeyEvent(e.key, false));
      ++scriptEventsPlayed_;
      continue;
    }
    glm::vec2 p = lastPointer_;
    if (e.space == ScriptEvent::Space::screen) {
      p = {e.point.x * float(rs.ScreenWidth()), e.point.y * float(rs.ScreenHeight())};
    } else if (e.space == ScriptEvent::Space::world) {
      if (!cam) {
        if (scriptEventsSkipped_++ == 0) log::Error("Input script: no game camera to place world points; skipped");
        continue;
      }
      const glm::vec3 s = cam->camera.WorldToScreen({e.point.x, 0.0f, e.point.y});
      p = {s.x, s.y};
    }
    lastPointer_ = p;
    switch (e.type) {
      case ScriptEvent::Type::down:
        in.MouseMove(p);
        in.MouseButton(true, p);
        break;
      case ScriptEvent::Type::move: in.MouseMove(p); break;
      case ScriptEvent::Type::up: in.MouseButton(false, p); break;
      case ScriptEvent::Type::key:
      case ScriptEvent::Type::press: break;
    }
    ++(levelTakesInput ? scriptEventsPlayed_ : scriptEventsSkipped_);
  }
}

void Game::DeveloperKeys() {
  InputState& in = Input();
  Clock& c = world_.GetClock();
  if (in.KeyPressed(Key::f1)) {
    NavigationSystem& ns = world_.System<NavigationSystem>();
    ns.SetShowMesh(world_, !ns.ShowMesh());
  }
  if (in.KeyPressed(Key::f2)) ToggleGizmos(world_.System<RenderSystem>());
  // The level flow lives from the level scene's start; the keys act once a
  // level is built into it.
  if (Level* lv = levelBuilt_ ? G::level.Get() : nullptr) {
    if (in.KeyPressed(Key::f3)) lv->GameWin();
    if (in.KeyPressed(Key::f4)) lv->GameLose(false);
  }
  if (in.KeyPressed(Key::f5)) c.timeScale = std::max(0.125f, c.timeScale * 0.5f);
  if (in.KeyPressed(Key::f6)) c.timeScale = std::min(8.0f, c.timeScale * 2.0f);
  if (in.KeyPressed(Key::f7)) c.timeScale = 1.0f;
  if (in.KeyPressed(Key::f8)) VibrationSetUI::Open(world_, vibrationPanel_);
}

void Game::Frame(float dt, const std::function<void(InputState&)>& pump) {
  InputState& in = Input();
  in.BeginFrame();
  pendingDt_ = dt;
  UIFrameBegin();
  const UIManager* ui = G::ui.Get();
  const bool coverWasUp = ui && ui->isCoverShow;
  if (pump) pump(in);
  if (hotReload_) hotReload_->Poll(world_, dt);
  PlayScript();
  DeveloperKeys();
  RenderSystem& rs = world_.System<RenderSystem>();
  world_.System<UISystem>().Feed(world_, in, rs.ScreenWidth(), rs.ScreenHeight());
  world_.RunFrame(dt);
  UIFrameEnd(coverWasUp);
  NoteFirstOutcome();
  NoteInteractive();
  if (trace_.IsOpen() && levelBuilt_) trace_.Sample(world_.GetClock().time);
}

void Game::NoteInteractive() {
  if (interactiveAt_ >= 0 || !levelBuilt_) return;
  // The loading screen gone and the level past its start guard (the cover
  // page is left out: a window run and its headless replay take it away at
  // different times).
  const Level* lv = G::level.Get();
  if (!lv || lv->delayStart || LoadingScreen::Instance()) return;
  interactiveAt_ = world_.GetClock().time;
}

// ---- UI: cover page and recording -------------------------------------------

void Game::StartRecording() {
  recorder_ = std::make_unique<InputRecorder>();
  Input().SetObserver([this](const InputEvent& e) { recorder_->Observe(e); });
}

void Game::UIFrameBegin() {
  if (recorder_) {
    // Stamped halfway into the frame: after the previous frame's time and
    // not after this one's, so a replay takes each event in this frame.
    const Clock& c = world_.GetClock();
    const double step = double(pendingDt_) * double(std::max(0.0f, c.timeScale));
    const double upcoming = c.frame < 0 ? 0.0 : c.time + step;
    const RenderSystem& rs = world_.System<RenderSystem>();
    recorder_->BeginFrame(upcoming - step * 0.5, rs.ScreenWidth(), rs.ScreenHeight());
  }
  // A headless run taps the cover page away as soon as it is up.
  if (opts_.headless && !opts_.keepCover && !coverHandled_) {
    if (UIManager* ui = G::ui.Get()) {
      coverHandled_ = true;
      if (ui->isCoverShow && ui->coverPage) ui->coverPage->Press();
    }
  }
}

void Game::UIFrameEnd(bool coverWasUp) {
  // The tap that took the cover away is left out of a recording: the replay
  // (sim) takes the cover away by itself.
  const UIManager* ui = G::ui.Get();
  if (recorder_ && coverWasUp && ui && !ui->isCoverShow) recorder_->DropLastPress();
}

void Game::NoteFirstOutcome() {
  if (!firstOutcome_.empty() || !levelBuilt_) return;
  const Level* lv = G::level.Get();
  if (!lv || !(lv->isGameWin || lv->isGameLose)) return;
  firstOutcome_ = lv->isGameWin ? "won" : "lost";
  firstOutcomeTime_ = world_.GetClock().time;
}

Json Game::Report() {
  Json r = Json::object();
  const Clock& c = world_.GetClock();
  r["frames"] = c.frame + 1;
  r["gameTime"] = JsonFloat(float(c.time));
  r["physicsSteps"] = c.physicsSteps;
  r["scene"] = world_.ActiveSceneName();
  r["objects"] = world_.ObjectCount();
  r["inputEvents"] = scriptEventsPlayed_;
  r["inputEventsSkipped"] = scriptEventsSkipped_;
  Json startup = Json::object();
  const Bootstrap* boot = world_.FindComponent<Bootstrap>(true);
  startup["finished"] = boot && boot->Finished();
  startup["failed"] = boot && boot->Failed();
  if (boot && boot->Failed()) startup["reason"] = boot->FailureReason();
  r["startup"] = startup;
  if (const Level* lv = G::level.Get()) {
    Json l = Json::object();
    l["index"] = G::levelManager ? G::levelManager->GetCurrentLevelIdx() : 0;
    l["realIndex"] = G::levelManager ? G::levelManager->GetRealLevelIdx() : 0;
    l["themeIndex"] = G::theme ? G::theme->index : 0;
    l["theme"] = G::theme ? G::theme->info.name : std::string();
    l["mode"] = int(lv->mode);
    r["level"] = l;
    r["state"] = int(lv->state);
    r["retryCount"] = lv->retryCount;
    r["outcome"] = lv->isGameWin ? "won" : lv->isGameLose ? "lost" : "running";
    r["interactiveAt"] = interactiveAt_ < 0 ? Json(nullptr) : Json(JsonFloat(float(interactiveAt_)));
  }
  if (!firstOutcome_.empty()) {
    r["firstOutcome"] = firstOutcome_;
    r["firstOutcomeTime"] = JsonFloat(float(firstOutcomeTime_));
  }
  if (adService_) {
    const LocalAdService::Stats& st = adService_->GetStats();
    const AdManager* am = AdManager::Instance();
    Json ads = Json::object();
    ads["available"] = AdManager::IsSdkAvailable();
    ads["interstitialRequests"] = am ? am->interstitialRequests : 0;
    ads["interstitialsShown"] = st.interstitialsShown;
    ads["rewardedVideosShown"] = st.rewardedVideosShown;
    ads["rewardsGranted"] = st.rewardsGranted;
    ads["bannerLoads"] = st.bannerLoads;
    ads["bannerDisplays"] = st.bannerDisplays;
    r["ads"] = ads;
  }
  Json kinds = Json::object();
  for (const auto& [kind, n] : serviceLog_.CountsByKind()) kinds[kind] = n;
  r["serviceEvents"] = {{"total", serviceLog_.Count()}, {"byKind", std::move(kinds)}};
  if (haptics_) {
    const LocalHapticsService::Stats& st = haptics_->GetStats();
    r["haptics"] = {{"pulses", st.Pulses()}, {"vibrations", st.vibrations}, {"vibrationMs", st.vibrationMs},
                    {"haptics", st.haptics}};
  }
  r["record"] = RecordReport(world_);
  r["ui"] = UiReport();
  r["stateHash"] = StateHashText(world_);
  World& w = world_;
  Json level = LevelSummary(w);
  if (!level.is_null())
    for (auto it = level.begin(); it != level.end(); ++it) r[it.key()] = it.value();
  const Json rescue = RescueReport();
  for (auto it = rescue.begin(); it != rescue.end(); ++it) r[it.key()] = it.value();
  // Each hazard as it ends the run, and who died of what.
  r["hazards"] = G::gimmick ? G::gimmick->Report() : Json::array();
  r["deaths"] = DeathLog::ToJson();
  Json terrain = TerrainReport(w, opts_.dumpGrid);
  if (!terrain.is_null()) {
    // Measured times vary from run to run: they go with the run's timing.
    Json timing = Json::object();
    for (auto it = terrain.begin(); it != terrain.end(); ++it) {
      const std::string& k = it.key();
      (k.size() > 2 && k.compare(k.size() - 2, 2, "Ms") == 0 ? timing[k] : r[k]) = it.value();
    }
    r["timing"] = timing;
  }
  return r;
}

}  // namespace ri
