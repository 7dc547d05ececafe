#pragma once
// The local stand-ins for the analytics and attribution services: each event
// becomes one line of the service log (service "analytics" or
// "attribution"), with what was sent and never the keys.
//   analytics:   ProgressionStart / ProgressionComplete / ProgressionFail
//                {"parts":["All","005","Level_Progress"]}, Design {"id":"hint:3"}
//   attribution: Event {"name":"stage10_complete"}
// An event sent before Init is still written, marked "inited":false.
#include "platform/services/AnalyticsService.h"
#include "platform/services/AttributionService.h"

namespace ri {

class ServiceLog;

class LocalAnalyticsService final : public AnalyticsService {
 public:
  explicit LocalAnalyticsService(ServiceLog* log) : log_(log) {}
  void Init(std::string_view gameKey, std::string_view secretKey) override;
  void AddProgressionEvent(ProgressionStatus status, std::string_view part1, std::string_view part2,
                           std::string_view part3) override;
  void AddDesignEvent(std::string_view eventId) override;
  bool Initialized() const { return inited_; }

 private:
  ServiceLog* log_;
  bool inited_ = false;
};

class LocalAttributionService final : public AttributionService {
 public:
  explicit LocalAttributionService(ServiceLog* log) : log_(log) {}
  void Init(std::string_view apiKey) override;
  void SendEvent(std::string_view eventName) override;
  bool Initialized() const { return inited_; }

 private:
  ServiceLog* log_;
  bool inited_ = false;
};

}  // namespace ri
