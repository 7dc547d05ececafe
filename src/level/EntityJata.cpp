#include "level/EntityJata.h"

namespace ri {

void EntityJata::Read(const JsonReader& r) {
  r.Read("pos", pos);
  r.Read("offsetY", offsetY);
  r.Read("rotation", rotation);
  r.Read("scale", scale);
  r.Read("skin", skin);
  r.Read("skinName", skinName);
  r.Read("colorName", colorName);
}

void EntityJata::WriteFields(Json& j) const {
  j["pos"] = pos.Write();
  j["offsetY"] = JsonFloat(offsetY);
  j["rotation"] = JsonFloat(rotation);
  j["scale"] = JsonFloat(scale);
  j["skin"] = skin;
  j["skinName"] = skinName;
  j["colorName"] = colorName;
}

Json EntityJata::Write() const {
  Json j = Json::object();
  WriteFields(j);
  return j;
}

}  // namespace ri
