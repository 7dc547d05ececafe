/*
 * Reads and writes the small value records through one field list per type, so that both
 * directions use the same keys in the same order.
 */
#include "level/records/ValueRecords.h"

namespace ri {

namespace {
// `auto& s` binds to a const record as well, which lets Write share the list with Read.
constexpr auto kVector2Fields = [](auto& s, auto&& f) {
  f("x", s.x);
  f("y", s.y);
};

constexpr auto kVector3Fields = [](auto& s, auto&& f) {
  f("x", s.x);
  f("y", s.y);
  f("z", s.z);
};

constexpr auto kColor32Fields = [](auto& s, auto&& f) {
  f("r", s.r);
  f("g", s.g);
  f("b", s.b);
  f("a", s.a);
};
}  // namespace

void Vector2Ser::Read(const JsonReader& r) { ReadJsonFields(*this, r, kVector2Fields); }
Json Vector2Ser::Write() const { return WriteJsonFields(*this, kVector2Fields); }

void Vector3Ser::Read(const JsonReader& r) { ReadJsonFields(*this, r, kVector3Fields); }
Json Vector3Ser::Write() const { return WriteJsonFields(*this, kVector3Fields); }

void Color32Ser::Read(const JsonReader& rd) { ReadJsonFields(*this, rd, kColor32Fields); }
Json Color32Ser::Write() const { return WriteJsonFields(*this, kColor32Fields); }

}  // namespace ri
