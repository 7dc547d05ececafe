#include "level/EntityJata.h"

namespace ri {

namespace {
// In written order; TrapJata writes its own fields after these.
template <class Self, class F>
void EntityFields(Self& s, F&& f) {
  f("pos", s.pos);
  f("offsetY", s.offsetY);
  f("rotation", s.rotation);
  f("scale", s.scale);
  f("skin", s.skin);
  f("skinName", s.skinName);
  f("colorName", s.colorName);
}
}  // namespace

void EntityJata::Read(const JsonReader& r) { EntityFields(*this, JsonFieldReader{r}); }

void EntityJata::WriteFields(Json& j) const { EntityFields(*this, JsonFieldWriter{j}); }

Json EntityJata::Write() const {
  Json j = Json::object();
  WriteFields(j);
  return j;
}

}  // namespace ri
