#pragma once
// The install-attribution service: named milestone events. Like analytics it
// queues or drops on its own and answers nothing.
#include <string_view>

namespace ri {

class AttributionService {
 public:
  virtual ~AttributionService() = default;
  // Start-up with the API key (never logged).
  virtual void Init(std::string_view apiKey) = 0;
  virtual void SendEvent(std::string_view eventName) = 0;
};

}  // namespace ri
