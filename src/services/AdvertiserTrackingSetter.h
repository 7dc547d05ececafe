#pragma once
// Sets the advertiser-tracking permission for the ad services where the
// platform asks for one; on this platform there is none, so it does nothing.
#include "platform/scene/Component.h"

namespace ri {

class AdvertiserTrackingSetter : public Component {
 public:
  std::string_view TypeName() const override { return "AdvertiserTrackingSetter"; }
};

}  // namespace ri
