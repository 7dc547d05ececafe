#pragma once
// The composition root: one World, its engine systems, the input and the
// game's scenes. Both the window and the headless runner drive a Game one
// frame at a time. Each concern around the frame has its own part: the
// start-up wiring (GameStartup), the command-line level, the services'
// stand-ins, the script player, the developer keys, the cover page and the
// recording, and the run report.
#include <functional>
#include <memory>
#include <string>

#include "app/CommandLineLevel.h"
#include "app/CoverAndRecording.h"
#include "app/LevelHotReload.h"
#include "app/Options.h"
#include "app/ProcessState.h"
#include "app/RunReport.h"
#include "app/ScriptPlayer.h"
#include "app/ServiceStandIns.h"
#include "platform/data/Json.h"
#include "platform/data/Prefs.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"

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
  void SetScript(InputScript script) { script_.SetScript(std::move(script)); }
  int64_t ScriptEventsPlayed() const { return script_.Played(); }

  // Reloads the level when its files change (level folder or --file runs);
  // null otherwise.
  LevelHotReload* HotReload() { return hotReload_.get(); }

  // A level has been built into the Level scene.
  bool LevelBuilt() const { return level_.Built(); }
  // The first attempt's end in this run ("won" or "lost"; empty while none
  // has ended) and the game time it ended at.
  const std::string& FirstOutcome() const { return report_.FirstOutcome(); }
  double FirstOutcomeTime() const { return report_.FirstOutcomeTime(); }

  // Game fields of the run report (everything but timing).
  Json Report();

  // The window was minimized (paused) or restored.
  void OnApplicationPause(bool paused);
  const ServiceLog& Services() const { return services_.Log(); }
  LocalAdService* AdStandIn() { return services_.Ads(); }
  LocalHapticsService* HapticsStandIn() { return services_.Haptics(); }
  LocalActivityService* ActivityStandIn() { return services_.Activity(); }

  // Records the input of every frame from now on (play --record).
  void StartRecording() { cover_.StartRecording(Input()); }
  const InputRecorder* Recording() const { return cover_.Recording(); }

 private:
  // --level-select: once the level is built, the cover goes and the page opens.
  void OpenLevelSelectOnce();
  // The Level scene's builder, run once: the level scene's composition
  // (with the level given on the command line built into it), or the
  // engine test scene.
  void BuildGameScene(World& w);

  // Made first and gone last: the game starts on the process values of a
  // fresh process (ResetProcessState), and once nothing of it can save any
  // more the preference wrapper forgets its store (when it is still this
  // game's).
  struct ProcessScope {
    ProcessScope() { ResetProcessState(); }
    ~ProcessScope();
    ProcessScope(const ProcessScope&) = delete;
    ProcessScope& operator=(const ProcessScope&) = delete;
    const PrefsStore* prefs = nullptr;
  } process_;
  AppOptions opts_;
  PrefsStore prefs_;  // before the world: components save into it until the end
  // Before the world too: its components call them until the end.
  ServiceStandIns services_;
  World world_;
  CommandLineLevel level_;
  std::unique_ptr<Renderer> renderer_;
  ScriptPlayer script_;
  CoverAndRecording cover_;
  bool levelSelectOpened_ = false;  // --level-select: the page has been opened
  RunReport report_;
  std::unique_ptr<LevelHotReload> hotReload_;
};

}  // namespace ri
