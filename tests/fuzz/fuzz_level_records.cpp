// Fuzzes the level record readers: arbitrary bytes as a text record, a JSON
// level and each hazard kind's own record. Every read must end without a
// crash, and what was read must write and re-read to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "level/records/GimicJson.h"
#include "level/records/LevelJata.h"
#include "level/records/LevelJson.h"
#include "platform/core/Log.h"

namespace {

// Write -> read -> write must be stable: the reader takes back all it wrote.
template <class T>
void CheckStable(const T& rec) {
  const std::string once = ri::WriteJson(rec.Write());
  T back{};
  if (!ri::ReadJsonText(once, back, "fuzz")) std::abort();
  if (ri::WriteJson(back.Write()) != once) std::abort();
}

template <class T>
void ReadOne(std::string_view text) {
  T rec{};
  ri::ReadJsonText(text, rec, "fuzz");
  CheckStable(rec);
}

void ReadExtends(const ri::GimicJson& g) {
  using ri::GimicType;
  switch (g.type) {
    case GimicType::vulcano: CheckStable(g.GetExtends<ri::VulcanoJson>()); break;
    case GimicType::tornado: CheckStable(g.GetExtends<ri::TornadoJson>()); break;
    case GimicType::hunter: CheckStable(g.GetExtends<ri::HunterJson>()); break;
    case GimicType::shark: CheckStable(g.GetExtends<ri::SharkJson>()); break;
    case GimicType::tako: CheckStable(g.GetExtends<ri::TakoJson>()); break;
    case GimicType::raft: CheckStable(g.GetExtends<ri::PortalJson>()); break;
    case GimicType::mermaid: CheckStable(g.GetExtends<ri::MermaidJson>()); break;
    case GimicType::swirl: CheckStable(g.GetExtends<ri::SwirlJson>()); break;
    default: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    ri::log::SetStderr(false);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  ReadOne<ri::LevelJata>(text);
  ReadOne<ri::TrapJata>(text);

  ri::LevelJson level{};
  ri::ReadJsonText(text, level, "fuzz");
  CheckStable(level);
  for (const ri::GimicJson& g : level.gimics) ReadExtends(g);

  // The same text as the extends of every kind.
  ri::GimicJson g;
  g.extends = std::string(text);
  for (int t = 0; t <= 21; ++t) {
    g.type = ri::GimicType(t);
    ReadExtends(g);
  }
  return 0;
}
