/*
 * Turns each analytics or attribution call into one ServiceLog line. Both classes work alike: the
 * senders return when there is no log, otherwise they build a Json of fields and hand it to Write.
 * Init sets a flag, with or without a log, and the senders read it to decide whether to mark their
 * line.
 */
#include "platform/services/LocalEventServices.h"

#include "platform/services/ServiceLog.h"

namespace ri {

namespace {
const char* ProgressionEventName(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::start: return "ProgressionStart";
    case ProgressionStatus::complete: return "ProgressionComplete";
    case ProgressionStatus::fail: return "ProgressionFail";
  }
  return "Progression";
}
}  // namespace

void LocalAnalyticsService::Init(std::string_view gameKey, std::string_view secretKey) {
  if (log_) log_->Write("analytics", "Init", {{"keysGiven", !gameKey.empty() && !secretKey.empty()}});
  inited_ = true;
}

void LocalAnalyticsService::AddProgressionEvent(ProgressionStatus status, std::string_view part1,
                                                std::string_view part2, std::string_view part3) {
  if (!log_) return;
  Json parts = Json::array();
  // Empty parts are dropped, so the array closes up: "All", "", "x" logs as ["All","x"], and a
  // position no longer tells which argument it came from.
  for (std::string_view p : {part1, part2, part3})
    if (!p.empty()) parts.push_back(p);
  Json fields = {{"parts", std::move(parts)}};
  if (!inited_) fields["inited"] = false;
  log_->Write("analytics", ProgressionEventName(status), fields);
}

void LocalAnalyticsService::AddDesignEvent(std::string_view eventId) {
  if (!log_) return;
  Json fields = {{"id", eventId}};
  if (!inited_) fields["inited"] = false;
  log_->Write("analytics", "Design", fields);
}

void LocalAttributionService::Init(std::string_view apiKey) {
  if (log_) log_->Write("attribution", "Init", {{"keyGiven", !apiKey.empty()}});
  inited_ = true;
}

void LocalAttributionService::SendEvent(std::string_view eventName) {
  if (!log_) return;
  Json fields = {{"name", eventName}};
  if (!inited_) fields["inited"] = false;
  log_->Write("attribution", "Event", fields);
}

}  // namespace ri
