/*
 * Looks up rows of the hazard table by number, template name or trap type. Results point into the
 * constant table and need no freeing.
 */
#include "level/records/HazardKinds.h"

#include "level/records/TrapJata.h"

namespace ri {

namespace {
// Row i holds number i + 1, so a number indexes the table.
constexpr bool NumbersFollowRows() {
  for (size_t i = 0; i < kHazardKinds.size(); ++i)
    if (int(kHazardKinds[i].type) != int(i) + 1) return false;
  return true;
}
// Reordering rows or leaving a number gap stops the build, since FindHazardKind indexes by number
// - 1.
static_assert(NumbersFollowRows());
}  // namespace

const HazardKind* FindHazardKind(GimicType type) {
  const int v = int(type);
  return (v >= 1 && v <= int(kHazardKinds.size())) ? &kHazardKinds[size_t(v - 1)] : nullptr;
}

const HazardKind* HazardKindOfTemplate(std::string_view templateName) {
  if (templateName == "stone") return FindHazardKind(GimicType::rock);
  for (const HazardKind& k : kHazardKinds)
    if (k.Name() == templateName) return &k;
  return nullptr;
}

const HazardKind* HazardKindOfTrap(std::string_view trapType) {
  // Without the empty check, an empty trap type would select rock.
  for (const HazardKind& k : kHazardKinds)
    if (!k.trapType.empty() && EqualsIgnoreCase(k.trapType, trapType)) return &k;
  return nullptr;
}

}  // namespace ri
