#pragma once
// The failure page holds nothing: a lost level fades into a retry instead.
// It keeps its slot in the UI so a later design can fill it.
#include "platform/scene/Component.h"

namespace ri {

class FailedPage : public Component {
 public:
  std::string_view TypeName() const override { return "FailedPage"; }
};

}  // namespace ri
