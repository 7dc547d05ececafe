#pragma once
// A "?" over the leader while the team stands stuck: in rescue, after a
// stroke has ended, with no road on to the next goal (no complete path, or
// the held one walked to its end) and the leader still for `delay` seconds. It pops in, follows the leader, and goes the
// moment the leader moves again or the stall ends otherwise.
#include <string_view>

#include "platform/scene/Component.h"

namespace ri {

class GameObject;
class UIText;
class World;

class StallSign : public Component {
 public:
  std::string_view TypeName() const override { return "StallSign"; }

  UIText* mark = nullptr;
  float delay = 1.0f;     // seconds standing still before the sign shows
  float popTime = 0.3f;   // seconds of its pop
  float height = 1.8f;    // world units above the leader's feet
  bool Showing() const { return showing_; }

 protected:
  void OnFrame() override;

 private:
  // The team cannot go on: rescue, a stroke ended, the road to the next goal
  // missing, the leader alive.
  bool RoadMissing(const GameObject*& leader) const;
  void SetShowing(bool on);
  bool showing_ = false;
  bool hasLast_ = false;
  Vec3 last_{0};
  double stillSince_ = 0;
};

// The sign (hidden) under `layer`, the help-sign layer of the UI canvas.
StallSign* BuildStallSign(World& w, GameObject* layer, float delay, float popTime);

}  // namespace ri
