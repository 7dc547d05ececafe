#include "app/GameStartup.h"

#include "core/Bootstrap.h"
#include "core/G.h"
#include "core/LevelManager.h"
#include "level/LocalLevelLoader.h"
#include "level/Theme.h"
#include "meta/GameUI.h"
#include "meta/LevelSelectUI.h"
#include "meta/UIManager.h"
#include "meta/UISettings.h"
#include "meta/record/Record.h"
#include "platform/core/Device.h"
#include "platform/scene/World.h"
#include "services/ATTRequest.h"

namespace ri {

namespace {

constexpr const char* kFirstScene = "First";

BootConfig StartupConfig(World& w, const AppOptions& opts, const StartupLinks& links) {
  BootConfig cfg;
  cfg.dataDir = opts.dataDir;
  // Headless runs read files to the end before the next frame, so frame
  // counts never depend on the disk.
  // A recorded run loads the same way, so its frames match the replay's.
  cfg.blockingReads = opts.headless || !opts.recordFile.empty();
  StartupHooks& h = cfg.hooks;
  h.createTheme = [](const ThemeData& d) { return std::make_shared<Theme>(d); };
  h.createRecord = [] { return std::make_shared<Record>(); };
  h.startRecord = [](Record& r) { r.Start(); };
  h.createLevelManager = [&w, opts, buildLevel = links.buildLevel] {
    LevelManager::Config lc;
    lc.world = &w;
    lc.dataDir = opts.dataDir;
    lc.diskPaths = LocalLevelPaths::InOneFolder(opts.levelsDir);
    lc.onPhone = Device::OnPhone();
    lc.blockingReads = opts.headless;
    auto lm = std::make_shared<LevelManager>(lc);
    lm->buildLevel = buildLevel;
    // Level files read in the background: the level select, when up, shows them once all are read.
    lm->onScanDone = [] {
      if (UIManager* ui = G::ui.Get())
        if (auto* page = dynamic_cast<LevelSelectUI*>(ui->FindPage(PageId::levelSelect)); page && page->Shown())
          page->Refresh();
    };
    return lm;
  };
  h.scanLevels = [](LevelManager& m) { m.Scan(); };
  h.gotoSavedLevel = [start = links.startSavedLevel, level = opts.level](LevelManager& m) {
    if (!start) return;  // the Level scene shows it already
    if (level > 0) m.GotoLevelIdx(level, true);
    else m.GotoSavedLevel();
  };
  return cfg;
}

}  // namespace

void StartGameScenes(World& w, const AppOptions& opts, const StartupLinks& links) {
  RegisterStartupScenes(w, StartupConfig(w, opts, links));
  // The game's UI scene in place of the minimal one; the test scenes show
  // their own things with no cover page or HUD over them.
  if (!opts.testScene) {
    w.RegisterScene(G::UISceneName, 2,
                    [dir = opts.dataDir](World& world) { BuildGameUIScene(world, LoadUISettings(dir + "/UI.json")); });
  }
  if (!opts.levelsDir.empty()) {
    // Desktop level folder: levels come from there instead of the bundle.
    G::useDiskLevelData = true;
    // Headless runs wait for each read as it starts, so frame counts repeat.
    LocalLevelLoader::Create(w, LocalLevelPaths::InOneFolder(opts.levelsDir))->SetBlockingReads(opts.headless);
  }
  w.RegisterScene(G::GameScene, 3, links.buildLevelScene);
  // The tiny first scene moves on to "Main" on its first frame.
  RegisterFirstScene(w, kFirstScene);
  w.LoadScene(kFirstScene);
  w.FlushSceneLoads();
}

}  // namespace ri
