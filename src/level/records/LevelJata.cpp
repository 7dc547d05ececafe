/*
 * Reads and writes the text record of a picture level and picks its theme row. Reading goes
 * through the shared field list first and then cuts the two lists that could grow without bound,
 * so later code sees them within their limits.
 */
#include "level/records/LevelJata.h"

#include "level/records/LevelLimits.h"

namespace ri {

int LevelJata::ThemeRow() const {
  constexpr int kIce = 1;
  constexpr int kIceSnowRow = 9;
  if (theme == kIce && weather.find("snow") != std::string::npos) return kIceSnowRow;
  return theme;
}

namespace {
// Every key but `lumps`, which is written first and never read.
constexpr auto kLevelJataFields = [](auto& s, auto&& f) {
  f("tutorID", s.tutorID);
  f("weight", s.weight);
  f("weather", s.weather);
  f("cameraFollow", s.cameraFollow);
  f("helpMePos", s.helpMePos);
  f("helpMeDirH", s.helpMeDirH);
  f("helpMeDirV", s.helpMeDirV);
  f("theme", s.theme);
  f("ocean", s.ocean);
  f("oceanScale", s.oceanScale);
  f("oceanFoam", s.oceanFoam);
  f("oceanTex", s.oceanTex);
  f("helicopter", s.helicopter);
  f("rescuer", s.rescuer);
  f("sufferer", s.sufferer);
  f("traps", s.traps);
  f("hintRoad", s.hintRoad);
};
}  // namespace

void LevelJata::Read(const JsonReader& r) {
  ReadJsonFields(*this, r, kLevelJataFields);
  ClampCountToMax(traps, kMaxTraps, r.KeyPath("traps"));
  TidyHintRoad(hintRoad, r.KeyPath("hintRoad"));
}

Json LevelJata::Write() const {
  Json j = Json::object();
  // Added by hand because the reader shares the field list: a `lumps` entry there would let a text
  // replace the lumps scanned from the picture.
  j["lumps"] = WriteJsonArray(lumps);
  kLevelJataFields(*this, JsonFieldWriter{j});
  return j;
}

}  // namespace ri
