#pragma once
// Paper confetti over the UI. `sides` bursts from the two lower corners up
// and inwards (a completed level); `rain` drifts down from the top edge (the
// sufferer picked up). Shown, it plays once; hidden, it stops. The pieces
// are made once and reused; their colours come from the theme's palette.
#include <vector>

#include "platform/core/Random.h"
#include "platform/scene/Component.h"

namespace ri {

class UIImage;

class Confetti : public Component {
 public:
  enum class Style { sides, rain };
  std::string_view TypeName() const override { return "Confetti"; }

  Style style = Style::sides;
  int pieceCount = 70;
  float lifetime = 3.2f;  // s until every piece is gone
  std::vector<Vec4> palette{{1, 0.3f, 0.35f, 1}, {1, 0.8f, 0.2f, 1}, {0.3f, 0.8f, 1, 1}, {0.5f, 0.9f, 0.4f, 1},
                            {0.8f, 0.5f, 1, 1}};

  bool Playing() const { return playing_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  struct Piece {
    UIImage* image = nullptr;
    Vec2 pos{0}, vel{0};
    float spin = 0, angle = 0, flutter = 0;
  };
  void Launch();
  std::vector<Piece> pieces_;
  Random random_{0xC0FFEEull};
  float age_ = 0;
  bool playing_ = false;
};

}  // namespace ri
