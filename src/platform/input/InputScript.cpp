/*
 * Turns a JSON array of timed pointer, key and button events into a list sorted by time, then
 * hands it out in step with game time. Load reads a file and gives its text to Parse, which checks
 * the events in file order and stops at the first bad one with a message naming its index. Take
 * walks a cursor through the sorted list, so an event is handed out once until Rewind or a new
 * Parse puts the cursor back.
 */
#include "platform/input/InputScript.h"
#include "platform/data/Files.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/data/Json.h"

namespace ri {

namespace {

// Farthest a world point may lie from the origin on either axis (islands
// span a few hundred units), and the latest event time (as --seconds).
constexpr double kMaxWorldCoord = 100000.0;
constexpr double kMaxEventTime = 1e7;

// absent and malformed share one message in PointError; outOfRange is kept apart so that its
// message can state the limits.
enum class PointRead { ok, absent, malformed, outOfRange };

// [a, b] with both numbers in [lo, hi].
PointRead ReadPoint(const Json& e, const char* key, double lo, double hi, Vec2& out) {
  auto it = e.find(key);
  if (it == e.end()) return PointRead::absent;
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    return PointRead::malformed;
  // The range is checked on the doubles, before narrowing to float, and out is written only when
  // both numbers pass.
  const double a = (*it)[0].get<double>(), b = (*it)[1].get<double>();
  if (!(a >= lo && a <= hi && b >= lo && b <= hi)) return PointRead::outOfRange;
  out = {float(a), float(b)};
  return PointRead::ok;
}

// The reason a point could not be read, or empty when it was.
std::string PointError(PointRead r, const char* key, const char* shape, double lo, double hi) {
  switch (r) {
    case PointRead::ok: return {};
    case PointRead::outOfRange: return fmt::format("\"{}\" is out of range: both numbers must lie in {:g}..{:g}", key, lo, hi);
    case PointRead::absent:
    case PointRead::malformed: break;
  }
  return fmt::format("\"{}\" must be {}", key, shape);
}

}  // namespace

// Events gather in a local list, so a failure at any point leaves the script already held, and its
// cursor, as they were.
bool InputScript::Parse(std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // With exceptions turned off, bad text gives a discarded value instead of a throw.
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return fail("input script is not valid JSON");
  if (!j.is_array()) return fail("input script must be a JSON array of events");
  std::vector<ScriptEvent> events;
  events.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& e = j[i];
    const std::string where = "input script event " + std::to_string(i) + ": ";
    if (!e.is_object()) return fail(where + "not an object");
    ScriptEvent ev;
    auto t = e.find("t");
    // The order matters: get<double>() throws on a value that is not a number, so the type test
    // has to come first.
    if (t == e.end() || !t->is_number() || !std::isfinite(t->get<double>()) || t->get<double>() < 0)
      return fail(where + "\"t\" must be a number of seconds >= 0");
    if (t->get<double>() > kMaxEventTime)
      return fail(where + fmt::format("\"t\" is out of range: at most {:g} seconds", kMaxEventTime));
    ev.t = t->get<double>();
    auto type = e.find("type");
    if (type == e.end() || !type->is_string())
      return fail(where + "\"type\" must be \"down\", \"move\", \"up\", \"key\" or \"press\"");
    const std::string ts = type->get<std::string>();
    if (ts == "down") ev.type = ScriptEvent::Type::down;
    else if (ts == "move") ev.type = ScriptEvent::Type::move;
    else if (ts == "up") ev.type = ScriptEvent::Type::up;
    else if (ts == "key") ev.type = ScriptEvent::Type::key;
    else if (ts == "press") ev.type = ScriptEvent::Type::press;
    else return fail(where + "unknown type \"" + ts + "\"");
    // Key and press events are finished by their own branch and skip the point rules below; their
    // space stays none.
    if (ev.type == ScriptEvent::Type::key) {
      auto k = e.find("key");
      // The key is stored by the assignment inside the condition, which runs only once the value
      // is known to be a string.
      if (k == e.end() || !k->is_string() || (ev.key = KeyFromName(k->get<std::string>())) == Key::unknown)
        return fail(where + "\"key\" must name a key, e.g. \"f3\" or \"space\"");
      events.push_back(ev);
      continue;
    }
    if (ev.type == ScriptEvent::Type::press) {
      auto b = e.find("button");
      if (b == e.end() || !b->is_string() || b->get<std::string>().empty() || b->get<std::string>().size() > 128)
        return fail(where + "\"press\" needs a \"button\" name");
      ev.button = b->get<std::string>();
      events.push_back(ev);
      continue;
    }
    // Presence alone counts here: "world": null is taken as given and then fails in ReadPoint as
    // malformed.
    const bool hasWorld = e.contains("world"), hasScreen = e.contains("screen");
    if (hasWorld && hasScreen) return fail(where + "give \"world\" or \"screen\", not both");
    if (hasWorld) {
      const PointRead r = ReadPoint(e, "world", -kMaxWorldCoord, kMaxWorldCoord, ev.point);
      if (r != PointRead::ok) return fail(where + PointError(r, "world", "[x, z]", -kMaxWorldCoord, kMaxWorldCoord));
      ev.space = ScriptEvent::Space::world;
    } else if (hasScreen) {
      const PointRead r = ReadPoint(e, "screen", 0.0, 1.0, ev.point);
      if (r != PointRead::ok) return fail(where + PointError(r, "screen", "[fx, fy]", 0.0, 1.0));
      ev.space = ScriptEvent::Space::screen;
    } else if (ev.type != ScriptEvent::Type::up) {
      // Only an up may come without a point; it keeps space none, while down and move are refused.
      return fail(where + "\"" + ts + "\" needs a \"world\" or \"screen\" point");
    }
    events.push_back(ev);
  }
  // Equal times keep file order.
  std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
  // Reached only when every event has passed. The cursor goes back to 0 because an old index means
  // nothing in the new list.
  events_ = std::move(events);
  next_ = 0;
  return true;
}

bool InputScript::Load(const std::string& path, std::string* error) {
  std::string text, why;
  if (!ReadFileText(path, text, &why)) {
    if (error) *error = "cannot read input script " + path + " (" + why + ")";
    return false;
  }
  // Parse has already written its reason if error was given, so the path only has to go in front
  // of it.
  if (!Parse(text, error)) {
    if (error) *error = path + ": " + *error;
    return false;
  }
  return true;
}

// The cursor only moves forward, so an earlier time than last call's yields nothing. The 1e-9 lets
// an event play on its frame when summed time steps fall a hair short of its stamp. With events at
// 0.5, 0.5 and 0.9, Take(0.6) sets first to 0 and returns 2; Take(0.8) then sets first to 2 and
// returns 0.
size_t InputScript::Take(double time, size_t* first) {
  *first = next_;
  while (next_ < events_.size() && events_[next_].t <= time + 1e-9) ++next_;
  // When this is 0, first may equal the list's size, so use it as an index only if the count is
  // above 0.
  return next_ - *first;
}

}  // namespace ri
