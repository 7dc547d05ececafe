/*
 * Turns paint events into requests to the hooks, the camera and the haptics. GameStart resets the
 * attempt, OnPaintStart does the work due once per attempt, OnPaintUpdate records a pending hint,
 * and OnPaintEnd shows it and arms a countdown that OnNavMeshUpdate runs down before the path is
 * refreshed. The countdown moves only once WaitForSurface has registered the rebake callback.
 * Destruction removes that callback and the theme listener.
 */
#include "terrain/PaintModule.h"

#include "core/G.h"
#include "core/Level.h"
#include "navigation/CameraFollower.h"
#include "services/VibrationModule.h"

#include "platform/components/NavMeshSurface.h"
#include "platform/scene/GameObject.h"
#include "terrain/EarthFX.h"
#include "terrain/FarmGroup.h"
#include "terrain/TerrainTheme.h"

namespace ri {

namespace {

// Tutorial hints prepared while painting near a point: when the level's
// tutorial is tutorIdx (and, for a step other than -1, its page is at that
// step), painting within a squared distance of 2 of (x, z) prepares animIdx.
struct TutorHint {
  int tutorIdx;
  int animIdx;
  Vec2 pos;
  int step;  // -1: any step
};
constexpr TutorHint kTutorHints[] = {
    {271, 272, {6.62f, 2.79f}, 1},    {261, 291, {7.83f, 10.53f}, -1}, {265, 292, {7.79f, 10.12f}, -1},
    {331, 316, {11.6f, 12.4f}, -1},   {320, 322, {7.41f, 4.11f}, -1},  {184, 185, {11.3f, 5.46f}, -1},
    {190, 337, {10.78f, 10.56f}, -1}, {346, 348, {9.22f, 9.06f}, -1},
};

}  // namespace

void PaintModule::SetHooks(std::shared_ptr<PaintHooks> hooks) { hooks_ = std::move(hooks); }

void PaintModule::OnCreate() {
  if (!paintFX) {
    FarmGroup* group = GetWorld().FindComponent<FarmGroup>(true);
    paintFX = EarthFX::Create(GetWorld(), group ? &group->Object() : nullptr);
  }
  // Catches up on a theme set before the dust existed, when SetTheme found no effect to give the
  // material to.
  if (EarthFX* fx = paintFX.Get(); fx && theme_) fx->SetMaterial(theme_->DustMaterial());
}

void PaintModule::SetTheme(TerrainTheme* theme) {
  if (theme_) theme_->RemoveListener(themeListener_);
  theme_ = theme;
  themeListener_ = 0;
  if (!theme) return;
  if (EarthFX* fx = paintFX.Get()) fx->SetMaterial(theme->DustMaterial());
  // The listener captures a Ref instead of the bare pointer, so an event arriving after this
  // component is gone finds null and stops.
  Ref<PaintModule> self = this;
  themeListener_ = theme->AddTerrainListener([self](ThemeEvent e) {
    PaintModule* m = self.Get();
    if (!m || !m->theme_) return;
    // Only the pointer is dropped: with theme_ null, a later SetTheme or OnDestroyed does not call
    // RemoveListener on a theme that no longer exists.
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

void PaintModule::GameStart() {
  needRefreshPathCount = 0;
  firstStartPaint = false;
  firstEndPaint = false;
  // A retry leaves the flag as it is, so paint from an earlier try of the same level still counts.
  if (RetryCount() == 0) firstPaintAsNew = false;
  Hooks().ClearPathRecorder();
  Hooks().ClearPathDraw();
}

void PaintModule::OnPaintStart() {
  firstPaintAsNew = true;
  PaintHooks& h = Hooks();
  // Later calls in the same attempt skip this block; otherwise the team's start positions would be
  // overwritten in the middle of the attempt.
  if (!firstStartPaint) {
    firstStartPaint = true;
    h.ClearPathRecorder();
    h.ApplyTeamInitPos();
    h.SetHeliGoalPos(0);
  }
  h.StopTutorAnim();
}

void PaintModule::TutorPaintOver(int tutorIdx, int animIdx, Vec2 pos, int step, const Vec3& painted) {
  PaintHooks& h = Hooks();
  if (h.LevelTutorId() != tutorIdx) return;
  if (step >= 0 && step != h.TutorStep()) return;
  const float dx = painted.x - pos.x;
  const float dz = painted.z - pos.y;
  // The hint's y is compared with world z. An offset of (1, 0.5) gives 1.25 and passes, while
  // (1.2, 1) gives 2.44 and is rejected. A later miss does not unset an earlier match, so the hint
  // stays pending after the finger moves on.
  if (dx * dx + dz * dz >= 2.0f) return;
  prepareTutorIdx = tutorIdx;
  prepareAnimIdx = animIdx;
}

void PaintModule::OnPaintUpdate(const Vec2& screenPosPercent, const Vec3& mouseWorldPos) {
  PaintHooks& h = Hooks();
  // On a long stage, painting near the bottom or the top of the screen
  // moves the camera along the island.
  CameraFollower* cam = G::camera.Get();
  if (cam && cam->pattern == CameraFollower::Pattern::finger &&
      CameraFollower::FingerMovesCamera(screenPosPercent.y)) {
    cam->fingerObj1 = {CameraFollower::X_CENTER, mouseWorldPos.y, mouseWorldPos.z};
  }
  h.OnTakoPaintUpdate(mouseWorldPos);
  tempMouseWorldPos = mouseWorldPos;
  if (VibrationModule* v = G::vibration.Get()) v->PlayVibration();
  for (const TutorHint& t : kTutorHints) TutorPaintOver(t.tutorIdx, t.animIdx, t.pos, t.step, mouseWorldPos);
}

void PaintModule::OnPaintEnd() {
  PaintHooks& h = Hooks();
  // Each stroke end starts again from 2, so a stroke that ends after the first rebake of the
  // previous one postpones the refresh by another two rebakes.
  if (CanPaint()) needRefreshPathCount = 2;
  if (prepareTutorIdx > 0 && prepareAnimIdx > 0) h.ShowTutorAnim(prepareTutorIdx, prepareAnimIdx);
  h.SetCanFingerSearchGoal(true);
  prepareTutorIdx = 0;
  prepareAnimIdx = 0;
  // A stroke that changed no cell leaves this false, and OnNavMeshUpdate goes on ignoring rebakes.
  if (firstStartPaint) firstEndPaint = true;
}

void PaintModule::OnNavMeshUpdate() {
  if (!firstEndPaint || needRefreshPathCount <= 0) return;
  // The first rebake takes 2 to 1, the second takes 1 to 0 and refreshes; the guard above then
  // ignores further ones until another stroke ends.
  if (--needRefreshPathCount == 0) Hooks().RefreshPath();
}

}  // namespace ri
