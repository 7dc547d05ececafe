#pragma once
// The names a picture level's record may give a hazard's look: the one list
// the hazards read their skins from and the record check compares with.
#include <array>
#include <string_view>

namespace ri {

// Beast skins by skin number (Beast::Skin); `skinName`.
inline constexpr std::array<std::string_view, 6> kBeastSkinNames = {"wolf", "puma", "bear", "yeti", "hunter", "wani"};
// Smoke skins by number (Smoke::Skin); `skinName`.
inline constexpr std::array<std::string_view, 2> kSmokeSkinNames = {"soft", "brust"};
// Fire looks a record names; `skinName` ("fieldFire" takes its colour from `colorName`).
inline constexpr std::array<std::string_view, 2> kFireSkinNames = {"softFire", "fieldFire"};
// Fog colours by skin number (Fog::Skin); `colorName`.
inline constexpr std::array<std::string_view, 3> kFogColorNames = {"white", "gray", "black"};
// Hunter weapons by number (Hunter::WeaponType); `weapon`.
inline constexpr std::array<std::string_view, 2> kHunterWeaponNames = {"spear", "boomerang"};

}  // namespace ri
