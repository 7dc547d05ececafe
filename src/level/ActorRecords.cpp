#include "level/ActorRecords.h"

namespace ri {

void HeliJson::Read(const JsonReader& r) {
  r.Read("pos", pos);
  r.Read("eulY", eulY);
}

Json HeliJson::Write() const {
  Json j = Json::object();
  j["pos"] = pos.Write();
  j["eulY"] = JsonFloat(eulY);
  return j;
}

void SuffererJson::Read(const JsonReader& r) {
  r.Read("pos", pos);
  r.Read("eulY", eulY);
  r.Read("skin", skin);
}

Json SuffererJson::Write() const {
  Json j = Json::object();
  j["pos"] = pos.Write();
  j["eulY"] = JsonFloat(eulY);
  j["skin"] = skin;
  return j;
}

void RescuerJson::Read(const JsonReader& r) {
  r.Read("pos0", pos0);
  r.Read("pos1", pos1);
  r.Read("eulY0", eulY0);
}

Json RescuerJson::Write() const {
  Json j = Json::object();
  j["pos0"] = pos0.Write();
  j["pos1"] = pos1.Write();
  j["eulY0"] = JsonFloat(eulY0);
  return j;
}

void GoalJson::Read(const JsonReader& r) {
  r.Read("pos", pos);
  r.Read("priority", priority);
}

Json GoalJson::Write() const {
  Json j = Json::object();
  j["pos"] = pos.Write();
  j["priority"] = JsonFloat(priority);
  return j;
}

void StarJson::Read(const JsonReader& r) {
  r.Read("pos", pos);
  r.Read("type", type);
}

Json StarJson::Write() const {
  Json j = Json::object();
  j["pos"] = pos.Write();
  j["type"] = type;
  return j;
}

}  // namespace ri
