#pragma once
// A "!" over a predator the moment it notices a way to its prey: when it
// turns from its own beat (or standing) to a chase of something it can
// reach. The sign pops in over the predator, follows it for `showTime`
// seconds and shrinks away; a predator that loses its way and finds it again
// shows it again. Nothing shows once the level is won or lost.
//
// Polls the hazards of the level (G.gimmick) every frame; a sign is made the
// first time a predator needs one and kept for it (and for the predators of
// later levels once it is gone).
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ri {

class Gimic;
class UIText;
class World;

class NoticeSigns : public Component {
 public:
  std::string_view TypeName() const override { return "NoticeSigns"; }

  float showTime = 1.2f;  // seconds a sign stays up
  float popTime = 0.25f;  // seconds of its pop in and of its shrink away
  float height = 2.2f;    // world units above the predator's feet

  // How many signs are up now, and the canvas position of the first one's
  // anchor (for the tests; (0, 0) with none).
  size_t ShownCount() const;
  Vec2 FirstShownPosition() const;

 protected:
  void OnFrame() override;

 private:
  struct Watch {
    Ref<Gimic> who;
    bool chasing = false;
    GameObject* sign = nullptr;  // none until first needed
    double shownAt = -1;         // game time it popped in; < 0 hidden
    bool shrinking = false;
  };
  void Show(Watch& w, double now);
  void Hide(Watch& w);
  GameObject* MakeSign();
  std::vector<Watch> watches_;
  std::vector<GameObject*> spare_;  // signs of predators that are gone
};

// The signs' holder (full canvas) under `layer`, the help-sign layer.
NoticeSigns* BuildNoticeSigns(World& w, GameObject* layer, float showTime, float popTime);

}  // namespace ri
