#pragma once
// The hazard and prop kinds of a level, one row each: the number a JSON
// record writes (GimicType), the kind's name (also the entity template its
// copies are made of), the trap type text a picture record names, the
// physics tag of its copies and the stand-in drawn while the kind has no
// model of its own. Every other list of kinds (the type names, the trap
// types the builder places, the template names, the stand-ins) is read from
// this one table.
#include <array>
#include <string_view>

#include "platform/components/Primitive.h"

namespace ri {

// Columns: name, number, trap type ("" = never placed from a trap record),
// physics tag, stand-in shape, stand-in colour (r, g, b), stand-in size.
// Picture rock lumps place the separate `stone` template, whose copies are
// of kind rock; bait (meat) is placed from a trap record without reading it.
#define RI_HAZARD_KINDS(X)                                                                  \
  X(rock, 1, "", "Rock", box, 0.5f, 0.5f, 0.5f, 0.8f, 0.6f, 0.8f)                           \
  X(vulcano, 2, "vulcano", "Untagged", cone, 0.45f, 0.25f, 0.2f, 2.0f, 1.5f, 2.0f)          \
  X(steam, 3, "steam", "Untagged", plane, 0.85f, 0.85f, 0.9f, 2.0f, 1.0f, 2.0f)             \
  X(tornado, 4, "tornado", "Tornado", cone, 0.7f, 0.7f, 0.75f, 1.2f, 2.0f, 1.2f)            \
  X(beast, 5, "beast", "Beast", box, 0.55f, 0.35f, 0.2f, 0.5f, 0.5f, 0.9f)                  \
  X(hunter, 6, "hunter", "Untagged", capsule, 0.3f, 0.5f, 0.25f, 0.5f, 0.5f, 0.5f)          \
  X(meat, 7, "meat", "Meat", sphere, 0.85f, 0.3f, 0.3f, 0.35f, 0.35f, 0.35f)                \
  X(shark, 8, "shark", "Shark", capsule, 0.4f, 0.45f, 0.55f, 0.5f, 0.3f, 0.5f)              \
  X(fruit, 9, "fruit", "Fruit", sphere, 0.95f, 0.6f, 0.1f, 0.3f, 0.3f, 0.3f)                \
  X(monkey, 10, "monkey", "Monkey", capsule, 0.45f, 0.3f, 0.15f, 0.4f, 0.35f, 0.4f)         \
  X(tako, 11, "tako", "Untagged", sphere, 0.75f, 0.3f, 0.6f, 1.2f, 0.8f, 1.2f)              \
  X(cave, 12, "cave", "Cave", cylinder, 0.2f, 0.2f, 0.2f, 0.9f, 0.3f, 0.9f)                 \
  X(raft, 13, "raft", "Raft", box, 0.6f, 0.45f, 0.25f, 1.0f, 0.15f, 1.4f)                   \
  X(mermaid, 14, "mermaid", "Untagged", capsule, 0.3f, 0.75f, 0.7f, 0.5f, 0.5f, 0.5f)       \
  X(bomb, 15, "bomb", "Bomb", sphere, 0.15f, 0.15f, 0.15f, 0.5f, 0.5f, 0.5f)                \
  X(swirl, 16, "swirl", "Swirl", cylinder, 0.2f, 0.45f, 0.8f, 2.0f, 0.02f, 2.0f)            \
  X(skull, 17, "skull", "Untagged", sphere, 0.95f, 0.95f, 0.9f, 0.4f, 0.4f, 0.4f)           \
  X(fire, 18, "fire", "Fire", cone, 1.0f, 0.4f, 0.05f, 0.7f, 0.9f, 0.7f)                    \
  X(fog, 19, "fog", "Untagged", sphere, 0.85f, 0.85f, 0.85f, 1.5f, 0.6f, 1.5f)              \
  X(smoke, 20, "smoke", "Untagged", sphere, 0.4f, 0.4f, 0.4f, 1.0f, 1.0f, 1.0f)             \
  X(boiling, 21, "boiling", "Untagged", cylinder, 0.9f, 0.95f, 1.0f, 1.5f, 0.05f, 1.5f)

// Written to GimicJson::type. 0 and values outside the table place nothing.
enum class GimicType : int {
  none = 0,
#define RI_HAZARD_ENUM(id, number, ...) id = number,
  RI_HAZARD_KINDS(RI_HAZARD_ENUM)
#undef RI_HAZARD_ENUM
};

// A low-poly shape standing in for a template's model: one primitive of a
// plain colour, sized so it stands on y = 0 at the object's origin.
struct StandIn {
  std::string_view name;  // template name
  const char* tag;        // physics tag of the copies
  PrimitiveShape shape;
  Vec4 color;
  Vec3 size;
};

struct HazardKind {
  GimicType type;
  std::string_view trapType;  // empty: no trap record places it
  StandIn standIn;            // standIn.name is the kind's name and template

  constexpr std::string_view Name() const { return standIn.name; }
};

inline constexpr std::array kHazardKinds = {
#define RI_HAZARD_ROW(id, number, trap, tag, shape, r, g, b, sx, sy, sz) \
  HazardKind{GimicType::id, trap, {#id, tag, PrimitiveShape::shape, {r, g, b, 1}, {sx, sy, sz}}},
    RI_HAZARD_KINDS(RI_HAZARD_ROW)
#undef RI_HAZARD_ROW
};

// The row of a kind; null for none and for numbers outside the table.
const HazardKind* FindHazardKind(GimicType type);
// The row whose template is `templateName` (the `stone` template gives the
// rock row); null for every other template.
const HazardKind* HazardKindOfTemplate(std::string_view templateName);
// The row a trap record's type selects, compared ignoring ASCII case; null
// when no kind is placed from that text.
const HazardKind* HazardKindOfTrap(std::string_view trapType);

}  // namespace ri
