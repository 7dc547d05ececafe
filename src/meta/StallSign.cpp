/*
 * Pops up a mark over the leading rescuer when the team has stood still for a while with no road
 * ahead. Each frame RoadMissing judges the rescue and names the leader, OnFrame times how long
 * that leader has stood, and SetShowing switches the mark on a change. Moving again or regaining a
 * road hides it and restarts the wait.
 */
#include "meta/StallSign.h"

#include "actors/RescueTeam.h"
#include "actors/Rescuer.h"
#include "core/G.h"
#include "core/Level.h"
#include "meta/UIKit.h"
#include "meta/UIManager.h"
#include "navigation/NavModule.h"
#include "navigation/PaintModule.h"
#include "navigation/PathFinder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace ri {

namespace {
constexpr float kStillDistance = 0.01f;  // world units a frame: anything less is standing
}

// On true, leader is the first rescuer's object and never null; on false it is null and must not
// be read.
bool StallSign::RoadMissing(const GameObject*& leader) const {
  leader = nullptr;
  const Level* lv = G::level.Get();
  if (!lv || lv->state != LevelState::rescue || lv->isGameLose || lv->isGameWin || lv->delayStart) return false;
  const PaintModule* paint = G::paint.Get();
  if (!paint || !paint->firstEndPaint) return false;
  // The way ahead ends where the team stands: no complete path, or a held
  // one walked to its end short of the sufferer (reaching the sufferer ends
  // the rescue phase). A drawn path the team follows is the finger's to extend.
  const NavModule* nav = G::nav.Get();
  const PathFinder* finder = nav ? nav->pathFinder.Get() : nullptr;
  if (!finder || nav->WalkMode() != NavModule::Mode::shortest) return false;
  // A complete path of length 12 with 7.5 walked still has road ahead; at 12 walked it counts as
  // missing.
  if (finder->IsComplete() && nav->moveDis < finder->totalLen) return false;
  const RescueTeam* team = G::team.Get();
  const Rescuer* r = team ? team->rescuer0.Get() : nullptr;
  if (!r || r->isDead) return false;
  leader = &r->Object();
  return true;
}

void StallSign::OnFrame() {
  const GameObject* leader = nullptr;
  const bool missing = RoadMissing(leader);
  const double now = GetWorld().GetClock().time;
  if (!missing) {
    // Forgets the old position, so the next stall starts its wait from zero.
    hasLast_ = false;
    SetShowing(false);
    return;
  }
  const Vec3 p = leader->Position();
  // Measured against the previous frame, not the start of the stall, so a drift below the limit in
  // each frame still counts as standing.
  if (!hasLast_ || glm::length(p - last_) > kStillDistance) {
    stillSince_ = now;
    SetShowing(false);
  }
  hasLast_ = true;
  last_ = p;
  if (!showing_ && now - stillSince_ >= delay) SetShowing(true);
  if (showing_) {
    const UIManager* ui = G::ui.Get();
    if (UIRect* r = UIRect::Of(&Object()); r && ui) r->SetAnchoredPosition(ui->WorldToUIPos(p + Vec3(0, height, 0)));
  }
}

void StallSign::SetShowing(bool on) {
  // OnFrame calls this repeatedly; without this check the pop would restart on each call.
  if (on == showing_) return;
  showing_ = on;
  if (!mark) return;
  GameObject& o = mark->Object();
  o.SetActive(on);
  if (!on) return;
  // The mark keeps its full scale from the last pop, so it is shrunk before growing again.
  o.SetLocalScale(Vec3(0.3f));
  GetWorld().Tweens().Scale(&o, Vec3(1), popTime, Ease::outBack);
}

StallSign* BuildStallSign(World& w, GameObject* layer, float delay, float popTime) {
  using namespace uikit;
  GameObject* sign = MakeRect(w, "StallSign", layer, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {160, 180});
  auto* s = sign->AddComponent<StallSign>();
  GameObject* label = FillRect(w, "Mark", sign);
  s->mark = AddLabel(label, "?", kFontBold, 150, Rgb(0xffe066), 9);
  // Hidden directly, since SetShowing does nothing when the state is unchanged. Only this child is
  // switched; the sign's own object stays active.
  label->SetActive(false);
  s->delay = delay;
  s->popTime = popTime;
  return s;
}

}  // namespace ri
