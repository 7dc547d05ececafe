#pragma once
// The game's reaction to painting, one per level, and the painting engine's
// stroke listener: on the first paint of an attempt it resets the rescue
// team's route, while painting it moves the long-stage camera, raises the
// dust, ticks the haptics and prepares tutorial hints, and once a stroke has
// ended it asks the navigation to recompute the team's path on the second
// navigation-mesh rebake after it (the first may still miss the stroke's
// last blocks). The level flow's phase comes from G.level (without a level
// flow painting is always allowed), the team navigation is G.nav, the team
// G.team, the goals G.goals, the long-stage camera G.camera, the haptics
// G.vibration and the tutorial G.tutorial; an unset one is left out.
#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"
#include "terrain/StrokeListener.h"

namespace ri {

class EarthFX;
class NavMeshSurface;
class TerrainTheme;
struct TutorPaintHint;
class World;

class PaintModule : public Component, public StrokeListener {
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

  // The object "PaintModule" with the module, its dust taking `theme`'s
  // material (null: the dust keeps its own).
  static PaintModule* Create(World& w, TerrainTheme* theme);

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

  // ---- the stroke listener ----
  bool HoldsInput() const override { return IsStartDelayed(); }
  bool MayPaint() const override { return CanPaint(); }
  bool FollowsFinger() const override;
  Follow OnStrokeBegin(const Vec3& at) override;
  void OnStrokePath(const Vec3& at) override;
  void OnStrokePainted(const Vec2& screenFraction, const Vec3& at) override { OnPaintUpdate(screenFraction, at); }
  void OnStrokeEnd() override { OnPaintEnd(); }
  void OnPaintFrame(bool painted, const Vec3& from) override;

  std::string_view TypeName() const override { return "PaintModule"; }

 protected:
  // Makes the dust effect under the terrain object.
  void OnCreate() override;
  // Waits until the level's navigation-mesh builder exists, then registers.
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  Task WaitForSurface();
  void TutorPaintOver(const TutorPaintHint& hint, const Vec3& painted);

  Ref<NavMeshSurface> surface_;
  int callback_ = 0;
  bool listening_ = false;
  TerrainTheme* theme_ = nullptr;
  int themeListener_ = 0;
};

}  // namespace ri
