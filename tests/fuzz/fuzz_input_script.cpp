// Fuzzes the input-script parser: arbitrary bytes as a script. A parse
// either fails with a reason, or gives events in time order with finite
// times and points, every one of which is taken exactly once by the time
// the last event's time has come.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ri::InputScript script;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!script.Parse(text, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const auto& events = script.Events();
  double last = -1e300;
  for (const ri::ScriptEvent& e : events) {
    if (!std::isfinite(e.t) || e.t < last) std::abort();
    if (!std::isfinite(e.point.x) || !std::isfinite(e.point.y)) std::abort();
    last = e.t;
  }
  size_t taken = 0, first = 0;
  for (const ri::ScriptEvent& e : events) taken += script.Take(e.t, &first);
  if (taken != events.size() || !script.Finished()) std::abort();
  return 0;
}
