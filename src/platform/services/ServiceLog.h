#pragma once
// The local record of what the game asked of its phone services (ads,
// analytics, attribution, haptics, review): one JSON object per line,
//   {"frame":120,"service":"ads","event":"ShowInterstitial","ready":true}
// appended to a file when one is open, and the most recent lines kept in
// memory for tests and reports. Lines are stamped with the game frame, never
// the wall clock, so the same run writes the same log. Secrets never belong
// in a line: callers pass what happened, not the keys they used.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/data/Json.h"

namespace ri {

class ServiceLog {
 public:
  ServiceLog() = default;
  ~ServiceLog();
  ServiceLog(const ServiceLog&) = delete;
  ServiceLog& operator=(const ServiceLog&) = delete;

  // Appends to `path` (created with its folder when missing). False, with
  // *error, when it cannot be opened; the log then keeps lines in memory only.
  bool Open(const std::string& path, std::string* error = nullptr);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  // Where the frame stamp comes from (the game clock); unset stamps -1.
  void SetFrameSource(std::function<int64_t()> source) { frameSource_ = std::move(source); }

  // One line: frame, service, event, then `fields`' members in their order.
  void Write(std::string_view service, std::string_view event, const Json& fields = Json::object());

  // The most recent lines (at most kKeptLines), oldest first, and how many
  // were written in all.
  static constexpr size_t kKeptLines = 512;
  const std::deque<std::string>& Recent() const { return recent_; }
  uint64_t Count() const { return count_; }
  // How many of the kept lines are of this service and event.
  size_t CountOf(std::string_view service, std::string_view event) const;
  // Lines written in all, by kind ("analytics.ProgressionStart", ...), in
  // the kinds' alphabetical order.
  const std::map<std::string, uint64_t, std::less<>>& CountsByKind() const { return kinds_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::function<int64_t()> frameSource_;
  std::deque<std::string> recent_;
  uint64_t count_ = 0;
  std::map<std::string, uint64_t, std::less<>> kinds_;
};

}  // namespace ri
