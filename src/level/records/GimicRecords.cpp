/*
 * Reads and writes the hazard kinds' own records. Most go through one field list for both
 * directions, and two of those lists come from HazardFields.h, so their keys match the picture
 * trap record's. The volcano and mermaid records cap their counts once the fields are read; the
 * tornado record handles its free-form path object by hand.
 */
#include "level/records/GimicRecords.h"

#include "level/records/HazardFields.h"
#include "level/records/LevelLimits.h"

namespace ri {

namespace {
constexpr auto kVulcanoFields = [](auto& s, auto&& f) {
  // Visits the four landing sector fields first, so they precede the volcano's own keys.
  kVolcanoLandingFields(s, f);
  f("eruptTime", s.eruptTime);
  f("sleepTime", s.sleepTime);
  f("vulcanoPattern", s.vulcanoPattern);
  f("vulcanoRockAmountPerTime", s.vulcanoRockAmountPerTime);
  f("vulcanoRockAmount", s.vulcanoRockAmount);
};

// The two arrays run in parallel: entry i of each describes the same turning step.
constexpr auto kHunterFields = [](auto& s, auto&& f) {
  f("rotationArr", s.rotationArr);
  f("rotateIntervalArr", s.rotateIntervalArr);
  f("weaponSkin", s.weaponSkin);
  f("angle", s.angle);
  f("radius", s.radius);
};

constexpr auto kSharkFields = [](auto& s, auto&& f) {
  f("pattern", s.pattern);
  f("swimRadius", s.swimRadius);
  f("speed", s.speed);
  f("viewDistance", s.viewDistance);
  f("jumpPos", s.jumpPos);
};

constexpr auto kTakoFields = [](auto& s, auto&& f) {
  f("radiusArr", s.radiusArr);
  f("selfRadius", s.selfRadius);
};

constexpr auto kPortalFields = [](auto& s, auto&& f) {
  f("priority", s.priority);
};

constexpr auto kSwirlFields = [](auto& s, auto&& f) {
  f("radius", s.radius);
};

}  // namespace

void VulcanoJson::Read(const JsonReader& r) {
  ReadJsonFields(*this, r, kVulcanoFields);
  // The caps come after the read because they act on the values just loaded. KeyPath gives the
  // key's place in the document for reporting.
  ClampToMax(vulcanoRockAmountPerTime, kMaxRockAmount, r.KeyPath("vulcanoRockAmountPerTime"));
  ClampToMax(vulcanoRockAmount, float(kMaxRockAmount), r.KeyPath("vulcanoRockAmount"));
}

Json VulcanoJson::Write() const { return WriteJsonFields(*this, kVulcanoFields); }

void TornadoJson::Read(const JsonReader& r) {
  // A missing or wrongly typed bezier leaves the member as it was, which is an empty object in a
  // fresh record, so HasPath stays false. pathPos is read in either case.
  if (const Json* b = r.Find("bezier")) {
    if (b->is_object()) bezier = *b;
    else ReportWrongJsonType(r.KeyPath("bezier"), "an object", *b);
  }
  r.Read("pathPos", pathPos);
}

Json TornadoJson::Write() const {
  Json j = Json::object();
  // The member is public and can hold any JSON value; a non-object is written as an empty object,
  // so the output passes the type check in Read.
  j["bezier"] = bezier.is_object() ? bezier : Json::object();
  j["pathPos"] = pathPos.Write();
  return j;
}

void HunterJson::Read(const JsonReader& r) { ReadJsonFields(*this, r, kHunterFields); }
Json HunterJson::Write() const { return WriteJsonFields(*this, kHunterFields); }

void SharkJson::Read(const JsonReader& r) { ReadJsonFields(*this, r, kSharkFields); }
Json SharkJson::Write() const { return WriteJsonFields(*this, kSharkFields); }

void TakoJson::Read(const JsonReader& r) { ReadJsonFields(*this, r, kTakoFields); }
Json TakoJson::Write() const { return WriteJsonFields(*this, kTakoFields); }

void MermaidJson::Read(const JsonReader& r) {
  ReadJsonFields(*this, r, kMermaidHeartFields);
  ClampToMax(heartCount, kMaxHeartCount, r.KeyPath("heartCount"));
}

Json MermaidJson::Write() const { return WriteJsonFields(*this, kMermaidHeartFields); }

void PortalJson::Read(const JsonReader& r) { ReadJsonFields(*this, r, kPortalFields); }
Json PortalJson::Write() const { return WriteJsonFields(*this, kPortalFields); }

void SwirlJson::Read(const JsonReader& r) { ReadJsonFields(*this, r, kSwirlFields); }
Json SwirlJson::Write() const { return WriteJsonFields(*this, kSwirlFields); }

}  // namespace ri
