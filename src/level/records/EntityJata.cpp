#include "level/records/EntityJata.h"

namespace ri {

namespace {
// In written order; TrapJata writes its own fields after these.
constexpr auto kEntityFields = [](auto& s, auto&& f) {
  f("pos", s.pos);
  f("offsetY", s.offsetY);
  f("rotation", s.rotation);
  f("scale", s.scale);
  f("skin", s.skin);
  f("skinName", s.skinName);
  f("colorName", s.colorName);
};
}  // namespace

void EntityJata::Read(const JsonReader& r) { ReadJsonFields(*this, r, kEntityFields); }

void EntityJata::WriteFields(Json& j) const { kEntityFields(*this, JsonFieldWriter{j}); }

Json EntityJata::Write() const {
  Json j = Json::object();
  WriteFields(j);
  return j;
}

}  // namespace ri
