#include "level/ValueRecords.h"

namespace ri {

void Vector2Ser::Read(const JsonReader& r) {
  r.Read("x", x);
  r.Read("y", y);
}

Json Vector2Ser::Write() const {
  Json j = Json::object();
  j["x"] = JsonFloat(x);
  j["y"] = JsonFloat(y);
  return j;
}

void Vector3Ser::Read(const JsonReader& r) {
  r.Read("x", x);
  r.Read("y", y);
  r.Read("z", z);
}

Json Vector3Ser::Write() const {
  Json j = Json::object();
  j["x"] = JsonFloat(x);
  j["y"] = JsonFloat(y);
  j["z"] = JsonFloat(z);
  return j;
}

void Color32Ser::Read(const JsonReader& rd) {
  rd.Read("r", r);
  rd.Read("g", g);
  rd.Read("b", b);
  rd.Read("a", a);
}

Json Color32Ser::Write() const {
  Json j = Json::object();
  j["r"] = r;
  j["g"] = g;
  j["b"] = b;
  j["a"] = a;
  return j;
}

}  // namespace ri
