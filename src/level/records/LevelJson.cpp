/*
 * Reads and writes the JSON form of a level. FromText tests the length before parsing, so an
 * oversized text never reaches the parser and the fresh record is returned with its defaults.
 */
#include "level/records/LevelJson.h"

#include "level/records/LevelLimits.h"

namespace ri {

LevelJson LevelJson::FromText(std::string_view text, std::string_view name) {
  LevelJson level;
  if (LevelRecordTextFits(text, name)) ReadJsonText(text, level, name);
  return level;
}

namespace {
constexpr auto kLevelJsonFields = [](auto& s, auto&& f) {
  f("tutorID", s.tutorID);
  f("weight", s.weight);
  f("theme", s.theme);
  f("levelMode", s.levelMode);
  f("helpMePos", s.helpMePos);
  f("heli", s.heli);
  f("sufferer", s.sufferer);
  f("rescuer", s.rescuer);
  f("goals", s.goals);
  f("gimics", s.gimics);
  f("stars", s.stars);
};
}  // namespace

void LevelJson::Read(const JsonReader& r) {
  ReadJsonFields(*this, r, kLevelJsonFields);
  // Runs after the fields are read, since only then is the count known; 600 hazards become the
  // first 512.
  ClampCountToMax(gimics, kMaxJsonHazards, r.KeyPath("gimics"));
}
Json LevelJson::Write() const { return WriteJsonFields(*this, kLevelJsonFields); }

}  // namespace ri
