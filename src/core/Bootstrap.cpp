/*
 * Starts the game from one surviving component and builds the plain scenes it needs. OnCreate
 * claims G::instance, and OnFirstFrame then runs Startup, a coroutine that gives the frame back at
 * each wait. Startup publishes raw pointers in G while bundle_ and owned_ hold the objects behind
 * them, so those entries are good only as long as this component lives. RegisterStartupScenes
 * supplies the builder that creates the component in the first place.
 */
#include "core/Bootstrap.h"

#include "core/G.h"
#include "core/LoadingRecorder.h"
#include "core/LoadingScreen.h"
#include "services/SceneSwiftUI.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace ri {

bool Bootstrap::IsInstance() const { return G::instance.Get() == this; }

void Bootstrap::OnCreate() {
  // Single-instance rule: a second copy (the first scene loaded again)
  // removes its own object; the first keeps running.
  if (Bootstrap* live = G::instance.Get(); live && live != this && !live->IsDestroying() && !live->Object().IsDestroying()) {
    // G::instance still names the first copy, so IsInstance() is false here and this copy's later
    // callbacks do nothing. A holder already being destroyed doesn't count as live, which lets a
    // new copy take over.
    GetWorld().Destroy(&Object());
    return;
  }
  G::instance = this;
  // The whole tree is kept from its root, because step 7 replaces the scene while Startup is still
  // running on this component.
  GameObject* root = &Object();
  while (root->Parent()) root = root->Parent();
  GetWorld().KeepAcrossLoads(root);
  GetWorld().GetClock().targetFrameRate = kTargetFrameRate;
}

void Bootstrap::OnDestroyed() {
  // Without the check, a removed duplicate would unregister the running copy.
  if (IsInstance()) G::instance.Reset();
}

void Bootstrap::OnFirstFrame() {
  if (IsInstance()) StartSequence(Startup());
}

Task Bootstrap::LoadScene(const char* scene, bool additive, const char* phase) {
  auto op = GetWorld().LoadSceneAsync(scene, additive ? LoadMode::additive : LoadMode::single);
  while (!op->IsDone()) {
    LoadingScreen::SetProgress(phase, op->Progress());
    co_await WaitFrame{};
  }
  // The loop ends without reporting the last progress, so the phase is filled here.
  LoadingScreen::SetProgress(phase, 1);
}

