#pragma once
// The first screen after start-up: the game's title over the island and
// "TAP TO START" pulsing gently. One tap anywhere starts.
#include "platform/scene/Component.h"

namespace ri {

class UIButton;
class UIText;

class CoverPage : public Component {
 public:
  std::string_view TypeName() const override { return "CoverPage"; }

  UIButton* button = nullptr;  // the whole page
  UIText* tapLabel = nullptr;

  // What a tap does: the cover goes, the top bar comes.
  void Press();

 protected:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace ri
