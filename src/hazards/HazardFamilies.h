#pragma once
// The hazard families and the one place that registers them.
//
// A hazard family is one folder, src/hazards/<family>/, holding everything
// of one kind of hazard (its components, models, templates, showcase). It
// describes itself to the rest of the game with one HazardFamily value:
// the builders of its entity templates, the component its stand-in copies
// carry, the rows it adds to the rescuer's contact table and to the beast's
// bane table, and its stand in the actor showcase. Nothing outside its
// folder names the family; the level builder, the rescuer, the beast and
// the showcase reach it only through what it registers here.
//
// RegisterHazardFamilies() is called once by the composition root (app/)
// before the game data loads; tests call it to put the registry back.
//
// Adding a hazard family:
//   1. Its folder, src/hazards/<family>/, with <Family>Family.cpp defining
//      `const HazardFamily& <Family>Family()` (see hazards/beast/BeastFamily.cpp).
//   2. Its line X(<Family>) in RI_HAZARD_FAMILIES below.
//   3. One row per new kind in level/records/HazardKinds.h (number, name =
//      template, trap type, tag, stand-in).
//   Its tags are the constants of hazards/HazardTags.h. When it takes over
//   a row the rescuer (actors/RescuerContacts.cpp) or the beast
//   (hazards/beast/Beast.cpp) still keeps for it, that old row goes.
//   Nothing else changes (core/, level/, actors/ and app/ stay as they are).
#include <span>
#include <string_view>

#include "hazards/BeastBane.h"
#include "level/records/HazardKinds.h"
#include "platform/core/MathUtil.h"

namespace ri {

class GameObject;
class World;
struct PrefabData;
struct RescuerContactRow;  // actors/RescuerContacts.h

// A family's corner of the actor showcase (test scene "actors"): `build`
// makes it around `at`; the camera's station looks at `at + look` from
// `distance`.
struct ShowcaseStand {
  void (*build)(World& w, const Vec3& at) = nullptr;
  Vec3 look{0};
  float distance = 0;
};

struct HazardFamily {
  // Gives the family's entity templates their builders (Prefab::build); run
  // when the game data loads, after the actors' own.
  void (*registerTemplates)(PrefabData& data) = nullptr;
  // The kinds whose copies are the family's, and the component a stand-in
  // copy of one of them gets (a copy of a template without a builder).
  // Without one (or for a kind no family claims) the copy gets the plain
  // hazard base of its kind.
  std::span<const GimicType> kinds;
  void (*addComponent)(GameObject& root, GimicType type) = nullptr;
  // Rows of the rescuer's contact table for the family's own tags; they are
  // looked at before the rescuer's own rows.
  std::span<const RescuerContactRow> rescuerRows;
  // How the family's deadly objects kill a beast (looked at before the
  // beast's own rows).
  std::span<const BaneRow> baneRows;
  ShowcaseStand showcase;
};

// The built-in families, in registration order, one line each: X(Beast)
// declares BeastFamily(), which hazards/beast/BeastFamily.cpp defines.
#define RI_HAZARD_FAMILIES(X) \
  X(Beast)                    \
  X(Hunter)                   \
  X(Shark)                    \
  X(Prop)                     \
  X(Tako)                     \
  X(Mermaid)                  \
  X(Monkey)                   \
  X(Tornado)                  \
  X(Vulcano)                  \
  X(Steam)                    \
  X(Swirl)

#define RI_DECLARE_HAZARD_FAMILY(family) const HazardFamily& family##Family();
RI_HAZARD_FAMILIES(RI_DECLARE_HAZARD_FAMILY)
#undef RI_DECLARE_HAZARD_FAMILY

// The entry point: forgets every family registered so far and registers the
// built-in ones, in the order of RI_HAZARD_FAMILIES. Also installs the level
// builder's component maker (level/Prefabs.h) that gives each stand-in
// copy its family's component.
void RegisterHazardFamilies();
// One more family after the registered ones (a family registered already
// is not added twice). The built-in ones come through RegisterHazardFamilies;
// tests register their own small families here. `family` must outlive its
// registration.
void RegisterHazardFamily(const HazardFamily& family);
// Forgets every family (each kind's stand-in is then the plain hazard base),
// so a tool or a test can register families of its own alone.
void ForgetHazardFamilies();

// The registered families, in registration order.
std::span<const HazardFamily* const> HazardFamilies();
// The family claiming `type`; null when none does.
const HazardFamily* HazardFamilyOfKind(GimicType type);

// Runs every registered family's template registration on `data`.
void RegisterHazardFamilyTemplates(PrefabData& data);

}  // namespace ri
