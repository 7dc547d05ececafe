/*
 * Maps one level record to and from JSON and picks its theme row. Read and Write spell out their
 * keys separately, so a new field has to be added to both; lumps is the exception, written here
 * but left untouched by Read.
 */
#include "level/LevelJata.h"

namespace ri {

int LevelJata::ThemeRow() const {
  constexpr int kIce = 1;
  constexpr int kIceSnowRow = 9;
  // A substring match that respects case: theme 1 with weather "lightsnow" gives row 9, while
  // theme 2 with the same weather stays 2.
  if (theme == kIce && weather.find("snow") != std::string::npos) return kIceSnowRow;
  return theme;
}

void LevelJata::Read(const JsonReader& r) {
  r.Read("tutorID", tutorID);
  r.Read("weight", weight);
  r.Read("weather", weather);
  r.Read("cameraFollow", cameraFollow);
  r.Read("helpMePos", helpMePos);
  r.Read("helpMeDirH", helpMeDirH);
  r.Read("helpMeDirV", helpMeDirV);
  r.Read("theme", theme);
  r.Read("ocean", ocean);
  r.Read("oceanScale", oceanScale);
  r.Read("oceanFoam", oceanFoam);
  r.Read("oceanTex", oceanTex);
  r.Read("helicopter", helicopter);
  r.Read("rescuer", rescuer);
  r.Read("sufferer", sufferer);
  r.Read("traps", traps);
}

Json LevelJata::Write() const {
  Json j = Json::object();
  j["lumps"] = WriteJsonArray(lumps);
  j["tutorID"] = tutorID;
  j["weight"] = weight;
  j["weather"] = weather;
  j["cameraFollow"] = cameraFollow;
  j["helpMePos"] = helpMePos.Write();
  j["helpMeDirH"] = helpMeDirH;
  j["helpMeDirV"] = helpMeDirV;
  j["theme"] = theme;
  j["ocean"] = ocean;
  j["oceanScale"] = JsonFloat(oceanScale);
  j["oceanFoam"] = JsonFloat(oceanFoam);
  j["oceanTex"] = oceanTex;
  j["helicopter"] = helicopter.Write();
  j["rescuer"] = rescuer.Write();
  j["sufferer"] = sufferer.Write();
  j["traps"] = WriteJsonArray(traps);
  return j;
}

}  // namespace ri
