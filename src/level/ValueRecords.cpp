/*
 * Converts the small value records to and from JSON objects. Each record has one field list
 * serving both directions: Read runs it with a JsonFieldReader, Write with a JsonFieldWriter on a
 * fresh object, so the two share the same keys.
 */
#include "level/ValueRecords.h"

namespace ri {

namespace {
// Self deduces to a const type when Write calls this, so one list serves both.
template <class Self, class F>
void Vector2Fields(Self& s, F&& f) {
  f("x", s.x);
  f("y", s.y);
}

template <class Self, class F>
void Vector3Fields(Self& s, F&& f) {
  f("x", s.x);
  f("y", s.y);
  f("z", s.z);
}

template <class Self, class F>
void Color32Fields(Self& s, F&& f) {
  f("r", s.r);
  f("g", s.g);
  f("b", s.b);
  f("a", s.a);
}
}  // namespace

void Vector2Ser::Read(const JsonReader& r) { Vector2Fields(*this, JsonFieldReader{r}); }

Json Vector2Ser::Write() const {
  Json j = Json::object();
  Vector2Fields(*this, JsonFieldWriter{j});
  return j;
}

void Vector3Ser::Read(const JsonReader& r) { Vector3Fields(*this, JsonFieldReader{r}); }

Json Vector3Ser::Write() const {
  Json j = Json::object();
  Vector3Fields(*this, JsonFieldWriter{j});
  return j;
}

void Color32Ser::Read(const JsonReader& rd) { Color32Fields(*this, JsonFieldReader{rd}); }

Json Color32Ser::Write() const {
  Json j = Json::object();
  Color32Fields(*this, JsonFieldWriter{j});
  return j;
}

}  // namespace ri
