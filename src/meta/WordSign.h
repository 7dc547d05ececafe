#pragma once
// A short word floating up over the world ("Good!", "Excellent!"): it
// bounces in from kPopFrom of its size over kPopTime while it rises to local
// height 50 over 0.4 s, stays 0.2 s and removes itself. While it
// follows a world point it sits 150 UI units above that point's UI position.
#include <string_view>

#include "platform/scene/Component.h"

namespace ri {

class UIText;

class WordSign : public Component {
 public:
  std::string_view TypeName() const override { return "WordSign"; }

  static constexpr float kPopFrom = 0.3f;
  static constexpr float kPopTime = 0.3f;

  UIText* text = nullptr;
  Vec3 worldPos{0};
  bool followWorldPos = false;

  void Setup(std::string_view str);
  // Over its world point now (while it follows one).
  void Follow();

 protected:
  void OnFrame() override;

 private:
  Task Rise();
};

// A word sign reading `text` under `parent`, following the world point,
// already rising.
WordSign* BuildWordSign(World& w, GameObject* parent, std::string_view text, const Vec3& worldPos);

}  // namespace ri