Task Bootstrap::Startup() {
  World& w = GetWorld();
  StartupHooks& hooks = config_.hooks;

  // 1. Phases (a fresh list, so a start-up run again in one process does
  //    not add them twice).
  LoadingScreen::ClearPhases();
  // The four weights add up to 1: 0.25 + 0.25 + 0.4 + 0.1.
  LoadingScreen::AddPhase(kPhaseInGameData, 0.25f);
  LoadingScreen::AddPhase(kPhaseLoadUIScene, 0.25f);
  LoadingScreen::AddPhase(kPhaseLoadGame, 0.4f);
  LoadingScreen::AddPhase(kPhaseFinal, 0.1f);

  // 2.
  LoadingRecorder::Begin();
  LoadingRecorder::Add(kPhaseInGameData, LoadingRecordType::begin, LoadingRecorder::kBlue);

  // 3. The bundle.
  {
    InGameDataLoad load;
    load.Start(config_.dataDir, config_.blockingReads);
    // Poll() comes after the wait, so Done() is tested again on fresh state before another frame
    // is spent.
    while (!load.Done()) {
      LoadingScreen::SetProgress(kPhaseInGameData, load.Progress());
      co_await WaitFrame{};
      load.Poll();
    }
    if (!load.Ok()) {
      // Stopping here leaves bundle_ empty, G's data entries unfilled and finished_ false.
      failed_ = true;
      failureReason_ = load.Error();
      if (hooks.onBundleFailed) hooks.onBundleFailed(failureReason_);
      else BuildDataErrorScreen(w);
      co_return;
    }
    LoadingScreen::SetProgress(kPhaseInGameData, 1);
    // Ownership moves to bundle_ before the loader goes out of scope; G then points into that
    // bundle.
    bundle_ = load.Take();
  }
  G::FillFromBundle(bundle_.get());
  if (hooks.createTheme) {
    auto theme = hooks.createTheme(bundle_->themeData);
    G::theme = theme.get();
    // As shared_ptr<void>, the entry still destroys the object as its real type.
    owned_.push_back(std::move(theme));
  } else {
    log::Debug("Start-up: no theme to create");
  }

  // 4. The player record.
  LoadingRecorder::Add(kPhaseInGameData, LoadingRecordType::end, LoadingRecorder::kBlue);
  if (hooks.createRecord) {
    auto record = hooks.createRecord();
    G::record = record.get();
    // Copied rather than moved, since the next line still uses record.
    owned_.push_back(record);
    if (record && hooks.startRecord) hooks.startRecord(*record);
  } else {
    log::Debug("Start-up: no player record to create");
  }

  // 5. The UI scene.
  LoadingRecorder::Add(kPhaseLoadUIScene, LoadingRecordType::begin, LoadingRecorder::kRed);
  // IsAssigned compares references only, so it works with UIManager merely declared, but it also
  // holds for a UI that has since been destroyed.
  if (!w.IsSceneLoaded(G::UISceneName) && !G::IsAssigned(G::ui)) co_await LoadScene(G::UISceneName, true, kPhaseLoadUIScene);
  else LoadingScreen::SetProgress(kPhaseLoadUIScene, 1);

  // 6. The level catalogue.
  LoadingRecorder::Add(kPhaseLoadUIScene, LoadingRecordType::end, LoadingRecorder::kRed);
  // Declared outside the branch because step 10 needs it; it stays null without a hook, and the
  // saved level is then skipped.
  std::shared_ptr<LevelManager> catalogue;
  if (hooks.createLevelManager) {
    catalogue = hooks.createLevelManager();
    G::levelManager = catalogue.get();
    owned_.push_back(catalogue);
    if (catalogue && hooks.scanLevels) hooks.scanLevels(*catalogue);
  } else {
    log::Debug("Start-up: no level catalogue to create");
  }

  // 7. The level scene, when started from "Main".
  LoadingRecorder::Add(kPhaseLoadGame, LoadingRecordType::begin, LoadingRecorder::kGreen);
  if (w.ActiveSceneBuildIndex() == G::MainSceneBuildIndex) co_await LoadScene(G::GameScene, false, kPhaseLoadGame);

  // 8.
  LoadingRecorder::Add(kPhaseLoadGame, LoadingRecordType::end, LoadingRecorder::kGreen);

  // 9.
  while (!LoadingScreen::IsReachTargetOrGone()) co_await WaitFrame{};

  // 10.
  if (hooks.refreshMoney) hooks.refreshMoney();
  if (catalogue && hooks.gotoSavedLevel) hooks.gotoSavedLevel(*catalogue);
  // Set even when the step 10 hooks are absent, so it means the sequence ran through, not that a
  // level started.
  finished_ = true;
}

void BuildDataErrorScreen(World& w) {
  Canvas* canvas = CreateCanvas(w, "DataErrorScreen");
  canvas->SetSortOrder(1000);
  GameObject* root = &canvas->Object();
  w.KeepAcrossLoads(root);
  GameObject* bg = CreateUIObject(w, "BG", root);
  UIRect::Of(bg)->SetStretchAll();
  // Alpha 1 makes the background opaque, hiding whatever was drawn beneath it.
  bg->AddComponent<UIImage>()->SetColor({0.05f, 0.05f, 0.08f, 1});
  GameObject* label = CreateUIObject(w, "Text", root);
  UIRect::Of(label)->SetStretchAll();
  UIText* text = label->AddComponent<UIText>(kDataErrorText);
  text->SetFontSize(56);
  text->SetAlignment(UIHAlign::center, UIVAlign::middle);
}

void BuildMinimalUIScene(World& w) {
  Canvas* canvas = CreateCanvas(w, kUICanvasName);
  // The single-mode load of step 7 would otherwise remove this canvas along with its scene.
  w.KeepAcrossLoads(&canvas->Object());
  // The game's one event system: every canvas's pointer input goes through it.
  canvas->Object().AddComponent<UIEvents>();
  BuildSceneFader(w, &canvas->Object());
}

void RegisterStartupScenes(World& w, const BootConfig& config) {
  // config is captured by value, so the builder can run after the caller's copy is gone, and each
  // run gives its Bootstrap a copy of its own.
  w.RegisterScene(G::MainScene, G::MainSceneBuildIndex, [config](World& world) {
    world.CreateObject("G")->AddComponent<Bootstrap>(config);
    BuildLoadingScreen(world);
  });
  w.RegisterScene(G::UISceneName, 2, [](World& world) { BuildMinimalUIScene(world); });
  w.RegisterScene(G::GameScene, 3, [](World&) {});
}

}  // namespace ri
