/*
 * Sends each log line to the live captures, then to stderr and the log file as the current
 * switches allow. One shared state, built on first use, holds the loggers, the switches and the
 * list of failed outputs. A write error in the log file comes back through its error handler into
 * NoteWriteFailure, which reports it by calling Write again. The sinks are the single-threaded
 * kind and nothing here locks, so calls must not overlap between threads.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace ri::log {
namespace {

struct State {
  std::shared_ptr<spdlog::logger> err;
  std::shared_ptr<spdlog::logger> file;
  std::vector<std::string> failedOutputs;  // each said once
  int failures = 0;
  bool debugToStderr = true;
  bool toStderr = true;
  Capture* capture = nullptr;

  State() {
    err = std::make_shared<spdlog::logger>("ri", std::make_shared<spdlog::sinks::stderr_sink_st>());
    err->set_pattern("[%l] %v");
    err->set_level(spdlog::level::debug);
  }
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void Write(Level level, std::string_view text) {
  State& s = S();
  // Walks from the innermost capture outwards, so with two nested captures both receive the line.
  for (Capture* c = s.capture; c; c = c->outer_) {
    (level == Level::error ? c->errors_ : c->debugs_).emplace_back(text);
  }
  const auto lvl = level == Level::error ? spdlog::level::err : spdlog::level::debug;
  // The text is passed as an argument to "{}" so that braces in it are not read as a format.
  if (s.toStderr && (level == Level::error || s.debugToStderr)) s.err->log(lvl, "{}", text);
  if (s.file) s.file->log(lvl, "{}", text);
}

void NoteWriteFailure(std::string_view output, std::string_view reason) {
  State& s = S();
  ++s.failures;
  for (const std::string& o : s.failedOutputs)
    if (o == output) return;
  s.failedOutputs.emplace_back(output);
  // Not into the log file: it may be the output that failed, and this may
  // run inside its own error handler.
  const std::shared_ptr<spdlog::logger> file = std::move(s.file);
  Write(Level::error, fmt::format("Cannot write the {}: {}", output, reason));
  s.file = file;
}

int WriteFailureCount() { return S().failures; }

void FlushFile() {
  if (State& s = S(); s.file) s.file->flush();
}

void SetFile(const std::string& path) {
  State& s = S();
  s.file.reset();
  if (path.empty()) return;
  try {
    s.file = std::make_shared<spdlog::logger>(
        "ri-file", std::make_shared<spdlog::sinks::basic_file_sink_st>(path, false));
    s.file->set_pattern("%Y-%m-%dT%H:%M:%S.%e [%l] %v");
    s.file->set_error_handler([output = "log file " + path](const std::string& why) { NoteWriteFailure(output, why); });
    s.file->set_level(spdlog::level::debug);
    // Debug lines may stay buffered until an error line or FlushFile.
    s.file->flush_on(spdlog::level::err);
  } catch (const std::exception& e) {
    s.file.reset();
    Write(Level::error, std::string("Cannot open log file ") + path + ": " + e.what());
  }
}

void SetDebugToStderr(bool on) { S().debugToStderr = on; }
void SetStderr(bool on) { S().toStderr = on; }

Capture::Capture() {
  State& s = S();
  outer_ = s.capture;
  s.capture = this;
  stderrWas_ = s.toStderr;
  s.toStderr = false;
}

// Captures must end in reverse order of creation, since each puts back the outer capture and
// stderr switch it found.
Capture::~Capture() {
  State& s = S();
  s.capture = outer_;
  s.toStderr = stderrWas_;
}

bool Capture::HasError(std::string_view text) const { return CountErrors(text) > 0; }

int Capture::CountErrors(std::string_view text) const {
  int n = 0;
  // Counts lines, not occurrences; an empty text matches every line.
  for (const auto& e : errors_)
    if (e.find(text) != std::string::npos) ++n;
  return n;
}

void Capture::Clear() {
  errors_.clear();
  debugs_.clear();
}

}  // namespace ri::log
