/*
 * Collects what a run leaves behind into one JSON object. AfterFrame runs during the game and
 * latches moments that the final state no longer shows, while Build runs on demand and reads the
 * world, G's modules and the services as they stand then. Sections whose source is absent are
 * mostly left out rather than filled with zeros. Helper reports are merged key by key into the top
 * level, so a later one replaces an earlier field of the same name.
 */
#include "app/RunReport.h"

#include "app/UiReport.h"

#include <cstdio>

#include "app/ScriptPlayer.h"
#include "app/ServiceStandIns.h"
#include "app/StateHash.h"
#include "core/Bootstrap.h"
#include "core/DeathLog.h"
#include "core/G.h"
#include "core/Level.h"
#include "core/LevelManager.h"
#include "core/LoadingScreen.h"
#include "level/GimmickModule.h"
#include "level/LevelMaker.h"
#include "level/Theme.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "services/AdManager.h"
#include "terrain/TerrainLevel.h"

namespace ri {

bool RunReport::OpenTrace(const std::string& path) {
  std::string err;
  if (trace_.Open(path, &err)) return true;
  std::fprintf(stderr, "rescue-isle: cannot write trace %s: %s\n", path.c_str(), err.c_str());
  return false;
}

void RunReport::AfterFrame(const World& w) {
  const Level* lv = G::level.Get();
  const double now = w.GetClock().time;
  // The empty check makes this a one-time latch: later frames and retries find it filled. Should
  // both flags be set, the win is recorded.
  if (firstOutcome_.empty() && lv && (lv->isGameWin || lv->isGameLose)) {
    firstOutcome_ = lv->isGameWin ? "won" : "lost";
    firstOutcomeTime_ = now;
  }
  // The loading screen gone and the level past its start guard (the cover
  // page is left out: a window run and its headless replay take it away at
  // different times).
  if (interactiveAt_ < 0 && lv && !lv->delayStart && !LoadingScreen::Instance()) interactiveAt_ = now;
  if (trace_.IsOpen()) trace_.Sample(now);
}

Json RunReport::Build(World& w, const ScriptPlayer& script, const ServiceStandIns& services, bool dumpGrid) const {
  Json r = Json::object();
  const Clock& c = w.GetClock();
  // The clock holds the index of the current frame, so an index of 59 is reported as 60 frames.
  r["frames"] = c.frame + 1;
  r["gameTime"] = JsonFloat(float(c.time));
  r["physicsSteps"] = c.physicsSteps;
  r["scene"] = w.ActiveSceneName();
  r["objects"] = w.ObjectCount();
  r["inputEvents"] = script.Played();
  r["inputEventsSkipped"] = script.Skipped();
  Json startup = Json::object();
  const Bootstrap* boot = w.FindComponent<Bootstrap>(true);
  // Without a Bootstrap in the world both flags are false, which differs from a failed start.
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
    // This is the current attempt, unlike firstOutcome below: after a loss and a retry it can say
    // "running" while firstOutcome still says "lost".
    r["outcome"] = lv->isGameWin ? "won" : lv->isGameLose ? "lost" : "running";
    r["interactiveAt"] = interactiveAt_ < 0 ? Json(nullptr) : Json(JsonFloat(float(interactiveAt_)));
  }
  // Both keys are missing when no attempt has ended, so the -1 start value of the time never
  // reaches the report.
  if (!firstOutcome_.empty()) {
    r["firstOutcome"] = firstOutcome_;
    r["firstOutcomeTime"] = JsonFloat(float(firstOutcomeTime_));
  }
  if (const LocalAdService* ads = services.Ads()) {
    const LocalAdService::Stats& st = ads->GetStats();
    const AdManager* am = AdManager::Instance();
    Json a = Json::object();
    a["available"] = AdManager::IsSdkAvailable();
    a["interstitialRequests"] = am ? am->interstitialRequests : 0;
    a["interstitialsShown"] = st.interstitialsShown;
    a["rewardedVideosShown"] = st.rewardedVideosShown;
    a["rewardsGranted"] = st.rewardsGranted;
    a["bannerLoads"] = st.bannerLoads;
    a["bannerDisplays"] = st.bannerDisplays;
    r["ads"] = a;
  }
  Json kinds = Json::object();
  for (const auto& [kind, n] : services.Log().CountsByKind()) kinds[kind] = n;
  r["serviceEvents"] = {{"total", services.Log().Count()}, {"byKind", std::move(kinds)}};
  if (const LocalHapticsService* h = services.Haptics()) {
    const LocalHapticsService::Stats& st = h->GetStats();
    r["haptics"] = {{"pulses", st.Pulses()}, {"vibrations", st.vibrations}, {"vibrationMs", st.vibrationMs},
                    {"haptics", st.haptics}};
  }
  r["record"] = RecordReport(w);
  r["ui"] = UiReport();
  r["tutor"] = TutorReport();
  r["stateHash"] = StateHashText(w);
  Json level = LevelSummary(w);
  // A null summary has no fields to merge, so the report then simply lacks them.
  if (!level.is_null())
    for (auto it = level.begin(); it != level.end(); ++it) r[it.key()] = it.value();
  const Json rescue = RescueReport();
  for (auto it = rescue.begin(); it != rescue.end(); ++it) r[it.key()] = it.value();
  // Each hazard as it ends the run, and who died of what.
  r["hazards"] = G::gimmick ? G::gimmick->Report() : Json::array();
  r["deaths"] = DeathLog::ToJson();
  if (DeathLog::Dropped() > 0) r["deathsDropped"] = DeathLog::Dropped();
  Json terrain = TerrainReport(w, dumpGrid);
  if (!terrain.is_null()) {
    // Measured times vary from run to run: they go with the run's timing.
    Json timing = Json::object();
    for (auto it = terrain.begin(); it != terrain.end(); ++it) {
      // Keys ending in "Ms" go to `timing`, the others to the top level: "fooMs" is moved, "foo"
      // stays. The length test comes first because `size() - 2` would wrap around on a shorter
      // key. Only the chosen side of the conditional runs, so no empty entry appears in the other
      // object.
      const std::string& k = it.key();
      (k.size() > 2 && k.compare(k.size() - 2, 2, "Ms") == 0 ? timing[k] : r[k]) = it.value();
    }
    r["timing"] = timing;
  }
  return r;
}

}  // namespace ri
