#pragma once
// A short trail of soft white dots where the finger paints, so the stroke
// shows under the finger before the road catches up: a dot is laid at the
// painted point each time it has moved `spacing` canvas units, and each
// fades and shrinks away over `life` seconds of game time. The dots are made
// once and reused in turn.
#include <array>

#include "platform/scene/Component.h"

namespace ri {

class GameObject;
class UIArt;
class UIImage;
class World;

class FingerTrail : public Component {
 public:
  static constexpr int kDots = 16;
  std::string_view TypeName() const override { return "FingerTrail"; }

  std::array<UIImage*, kDots> dots{};
  float life = 0.35f;     // seconds a dot lasts
  float spacing = 18.0f;  // canvas units between dots
  float alpha = 0.75f;    // a new dot's opacity

  // Dots shown now.
  int Shown() const;

 protected:
  void OnFrame() override;

 private:
  void Lay(Vec2 at);
  std::array<float, kDots> age_{};
  int next_ = 0;
  bool hasLast_ = false;
  Vec2 last_{0};
  Vec3 lastPainted_{0};
};

// The trail (no dot shown) under `layer`, the help-sign layer of the UI
// canvas: over the island, under the HUD and the pages.
FingerTrail* BuildFingerTrail(World& w, UIArt& art, GameObject* layer, float life, float spacing);

}  // namespace ri
