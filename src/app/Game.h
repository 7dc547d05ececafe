#pragma once
// The composition root: one World, its engine systems, the input and the
// game's scenes. Both the window and the headless runner drive a Game one
// frame at a time.
#include <functional>
#include <memory>
#include <string>

#include "app/LevelHotReload.h"
#include "app/Options.h"
#include "app/TeamReport.h"
#include "platform/data/Json.h"
#include "level/LevelSource.h"
#include "platform/data/Image.h"
#include "platform/data/Prefs.h"
#include "platform/render/Texture.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "platform/services/LocalActivityService.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/LocalEventServices.h"
#include "platform/services/LocalHapticsService.h"
#include "platform/services/ServiceLog.h"
#include "services/LocalGameServices.h"
#include "services/VibrationSetUI.h"

namespace ri {

class Game {
 public:
  explicit Game(const AppOptions& opts);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The renderer draws every frame; headless runs get the null renderer.
  void SetRenderer(std::unique_ptr<Renderer> r);
  Renderer& GetRenderer() { return *renderer_; }
  void SetScreenSize(int width, int height);

  // Builds the first scene. False (with a logged reason) when the data
  // needed to start is missing.
  bool Boot();
  // One frame: the input starts its frame, `pump` (the window) adds its
  // events, scripted events due by now are played through the same input,
  // then the world runs the frame.
  void Frame(float dt, const std::function<void(InputState&)>& pump = {});

  World& GetWorld() { return world_; }
  InputState& Input();
  void SetScript(InputScript script) { script_ = std::move(script); }
  int64_t ScriptEventsPlayed() const { return scriptEventsPlayed_; }

  // Reloads the level when its files change (level folder or --file runs);
  // null otherwise.
  LevelHotReload* HotReload() { return hotReload_.get(); }

  // A level has been built into the Level scene.
  bool LevelBuilt() const { return levelBuilt_; }
  // The first attempt's end in this run ("won" or "lost"; empty while none
  // has ended) and the game time it ended at. A retry after a loss does not
  // change it.
  const std::string& FirstOutcome() const { return firstOutcome_; }
  double FirstOutcomeTime() const { return firstOutcomeTime_; }

  // Game fields of the run report (everything but timing).
  Json Report();

  // The window was minimized (paused) or restored.
  void OnApplicationPause(bool paused);
  const ServiceLog& Services() const { return serviceLog_; }
  LocalAdService* AdStandIn() { return adService_.get(); }
  LocalHapticsService* HapticsStandIn() { return haptics_.get(); }
  LocalActivityService* ActivityStandIn() { return activity_.get(); }

  // ---- UI: the cover page and the input recording ----
  // Records the input of every frame from now on (play --record).
  void StartRecording();
  const InputRecorder* Recording() const { return recorder_.get(); }

 private:
  void PlayScript();
  // Notes the first attempt's end once the frame has run.
  void NoteFirstOutcome();
  // The phone services: settings, log, the stand-ins and the wrappers
  // (kept across loads).
  void StartServices();
  // Developer keys: F1 navigation mesh, F2 debug lines, F3 win and F4 lose
  // the level, F5/F6/F7 game speed down, up, normal, F8 the vibration panel.
  void DeveloperKeys();

  // The Level scene's builder, run once: the level scene's composition
  // (with the level given on the command line built into it), or the
  // engine test scene.
  void BuildGameScene(World& w);
  // Builds a chosen level (from the catalogue or the command line) into the
  // level scene, or keeps it for the scene when that is not built yet.
  void StartLevel(const std::shared_ptr<const LevelSource>& source, bool startAsNew);

  AppOptions opts_;
  PrefsStore prefs_;  // before the world: components save into it until the end
  // The phone services' stand-ins, before the world too: its components call
  // them until the end.
  ServiceLog serviceLog_;
  std::unique_ptr<LocalAdService> adService_;
  std::unique_ptr<LocalAnalyticsService> analytics_;
  std::unique_ptr<LocalAttributionService> attribution_;
  std::unique_ptr<LocalHapticsService> haptics_;
  std::unique_ptr<LocalActivityService> activity_;
  LocalGameServices gameServices_;  // G::services while this game runs
  VibrationSetUI::Ranges vibrationPanel_;
  World world_;
  // The level of --file / --json, waiting for the level scene.
  std::shared_ptr<const LevelSource> pendingSource_;
  bool commandLineLevel_ = false;
  bool levelBuilt_ = false;
  std::unique_ptr<Renderer> renderer_;
  InputScript script_;
  int64_t scriptEventsPlayed_ = 0;
  int64_t scriptEventsSkipped_ = 0;
  glm::vec2 lastPointer_{0};
  float pendingDt_ = 0;
  // UI: the recording, and whether a headless run has tapped the cover away.
  std::unique_ptr<InputRecorder> recorder_;
  bool coverHandled_ = false;
  // Game time at which input can first reach the level (-1: not yet), and the walk trace.
  double interactiveAt_ = -1;
  TeamTrace trace_;
  void NoteInteractive();
  void UIFrameBegin();
  void UIFrameEnd(bool coverWasUp);
  std::unique_ptr<LevelHotReload> hotReload_;
  std::string firstOutcome_;
  double firstOutcomeTime_ = -1;
};

}  // namespace ri
