#pragma once
// The game's reaction to painting, one per level: on the first paint of an
// attempt it resets the rescue team's route, while painting it moves the
// long-stage camera, feeds the octopus hazards, ticks the haptics and
// prepares tutorial hints, and once a stroke has ended it asks the
// navigation to recompute the team's path on the second navigation-mesh
// rebake after it (the first may still miss the stroke's last blocks).
// The level flow's phase comes from G.level (without a level flow the
// terrain is on its own: painting is always allowed), the long-stage camera
// is G.camera; modules not built yet are reached through PaintHooks.
#include <memory>

#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"
#include "terrain/PaintHooks.h"

namespace ri {

class EarthFX;
class NavMeshSurface;
class TerrainTheme;

class PaintModule : public Component {
 public:
  // Set by any paint in this level attempt; cleared at level start only on a
  // first attempt (retry count 0).
  bool firstPaintAsNew = false;
  bool firstStartPaint = false;  // the first stroke of this attempt has painted
  bool firstEndPaint = false;    // a stroke has ended after the first paint
  int needRefreshPathCount = 0;  // rebakes still to wait before the path is recomputed
  int prepareTutorIdx = 0;       // tutorial hint to show when the stroke ends (0: none)
  int prepareAnimIdx = 0;
  Ref<EarthFX> paintFX;          // the dust effect
  Vec3 tempMouseWorldPos{0.0f};  // last painted finger position

  // The links to the other modules (no-ops until set). Not owned when set
  // by pointer; the module keeps a shared one alive.
  void SetHooks(std::shared_ptr<PaintHooks> hooks);
  PaintHooks& Hooks() { return hooks_ ? *hooks_ : fallback_; }

  // ---- the level flow (G.level) ----
  // Painting may change cells: the level is in rescue, past its start
  // delay and neither won nor lost (Level::CanPaint); true without a level.
  bool CanPaint() const;
  // The level's start delay runs (painting reads no input then).
  bool IsStartDelayed() const;
  // Retries of the current level so far (0 on a first attempt).
  int RetryCount() const;

  // At every level start and retry.
  void GameStart();
  // Each frame in which painting changed cells.
  void OnPaintStart();
  // After a stroke's move changed cells: the finger's screen position as
  // fractions of the screen (y up) and its world position.
  void OnPaintUpdate(const Vec2& screenPosPercent, const Vec3& mouseWorldPos);
  // A stroke ended.
  void OnPaintEnd();
  // After each navigation-mesh update (registered with the level's surface).
  void OnNavMeshUpdate();

  // The theme whose dust material the dust takes now and whenever a row is
  // selected (null: the dust keeps its material).
  void SetTheme(TerrainTheme* theme);

  // Whether OnNavMeshUpdate is registered with a navigation surface yet.
  bool IsListening() const { return listening_; }

  std::string_view TypeName() const override { return "PaintModule"; }

 protected:
  // Makes the dust effect under the terrain object.
  void OnCreate() override;
  // Waits until the level's navigation-mesh builder exists, then registers.
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  Task WaitForSurface();
  void TutorPaintOver(int tutorIdx, int animIdx, Vec2 pos, int step, const Vec3& painted);

  std::shared_ptr<PaintHooks> hooks_;
  PaintHooks fallback_;
  Ref<NavMeshSurface> surface_;
  int callback_ = 0;
  bool listening_ = false;
  TerrainTheme* theme_ = nullptr;
  int themeListener_ = 0;
};

}  // namespace ri
