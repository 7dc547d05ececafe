#pragma once
// One key slot of the top bar: dim while empty, lit (with a pop) when a key
// is held for it.
#include "platform/scene/Component.h"

namespace ri {

class KeyIcon : public Component {
 public:
  std::string_view TypeName() const override { return "KeyIcon"; }

  GameObject* offImg = nullptr;
  GameObject* onImg = nullptr;

  bool IsOn() const { return _isOn; }
  void SetOn(bool on);
  // Scale 1.2 in 0.05 s, then back to 1 in 0.05 s.
  void Pop();

 private:
  Task PopSequence();
  bool _isOn = false;
  SeqHandle keyCor;
  TweenHandle keyTween;
};

}  // namespace ri
