#pragma once
// The analytics service: level-progression events (start, complete, fail,
// each with up to three text parts) and design events (one text id). Sending
// never fails toward the game: the service queues or drops on its own, and
// answers nothing.
#include <string_view>

namespace ri {

enum class ProgressionStatus { start = 1, complete = 2, fail = 3 };

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Start-up with the game's keys (never logged).
  virtual void Init(std::string_view gameKey, std::string_view secretKey) = 0;
  virtual void AddProgressionEvent(ProgressionStatus status, std::string_view part1, std::string_view part2,
                                   std::string_view part3) = 0;
  virtual void AddDesignEvent(std::string_view eventId) = 0;
};

}  // namespace ri
