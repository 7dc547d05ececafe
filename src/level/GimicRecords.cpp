/*
 * Reads and writes the records that single hazard kinds keep as text in `GimicJson::extends`. Most
 * go through a field list shared by `Read` and `Write`, so the two sides use the same keys. The
 * tornado is handled by hand, as its curve is kept as raw JSON. Rock and heart counts are limited
 * after reading, so that a level file can't ask for any number it likes.
 */
#include "level/GimicRecords.h"

#include "level/HazardFields.h"
#include "level/LevelLimits.h"

namespace ri {

namespace {
template <class Self, class F>
void VulcanoFields(Self& s, F&& f) {
  // `f` is passed on without being forwarded, since it is used again for the fields below.
  VolcanoLandingFields(s, f);
  f("eruptTime", s.eruptTime);
  f("sleepTime", s.sleepTime);
  f("vulcanoPattern", s.vulcanoPattern);
  f("vulcanoRockAmountPerTime", s.vulcanoRockAmountPerTime);
  f("vulcanoRockAmount", s.vulcanoRockAmount);
}

template <class Self, class F>
void HunterFields(Self& s, F&& f) {
  f("rotationArr", s.rotationArr);
  f("rotateIntervalArr", s.rotateIntervalArr);
  f("weaponSkin", s.weaponSkin);
  f("angle", s.angle);
  f("radius", s.radius);
}

template <class Self, class F>
void SharkFields(Self& s, F&& f) {
  f("pattern", s.pattern);
  f("swimRadius", s.swimRadius);
  f("speed", s.speed);
  f("viewDistance", s.viewDistance);
  f("jumpPos", s.jumpPos);
}

template <class Self, class F>
void TakoFields(Self& s, F&& f) {
  f("radiusArr", s.radiusArr);
  f("selfRadius", s.selfRadius);
}

template <class Self, class F>
void PortalFields(Self& s, F&& f) {
  f("priority", s.priority);
}

template <class Self, class F>
void SwirlFields(Self& s, F&& f) {
  f("radius", s.radius);
}

}  // namespace

void VulcanoJson::Read(const JsonReader& r) {
  VulcanoFields(*this, JsonFieldReader{r});
  // Limited only once all fields are in. Just the upper end is bounded here: a negative amount
  // gets through, and the volcano then fires nothing in a burst. The key path tells which field of
  // the file was meant.
  ClampToMax(vulcanoRockAmountPerTime, kMaxRockAmount, r.KeyPath("vulcanoRockAmountPerTime"));
  ClampToMax(vulcanoRockAmount, float(kMaxRockAmount), r.KeyPath("vulcanoRockAmount"));
}

Json VulcanoJson::Write() const {
  Json j = Json::object();
  VulcanoFields(*this, JsonFieldWriter{j});
  return j;
}

// A missing "bezier" leaves the member as it was. One of the wrong type does too, but is also
// reported, and "pathPos" is still read.
void TornadoJson::Read(const JsonReader& r) {
  if (const Json* b = r.Find("bezier")) {
    if (b->is_object()) bezier = *b;
    else ReportWrongJsonType(r.KeyPath("bezier"), "an object", *b);
  }
  r.Read("pathPos", pathPos);
}

Json TornadoJson::Write() const {
  Json j = Json::object();
  // An object is written even when `bezier` holds none, so that `Read` accepts the result without
  // a report.
  j["bezier"] = bezier.is_object() ? bezier : Json::object();
  j["pathPos"] = pathPos.Write();
  return j;
}

void HunterJson::Read(const JsonReader& r) {
  HunterFields(*this, JsonFieldReader{r});
}

Json HunterJson::Write() const {
  Json j = Json::object();
  // Fills `j` through the writer, so `j` has to be an object before this call;
  // `GimicJson::SetExtends` then turns the returned value into text.
  HunterFields(*this, JsonFieldWriter{j});
  return j;
}

void SharkJson::Read(const JsonReader& r) {
  SharkFields(*this, JsonFieldReader{r});
}

Json SharkJson::Write() const {
  Json j = Json::object();
  SharkFields(*this, JsonFieldWriter{j});
  return j;
}

void TakoJson::Read(const JsonReader& r) {
  TakoFields(*this, JsonFieldReader{r});
}

Json TakoJson::Write() const {
  Json j = Json::object();
  TakoFields(*this, JsonFieldWriter{j});
  return j;
}

void MermaidJson::Read(const JsonReader& r) {
  MermaidHeartFields(*this, JsonFieldReader{r});
  // The fields come from a shared list that sets no limit, so the count is bounded here, after the
  // read has stored it.
  ClampToMax(heartCount, kMaxHeartCount, r.KeyPath("heartCount"));
}

Json MermaidJson::Write() const {
  Json j = Json::object();
  MermaidHeartFields(*this, JsonFieldWriter{j});
  return j;
}

void PortalJson::Read(const JsonReader& r) {
  PortalFields(*this, JsonFieldReader{r});
}

Json PortalJson::Write() const {
  Json j = Json::object();
  PortalFields(*this, JsonFieldWriter{j});
  return j;
}

void SwirlJson::Read(const JsonReader& r) {
  SwirlFields(*this, JsonFieldReader{r});
}

Json SwirlJson::Write() const {
  Json j = Json::object();
  SwirlFields(*this, JsonFieldWriter{j});
  return j;
}

}  // namespace ri
