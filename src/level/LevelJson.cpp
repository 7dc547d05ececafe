/*
 * Maps a whole JSON level to and from its record. Read and Write list the same keys by hand, so a
 * field added to one must be added to the other or it is lost on loading or saving.
 */
#include "level/LevelJson.h"

namespace ri {

// Returns a level whatever the text held; a failed read is not signalled to the caller.
LevelJson LevelJson::FromText(std::string_view text, std::string_view name) {
  LevelJson level;
  ReadJsonText(text, level, name);
  return level;
}

void LevelJson::Read(const JsonReader& r) {
  r.Read("tutorID", tutorID);
  r.Read("weight", weight);
  r.Read("theme", theme);
  r.Read("levelMode", levelMode);
  r.Read("helpMePos", helpMePos);
  r.Read("heli", heli);
  r.Read("sufferer", sufferer);
  r.Read("rescuer", rescuer);
  r.Read("goals", goals);
  r.Read("gimics", gimics);
  r.Read("stars", stars);
}

Json LevelJson::Write() const {
  Json j = Json::object();
  j["tutorID"] = tutorID;
  j["weight"] = weight;
  j["theme"] = theme;
  j["levelMode"] = levelMode;
  j["helpMePos"] = helpMePos.Write();
  j["heli"] = heli.Write();
  j["sufferer"] = sufferer.Write();
  j["rescuer"] = rescuer.Write();
  j["goals"] = WriteJsonArray(goals);
  j["gimics"] = WriteJsonArray(gimics);
  j["stars"] = WriteJsonArray(stars);
  return j;
}

}  // namespace ri
