#pragma once
// The tutorial overlay: a finger that draws the road over the island, stroke
// by stroke, while the level's tutorial is open. Its animations are data
// (data/Tutorials.json, "animations"); which one plays when is said by the
// level's tutorial id and the moments the modules report (core/Tutorial.h).
//
// A level's tutorial is open when it is one always shown (levels 1 and 2, a
// few tutorial ids; no hint button is offered for them) or when the hint
// button was granted. A new start of a level closes it, a retry keeps it.
// Each new animation played raises the step; a pair gated on a step plays
// only then. This overlay is the game's one "tutorial opened" flag.
//
// A level without a tutorial opens the same way through the hint button when
// its record carries a hint road (its proven winning road): the road is then
// drawn as a faint ghost line just over the island, from the opening's end
// until the level is won or lost; a retry shows it again, a new start ends it.
#include <array>
#include <span>
#include <vector>

#include "core/Tutorial.h"
#include "meta/UIPage.h"

namespace ri {

class DrawList;
class UIArt;
class UIImage;
class World;

class TutorUI : public UIPage, public Tutorial {
 public:
  static constexpr std::array<int, 2> openedLevelIdxs{1, 2};
  static constexpr std::array<int, 10> openedTutorIdxs{338, 339, 340, 341, 342, 343, 344, 345, 349, 350};
  // Drawn over the island and under the HUD; it never takes a tap (the
  // player paints through it).
  static constexpr PageTraits kTraits = kTutorPageTraits;
  // Trail dots a stroke can show at most (made once).
  static constexpr size_t kTrailDots = 96;

  std::string_view TypeName() const override { return "TutorUI"; }
  PageTraits Traits() const override { return kTraits; }

  GameObject* finger = nullptr;   // the hand; its fingertip is the drawing point
  UIImage* fingerImg = nullptr;
  std::vector<UIImage*> trail;    // the road drawn so far (kTrailDots, hidden until used)

  bool isOpen = false;
  int step = 0;
  int lastPlayedAnimIdx = -1;
  // The animations played since the level's start or retry, in order (the
  // run report's).
  std::vector<int> played;

  // The level or its tutorial is one always shown, without the hint button.
  static bool IsOpened(int levelIdx, int tutorIdx);

  // ---- Tutorial ----
  int LevelTutorId() const override;
  int Step() const override { return step; }
  void ShowByAnimIdx(int tutorIdx, int animIdx) override;
  void ShowByLevelIdx(int levelIdx) override;
  void Stop() override;

  // Stops and goes back to the first step (every level start and retry);
  // the ghost line goes too.
  void Restart();

  // ---- the ghost line ----
  static constexpr float kGhostLift = 0.03f;  // above the road's top (y 0), where the strokes are painted
  static constexpr Vec4 kGhostColor{1.0f, 1.0f, 1.0f, 0.5f};
  // Its two edges, darker, so it shows on pale sand and road as on grass.
  static constexpr Vec4 kGhostEdgeColor{0.1f, 0.2f, 0.3f, 0.3f};
  // The line is a band of kGhostLines thin lines kGhostWidth across, each
  // beside the road at a fixed distance (a line of one pixel is lost on the grass).
  static constexpr float kGhostWidth = 0.18f;
  static constexpr int kGhostLines = 8;
  // Shows the level's hint road when the level has no tutorial (nothing when
  // its record has no road). Copies the road: it allocates here, not per frame.
  void ShowGhost();
  void HideGhost();
  // The points drawn now, strokes one after another (none while hidden).
  std::span<const Vec3> GhostPoints() const;
  size_t GhostStrokeCount() const { return ghostShown_ ? ghostEnds_.size() : 0; }
  // Plays animation idx when open: the overlay shows and the finger draws it.
  void PlayAnim(int idx);
  // The animation the finger draws (none while stopped or when the tables
  // lack it) and its time, seconds since it started.
  const TutorAnimation* Playing() const { return anim_; }
  float AnimTime() const { return time_; }
  // Where the fingertip is now (canvas units from the centre) and whether
  // it is down; the pose of the animation at time t.
  struct Pose {
    Vec2 world{0};      // the island point (x, z) under the fingertip
    bool down = false;  // pressed on a stroke (drawing or about to)
    int stroke = -1;    // the stroke being drawn, -1 while resting
    float drawn = 0;    // island units of that stroke drawn so far
  };
  static Pose PoseAt(const TutorAnimation& a, const TutorFingerTiming& timing, float t);

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  // Places the finger and the trail for the current time.
  void Draw();
  void DrawGhost(DrawList& list) const;
  const TutorAnimation* anim_ = nullptr;
  TutorFingerTiming timing_;
  float time_ = 0;
  std::vector<Vec3> ghost_;        // the road's points, strokes one after another
  std::vector<Vec3> ghostSide_;    // per point: the unit step across the road (x, z), joins halved
  std::vector<size_t> ghostEnds_;  // one past each stroke's last point
  bool ghostShown_ = false;
  int overlay_ = 0;
};

// The overlay as a full-canvas child of the UI canvas object.
TutorUI* BuildTutorUI(World& w, UIArt& art, GameObject* canvasRoot);

}  // namespace ri
