#pragma once
// The hint button at the right edge: on levels with a tutorial it offers to
// replay the level with the tutorial shown (after a rewarded video on a
// phone); on a level without one whose record has a hint road, to replay it
// with that winning road drawn over the island as a ghost line (TutorUI).
// Its pointing finger shows after more than two losses.
#include "meta/EdgeSlide.h"
#include "platform/scene/Component.h"

namespace ri {

class UIButton;

class SkipButton : public Component {
 public:
  std::string_view TypeName() const override { return "SkipButton"; }

  UIButton* button = nullptr;
  GameObject* finger = nullptr;

  // Slides in when the level has a tutorial or a hint road, the hint is not
  // open, the cover is down and the tutorial is not one shown for free; else out.
  void Refresh();
  void SetFingerOn(bool on);
  // A granted (or free) hint: the level restarts with the tutorial (or the
  // ghost line) shown.
  void OnHintResult(bool granted);

  const EdgeSlide& Slide() const { return slide_; }

 protected:
  void OnCreate() override;

 private:
  void OnPress();
  EdgeSlide slide_{0, 150};
  bool waitingForVideo_ = false;
};

}  // namespace ri
