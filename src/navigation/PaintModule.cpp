/*
 * Turns painting into effects on the rest of the level: dust, camera, hazards, haptics, tutorial
 * hints and the team's route. Stroke calls set flags and a rebake counter, and the navigation
 * surface's rebake callback later spends that counter and asks for a new route. GameStart resets
 * the flags that mark the first stroke, so it has to run before an attempt's first paint. The
 * registrations with the theme and the surface are undone in OnDestroyed.
 */
#include "navigation/PaintModule.h"

#include "actors/GoalModule.h"
#include "actors/RescueTeam.h"
#include "core/G.h"
#include "core/Level.h"
#include "core/Tutorial.h"
#include "level/GimmickModule.h"
#include "navigation/CameraFollower.h"
#include "navigation/NavModule.h"
#include "services/VibrationModule.h"

#include "platform/components/NavMeshSurface.h"
#include "platform/scene/GameObject.h"
#include "terrain/EarthFX.h"
#include "terrain/FarmGroup.h"
#include "terrain/TerrainTheme.h"

namespace ri {

namespace {

constexpr float kDustRate = 20.0f;  // particles per second while painting

}  // namespace

PaintModule* PaintModule::Create(World& w, TerrainTheme* theme) {
  auto* m = w.CreateObject("PaintModule")->AddComponent<PaintModule>();
  m->SetTheme(theme);
  return m;
}

void PaintModule::OnCreate() {
  if (!paintFX) {
    FarmGroup* group = GetWorld().FindComponent<FarmGroup>(true);
    paintFX = EarthFX::Create(GetWorld(), group ? &group->Object() : nullptr);
  }
  if (EarthFX* fx = paintFX.Get(); fx && theme_) fx->SetMaterial(theme_->DustMaterial());
}

void PaintModule::SetTheme(TerrainTheme* theme) {
  // Leaves the old theme first, so that one theme at a time drives the dust and OnDestroyed can
  // detach by passing null.
  if (theme_) theme_->RemoveListener(themeListener_);
  theme_ = theme;
  themeListener_ = 0;
  if (!theme) return;
  if (EarthFX* fx = paintFX.Get()) fx->SetMaterial(theme->DustMaterial());
  Ref<PaintModule> self = this;
  themeListener_ = theme->AddTerrainListener([self](ThemeEvent e) {
    PaintModule* m = self.Get();
    if (!m || !m->theme_) return;
    // A theme that is going away is forgotten at once; otherwise a later SetTheme would call
    // RemoveListener through a dead pointer.
    if (e == ThemeEvent::gone) m->theme_ = nullptr;
    if (e != ThemeEvent::rowSelected) return;
    if (EarthFX* fx = m->paintFX.Get()) fx->SetMaterial(m->theme_->DustMaterial());
  });
}

void PaintModule::OnFirstFrame() { StartSequence(WaitForSurface()); }

Task PaintModule::WaitForSurface() {
  World& w = GetWorld();
  while (!w.System<NavigationSystem>().Surface()) co_await WaitFrame{};
  NavMeshSurface* s = w.System<NavigationSystem>().Surface();
  surface_ = s;
  Ref<PaintModule> self = this;
  callback_ = s->AddAfterRebake([self](const NavBuildStats&) {
    if (PaintModule* m = self.Get()) m->OnNavMeshUpdate();
  });
  listening_ = true;
}

void PaintModule::OnDestroyed() {
  if (NavMeshSurface* s = surface_.Get()) s->RemoveAfterRebake(callback_);
  listening_ = false;
  SetTheme(nullptr);
}

bool PaintModule::CanPaint() const {
  const Level* l = G::level.Get();
  return !l || l->CanPaint();
}

bool PaintModule::IsStartDelayed() const {
  const Level* l = G::level.Get();
  return l && l->delayStart;
}

int PaintModule::RetryCount() const {
  const Level* l = G::level.Get();
  return l ? l->retryCount : 0;
}

bool PaintModule::FollowsFinger() const {
  const NavModule* n = G::nav.Get();
  return n && n->IsFollowFinger();
}

StrokeListener::Follow PaintModule::OnStrokeBegin(const Vec3& at) {
  NavModule* n = G::nav.Get();
  // Outside follow-finger mode, or once the finger's path has found the goal, no drawn path is
  // started; otherwise the navigation decides whether this start is accepted.
  if (!n || !n->IsFollowFinger() || n->hasFollowFingerFindGoal) return Follow::none;
  return n->ClearAndFindPathDraw(at) ? Follow::accepted : Follow::refused;
}

void PaintModule::OnStrokePath(const Vec3& at) {
  NavModule* n = G::nav.Get();
  if (n && !n->hasFollowFingerFindGoal) n->AddPathDraw(at);
}

void PaintModule::OnPaintFrame(bool painted, const Vec3& from) {
  EarthFX* fx = paintFX.Get();
  if (painted) {
    if (fx) {
      fx->Object().SetPosition(from);
      fx->rateOverTime(kDustRate);
    }
    OnPaintStart();
  } else if (fx) {
    fx->rateOverTime(0.0f);
  }
}

void PaintModule::GameStart() {
  needRefreshPathCount = 0;
  firstStartPaint = false;
  firstEndPaint = false;
  // A retry keeps the flag, so paint from an earlier attempt at the same level still counts.
  if (RetryCount() == 0) firstPaintAsNew = false;
  if (NavModule* n = G::nav.Get()) {
    n->ClearPathRecorder();
    n->ClearPathDraw();
  }
}

void PaintModule::OnPaintStart() {
  firstPaintAsNew = true;
  // Passes once per attempt, although the method runs on every painted frame; GameStart re-arms
  // it.
  if (!firstStartPaint) {
    firstStartPaint = true;
    if (NavModule* n = G::nav.Get()) n->ClearPathRecorder();
    if (RescueTeam* t = G::team.Get()) t->ApplyInitPos();
    if (GoalModule* g = G::goals.Get()) g->SetHeliGoalPos(0);
  }
  G::tutorial->Stop();
}

void PaintModule::TutorPaintOver(const TutorPaintHint& hint, const Vec3& painted) {
  const Tutorial& t = *G::tutorial;
  if (t.LevelTutorId() != hint.pair.tutorIdx) return;
  if (hint.pair.step >= 0 && hint.pair.step != t.Step()) return;
  // The hint's pos is a point on the ground plane whose y holds world z. The limit applies to the
  // squared distance, a radius of about 1.41 units: offsets of 1 and 0.9 give 1.81 and match, 1
  // and 1 give 2 and do not.
  const float dx = painted.x - hint.pos.x;
  const float dz = painted.z - hint.pos.y;
  if (dx * dx + dz * dz >= 2.0f) return;
  prepareTutorIdx = hint.pair.tutorIdx;
  prepareAnimIdx = hint.pair.animIdx;
}

void PaintModule::OnPaintUpdate(const Vec2& screenPosPercent, const Vec3& mouseWorldPos) {
  // On a long stage, painting near the bottom or the top of the screen
  // moves the camera along the island.
  CameraFollower* cam = G::camera.Get();
  if (cam && cam->pattern == CameraFollower::Pattern::finger &&
      CameraFollower::FingerMovesCamera(screenPosPercent.y)) {
    cam->fingerObj1 = {CameraFollower::X_CENTER, mouseWorldPos.y, mouseWorldPos.z};
  }
  // Hazards that die of paint (the octopus) hear every painting move.
  if (GimmickModule* gm = G::gimmick.Get()) gm->OnPaintUpdate(mouseWorldPos);
  tempMouseWorldPos = mouseWorldPos;
  if (VibrationModule* v = G::vibration.Get()) v->PlayVibration();
  // A matching hint overwrites the stored pair, so the stroke's last match is the one OnPaintEnd
  // shows.
  for (const TutorPaintHint& h : TutorPaintHints()) TutorPaintOver(h, mouseWorldPos);
}

void PaintModule::OnPaintEnd() {
  // Another stroke ending before the count runs out sets it back to 2, so the wait starts over
  // from the latest stroke.
  if (CanPaint()) needRefreshPathCount = 2;
  if (prepareTutorIdx > 0 && prepareAnimIdx > 0) G::tutorial->ShowByAnimIdx(prepareTutorIdx, prepareAnimIdx);
  if (NavModule* n = G::nav.Get()) n->SetCanFingerSearchGoal(true);
  prepareTutorIdx = 0;
  prepareAnimIdx = 0;
  if (firstStartPaint) firstEndPaint = true;
}

void PaintModule::OnNavMeshUpdate() {
  // Rebakes before the first painted stroke has ended do not use up the count. From 2, the first
  // rebake leaves 1 and the second reaches 0 and refreshes; later ones return here.
  if (!firstEndPaint || needRefreshPathCount <= 0) return;
  if (--needRefreshPathCount == 0) {
    if (NavModule* n = G::nav.Get()) n->RefreshPath();
  }
}

}  // namespace ri
