#pragma once
// Two logs: the error log (bad data, fixed texts the tests look for) and the
// debug log (developer messages). Both go to stderr and optionally a file.
// Tests capture them with LogCapture.
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace ri::log {

enum class Level { debug, error };

void Write(Level level, std::string_view text);
inline void Error(std::string_view text) { Write(Level::error, text); }
inline void Debug(std::string_view text) { Write(Level::debug, text); }

template <class... A>
void ErrorF(fmt::format_string<A...> f, A&&... a) { Write(Level::error, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void DebugF(fmt::format_string<A...> f, A&&... a) { Write(Level::debug, fmt::format(f, std::forward<A>(a)...)); }

// Also writes both logs to this file (appending); empty closes it.
void SetFile(const std::string& path);
// Writes what the log file holds back to the disk; a failure is noted
// (NoteWriteFailure) like one while writing.
void FlushFile();

// An output of the run (the log file, the service log, the trace) could not
// be written: the first failure of each output is said in one line on the
// error log (never into the log file itself), later ones only counted. The
// command line exits non-zero at the end when any output failed.
void NoteWriteFailure(std::string_view output, std::string_view reason);
int WriteFailureCount();

// Quiet drops the debug log from stderr (the error log always shows).
void SetDebugToStderr(bool on);
// Silences stderr entirely (captures still receive everything).
void SetStderr(bool on);

// Collects every line written while it lives; nests (the innermost sees all).
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<std::string>& Errors() const { return errors_; }
  const std::vector<std::string>& Debugs() const { return debugs_; }
  // True when some error line contains the text.
  bool HasError(std::string_view text) const;
  int CountErrors(std::string_view text) const;
  void Clear();

 private:
  friend void Write(Level, std::string_view);
  std::vector<std::string> errors_;
  std::vector<std::string> debugs_;
  Capture* outer_ = nullptr;
  bool stderrWas_ = true;
};

}  // namespace ri::log
