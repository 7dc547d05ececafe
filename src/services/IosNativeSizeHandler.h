#pragma once
// The banner's native size on iOS comes from the ad service on that
// platform; nothing to handle here.
#include "platform/scene/Component.h"

namespace ri {

class IosNativeSizeHandler : public Component {
 public:
  std::string_view TypeName() const override { return "IosNativeSizeHandler"; }
};

}  // namespace ri
