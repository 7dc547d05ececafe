#include "level/GimicRecords.h"

#include "level/LevelLimits.h"

namespace ri {

void VulcanoJson::Read(const JsonReader& r) {
  r.Read("radiusMin", radiusMin);
  r.Read("radiusMax", radiusMax);
  r.Read("angleMin", angleMin);
  r.Read("angleMax", angleMax);
  r.Read("eruptTime", eruptTime);
  r.Read("sleepTime", sleepTime);
  r.Read("vulcanoPattern", vulcanoPattern);
  r.Read("vulcanoRockAmountPerTime", vulcanoRockAmountPerTime);
  r.Read("vulcanoRockAmount", vulcanoRockAmount);
  ClampToMax(vulcanoRockAmountPerTime, kMaxRockAmount, r.KeyPath("vulcanoRockAmountPerTime"));
  ClampToMax(vulcanoRockAmount, float(kMaxRockAmount), r.KeyPath("vulcanoRockAmount"));
}

Json VulcanoJson::Write() const {
  Json j = Json::object();
  j["radiusMin"] = JsonFloat(radiusMin);
  j["radiusMax"] = JsonFloat(radiusMax);
  j["angleMin"] = JsonFloat(angleMin);
  j["angleMax"] = JsonFloat(angleMax);
  j["eruptTime"] = JsonFloat(eruptTime);
  j["sleepTime"] = JsonFloat(sleepTime);
  j["vulcanoPattern"] = vulcanoPattern;
  j["vulcanoRockAmountPerTime"] = vulcanoRockAmountPerTime;
  j["vulcanoRockAmount"] = JsonFloat(vulcanoRockAmount);
  return j;
}

void TornadoJson::Read(const JsonReader& r) {
  if (const Json* b = r.Find("bezier")) {
    if (b->is_object()) bezier = *b;
    else ReportWrongJsonType(r.KeyPath("bezier"), "an object", *b);
  }
  r.Read("pathPos", pathPos);
}

Json TornadoJson::Write() const {
  Json j = Json::object();
  j["bezier"] = bezier.is_object() ? bezier : Json::object();
  j["pathPos"] = pathPos.Write();
  return j;
}

void HunterJson::Read(const JsonReader& r) {
  r.Read("rotationArr", rotationArr);
  r.Read("rotateIntervalArr", rotateIntervalArr);
  r.Read("weaponSkin", weaponSkin);
  r.Read("angle", angle);
  r.Read("radius", radius);
}

Json HunterJson::Write() const {
  Json j = Json::object();
  j["rotationArr"] = JsonFloatArray(rotationArr);
  j["rotateIntervalArr"] = JsonFloatArray(rotateIntervalArr);
  j["weaponSkin"] = weaponSkin;
  j["angle"] = JsonFloat(angle);
  j["radius"] = JsonFloat(radius);
  return j;
}

void SharkJson::Read(const JsonReader& r) {
  r.Read("pattern", pattern);
  r.Read("swimRadius", swimRadius);
  r.Read("speed", speed);
  r.Read("viewDistance", viewDistance);
  r.Read("jumpPos", jumpPos);
}

Json SharkJson::Write() const {
  Json j = Json::object();
  j["pattern"] = pattern;
  j["swimRadius"] = JsonFloat(swimRadius);
  j["speed"] = JsonFloat(speed);
  j["viewDistance"] = JsonFloat(viewDistance);
  j["jumpPos"] = jumpPos.Write();
  return j;
}

void TakoJson::Read(const JsonReader& r) {
  r.Read("radiusArr", radiusArr);
  r.Read("selfRadius", selfRadius);
}

Json TakoJson::Write() const {
  Json j = Json::object();
  j["radiusArr"] = JsonFloatArray(radiusArr);
  j["selfRadius"] = JsonFloat(selfRadius);
  return j;
}

void MermaidJson::Read(const JsonReader& r) {
  r.Read("heartCount", heartCount);
  r.Read("heartBeginAngle", heartBeginAngle);
  r.Read("heartFlyDis", heartFlyDis);
  r.Read("heartFlySpeed", heartFlySpeed);
  r.Read("heartShootTime", heartShootTime);
  r.Read("swimTime", swimTime);
  ClampToMax(heartCount, kMaxHeartCount, r.KeyPath("heartCount"));
}

Json MermaidJson::Write() const {
  Json j = Json::object();
  j["heartCount"] = heartCount;
  j["heartBeginAngle"] = JsonFloat(heartBeginAngle);
  j["heartFlyDis"] = JsonFloat(heartFlyDis);
  j["heartFlySpeed"] = JsonFloat(heartFlySpeed);
  j["heartShootTime"] = JsonFloat(heartShootTime);
  j["swimTime"] = JsonFloat(swimTime);
  return j;
}

void PortalJson::Read(const JsonReader& r) { r.Read("priority", priority); }

Json PortalJson::Write() const {
  Json j = Json::object();
  j["priority"] = JsonFloat(priority);
  return j;
}

void SwirlJson::Read(const JsonReader& r) { r.Read("radius", radius); }

Json SwirlJson::Write() const {
  Json j = Json::object();
  j["radius"] = JsonFloat(radius);
  return j;
}

}  // namespace ri
