#pragma once
// Tutorial moments. A module that reaches a moment a tutorial level hints at
// (painting near a point, a goal reached, the opening's end, a beast that
// dies, fights or eats, ...) reports it here, and only here:
//
//   ShowTutorMoment("beastEat");                  // the moment's pairs
//   G::tutorial->ShowByAnimIdx(tutorIdx, animIdx);  // one pair it chose itself
//
// Which (tutorial, animation) pairs each named moment plays, and the painting
// hints, are data (data/Tutorials.json, read once when the level scene is
// built; G::tutorials). The tutorial overlay implements Tutorial, sets
// G::tutorial when it is created and puts back Tutorial::None() when it
// goes; without one the base answers "no tutorial" and shows nothing.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"

namespace ri {

class JsonReader;

// Animation animIdx of the tutorial whose id is tutorIdx, for one step of
// the overlay (-1: any step).
struct TutorPair {
  int tutorIdx = 0;
  int animIdx = 0;
  int step = -1;
};

// Painting within a squared distance of 2 of `pos` (x, z) prepares `pair`,
// shown when the stroke ends.
struct TutorPaintHint {
  TutorPair pair;
  Vec2 pos{0.0f};
};

// One finger animation: the finger presses, draws each stroke (a line
// through island points (x, z) on the ground) and lifts, stroke after
// stroke, then rests and starts again.
struct TutorAnimation {
  int animIdx = 0;
  std::vector<std::vector<Vec2>> strokes;
};

// How the finger moves: island units a second while drawing, seconds held
// down before a stroke and lifted after it, and the rest before it starts over.
struct TutorFingerTiming {
  float speed = 6.0f;
  float press = 0.35f;
  float lift = 0.4f;
  float rest = 0.8f;
};

// The tables of data/Tutorials.json:
//   {"paintHints": [{"tutorIdx": 271, "animIdx": 272, "x": 6.62, "z": 2.79, "step": 1}, ...],
//    "moments": {"beastEat": [[44, 45], [271, 275, 4], ...], ...},
//    "animations": {"51": [[[6.6, 3.6], [6.6, 15.5]]], ...},
//    "finger": {"speed": 6, "press": 0.35, "lift": 0.4, "rest": 0.8}}
// A moment's pair is [tutorIdx, animIdx] or [tutorIdx, animIdx, step]; a
// hint without "step" is for any step. Order is kept: it is the call order.
// An animation is a list of strokes, each of two or more [x, z] points; a
// level's own animation has the level's tutorial id as its index.
struct TutorialTables {
  struct Moment {
    std::string name;
    std::vector<TutorPair> pairs;
  };
  std::vector<TutorPaintHint> paintHints;
  std::vector<Moment> moments;
  std::vector<TutorAnimation> animations;
  TutorFingerTiming finger;

  // The pairs of moment `name` (none for a moment the tables do not name).
  std::span<const TutorPair> Pairs(std::string_view name) const;
  // Animation animIdx; none when the tables have no such animation.
  const TutorAnimation* Animation(int animIdx) const;

  // Reads `text` over the tables. A text that is no JSON object logs
  // "Wrong Format : " + name and keeps the tables; a section or an entry of
  // the wrong shape logs "Wrong Format : " + its path and is left out.
  void ReadText(std::string_view text, std::string_view name);
};

// The tables at `path`; none (with an error log) when it cannot be read.
TutorialTables LoadTutorialTables(const std::string& path);

// The tables of the level scene, owned by its world (G::tutorials).
class TutorialData : public Component {
 public:
  TutorialTables tables;
  std::string_view TypeName() const override { return "TutorialData"; }
};

// What the tutorial overlay does for the game. The base is "no tutorial":
// the level has none and nothing is shown.
class Tutorial {
 public:
  virtual ~Tutorial() = default;

  // The current level's tutorial id (-1: none).
  virtual int LevelTutorId() const { return -1; }
  // The overlay's step counter (each new animation played raises it).
  virtual int Step() const { return 0; }
  // Plays animation animIdx when the overlay is open and tutorIdx is the
  // current level's tutorial.
  virtual void ShowByAnimIdx(int /*tutorIdx*/, int /*animIdx*/) {}
  // The opening of level levelIdx has ended: the level's tutorial starts.
  virtual void ShowByLevelIdx(int /*levelIdx*/) {}
  // Hides the overlay (painting starts, a level starts).
  virtual void Stop() {}

  // The instance that does nothing.
  static Tutorial& None();
};

// Moment `name`: each of its pairs for the overlay's current step (or any
// step), in table order, to G::tutorial->ShowByAnimIdx. Nothing without
// tables or for a moment they do not name.
void ShowTutorMoment(std::string_view name);

// The painting hints of G::tutorials (none without tables).
std::span<const TutorPaintHint> TutorPaintHints();

}  // namespace ri
