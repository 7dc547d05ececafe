/*
 * Turns each service call into one JSON line and passes it to the debug log, the page channel, the
 * open file if there is one, and a bounded queue in memory. The queue and the totals do not depend
 * on the file, so they carry on when it fails.
 */
#include "platform/services/ServiceLog.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Page.h"

namespace ri {

ServiceLog::~ServiceLog() { Close(); }

bool ServiceLog::Open(const std::string& path, std::string* error) {
  Close();
  std::error_code ec;
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  file_ = std::fopen(path.c_str(), "ab");
  if (!file_) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  path_ = path;
  return true;
}

void ServiceLog::Close() {
  if (file_ && std::fclose(file_) != 0) log::NoteWriteFailure("service log " + path_, std::strerror(errno));
  file_ = nullptr;
}

void ServiceLog::Write(std::string_view service, std::string_view event, const Json& fields) {
  Json line = Json::object();
  line["frame"] = frameSource_ ? frameSource_() : int64_t(-1);
  line["service"] = service;
  line["event"] = event;
  // Fields are copied after the three stamps, so a member named frame, service or event replaces
  // the stamp.
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  std::string text = WriteJson(line);
  log::DebugF("service: {}", text);
  page::Post("services", text);
  if (file_) {
    text.push_back('\n');
    // Flushing each line makes a failed write show up here. The file is then dropped, so the
    // failure is noted once and later lines skip this block.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
      log::NoteWriteFailure("service log " + path_, std::string(std::strerror(errno)) + "; it goes on in memory only");
      std::fclose(file_);
      file_ = nullptr;
    }
    text.pop_back();
  }
  if (recent_.size() == kKeptLines) recent_.pop_front();
  recent_.push_back(std::move(text));
  ++count_;
  std::string kind;
  kind.reserve(service.size() + 1 + event.size());
  kind.append(service).append(".").append(event);
  ++kinds_[kind];
}

// Parses the kept lines again, so lines already pushed out of the queue are not counted.
size_t ServiceLog::CountOf(std::string_view service, std::string_view event) const {
  size_t n = 0;
  for (const std::string& s : recent_) {
    Json j;
    if (ParseJson(s, j) && j.value("service", "") == service && j.value("event", "") == event) ++n;
  }
  return n;
}

}  // namespace ri
