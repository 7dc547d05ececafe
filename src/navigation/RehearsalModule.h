#pragma once
// The opening of every level (G.rehearsal). On an ordinary level it frames
// the whole island and shows the sufferer's help sign; on a long stage it
// looks at the sufferer's end, holds, flies to the rescue team's end and
// hands the camera to the finger. At its end it sets the team navigation's
// mode. A new level start stops a running flight (GameStart) and plays the
// opening again (PlayOpeningCam).
//
// A retry shows no help sign; a retried long stage starts at once over the
// team's end, without the hold and the flight.
//
// On platforms other than phones a left click once the cover page is gone
// skips the long stage's hold and flight.
#include "level/records/ValueRecords.h"
#include "platform/scene/Component.h"

namespace ri {

class CameraFollower;
struct LevelOpening;

class RehearsalModule : public Component {
 public:
  // The team navigation's mode, set when the opening ends and kept across a
  // retry until the next opening ends. The team navigation reads it from
  // here (G.rehearsal->mode).
  enum class NavMode : int { shortest = 0, followFinger = 1 };

  static constexpr float kHoldTime = 1.5f;    // long stage: help sign hold before the flight (s)
  static constexpr float kFlightTime = 1.5f;  // long stage: flight to the team's end (s)
  static constexpr float kSkipSettle = 0.1f;  // wait after a skipped flight (s)
  // Ordinary level: the look point's depth as a fraction of the island's
  // (below the middle, so the HUD at the top covers sea).
  static constexpr float kIslandLookDepth = 0.4f;

  // Help sign: where (canvas units from the centre) and which way its arrow points.
  Vector2Ser helpMePos{86, -217};
  int helpMeDirH = 1, helpMeDirV = 1;
  bool doCamFollow = false;  // a long stage: the camera follows the finger
  bool doSkip = false;       // the player asked to skip the opening
  NavMode mode = NavMode::shortest;
  // The ordinary opening pulls the camera back by at least this much
  // (CameraFollower::OffsetScaleFor's minScale): below 1 frames islands
  // smaller than 16 x 28.8 closer.
  float minOffsetScale = 1.0f;

  // The level's opening settings (help sign, long stage); clears doSkip.
  void SetJata(const LevelOpening& opening);
  // Level start, before PlayOpeningCam: stops a running flight.
  void GameStart();
  // Clears doSkip, stops the module's sequences and starts the opening.
  void PlayOpeningCam();
  // The opening sequence is running.
  bool IsPlaying() const { return playing_; }
  // The flight tween is running.
  bool IsFlying() const;

  std::string_view TypeName() const override { return "RehearsalModule"; }

 protected:
  void OnFrame() override;

 private:
  Task Opening();
  Task OrdinaryOpening(CameraFollower& cam);
  Task LongStageOpening(CameraFollower& cam);
  Task WaitCover();
  void ShowHelpSign();
  void RestOverTeamEnd(CameraFollower& cam);
  void End(NavMode m);
  int RetryCount() const;

  TweenHandle cameraTween_;
  bool playing_ = false;
  bool coverGoneLastFrame_ = false;
};

}  // namespace ri
