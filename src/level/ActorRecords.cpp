/*
 * Turns the records of the helicopter, sufferer, rescuer, goal and star into JSON and back. Each
 * record has one field list that calls a visitor with key and member; `Read` passes a reader and
 * `Write` a writer. A key changed in the list therefore changes on both sides, and levels saved
 * with the old key no longer fill that field.
 */
#include "level/ActorRecords.h"

namespace ri {

namespace {
// `Self` is deduced as const from `Write` and as non-const from `Read`, so one list serves both.
template <class Self, class F>
void HeliFields(Self& s, F&& f) {
  f("pos", s.pos);
  f("eulY", s.eulY);
}

template <class Self, class F>
void SuffererFields(Self& s, F&& f) {
  f("pos", s.pos);
  f("eulY", s.eulY);
  f("skin", s.skin);
}

template <class Self, class F>
void RescuerFields(Self& s, F&& f) {
  f("pos0", s.pos0);
  f("pos1", s.pos1);
  f("eulY0", s.eulY0);
}

template <class Self, class F>
void GoalFields(Self& s, F&& f) {
  f("pos", s.pos);
  f("priority", s.priority);
}

template <class Self, class F>
void StarFields(Self& s, F&& f) {
  f("pos", s.pos);
  f("type", s.type);
}
}  // namespace

void HeliJson::Read(const JsonReader& r) { HeliFields(*this, JsonFieldReader{r}); }

Json HeliJson::Write() const {
  // The object must exist before the writer, which fills it in place.
  Json j = Json::object();
  HeliFields(*this, JsonFieldWriter{j});
  return j;
}

void SuffererJson::Read(const JsonReader& r) { SuffererFields(*this, JsonFieldReader{r}); }

Json SuffererJson::Write() const {
  Json j = Json::object();
  SuffererFields(*this, JsonFieldWriter{j});
  return j;
}

void RescuerJson::Read(const JsonReader& r) { RescuerFields(*this, JsonFieldReader{r}); }

Json RescuerJson::Write() const {
  Json j = Json::object();
  RescuerFields(*this, JsonFieldWriter{j});
  return j;
}

void GoalJson::Read(const JsonReader& r) { GoalFields(*this, JsonFieldReader{r}); }

Json GoalJson::Write() const {
  Json j = Json::object();
  GoalFields(*this, JsonFieldWriter{j});
  return j;
}

void StarJson::Read(const JsonReader& r) { StarFields(*this, JsonFieldReader{r}); }

Json StarJson::Write() const {
  Json j = Json::object();
  StarFields(*this, JsonFieldWriter{j});
  return j;
}

}  // namespace ri
