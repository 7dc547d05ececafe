#pragma once
// The physics tags and layers the game compares. Every template carrying a
// tag takes it from here (or from its editor-set "tag"), and every contact
// test names the tag through these constants, so a misspelt tag cannot hide.
#include <array>
#include <string_view>

namespace ri::tags {

inline constexpr std::string_view Rescuer = "Rescuer";
inline constexpr std::string_view Beast = "Beast";
inline constexpr std::string_view Sufferer = "Sufferer";
inline constexpr std::string_view Spear = "Spear";
inline constexpr std::string_view Shark = "Shark";
inline constexpr std::string_view Cave = "Cave";
inline constexpr std::string_view Raft = "Raft";
inline constexpr std::string_view Tornado = "Tornado";
inline constexpr std::string_view Fighting = "Fighting";
inline constexpr std::string_view Meat = "Meat";
inline constexpr std::string_view Steam = "Steam";
inline constexpr std::string_view TakoHand = "TakoHand";
inline constexpr std::string_view Bomb = "Bomb";
inline constexpr std::string_view Swirl = "Swirl";
inline constexpr std::string_view FireRock = "FireRock";
inline constexpr std::string_view Monkey = "Monkey";
inline constexpr std::string_view MonkeyStone = "MonkeyStone";
inline constexpr std::string_view Fruit = "Fruit";
inline constexpr std::string_view Star = "Star";
inline constexpr std::string_view MermaidHeart = "MermaidHeart";
inline constexpr std::string_view Fire = "Fire";
inline constexpr std::string_view Rock = "Rock";
inline constexpr std::string_view SwirlScrap = "SwirlScrap";

// Every tag above, in the order of the contact table.
inline constexpr std::array kAll = {Rescuer, Beast,    Sufferer, Spear,       Shark,  Cave,         Raft, Tornado,
                                    Fighting, Meat,    Steam,    TakoHand,    Bomb,   Swirl,        FireRock,
                                    Monkey,  MonkeyStone, Fruit, Star,        MermaidHeart, Fire,   Rock, SwirlScrap};

}  // namespace ri::tags

namespace ri::layers {

inline constexpr std::string_view Default = "Default";
inline constexpr std::string_view Floor = "Floor";
inline constexpr std::string_view NoFoamFloor = "NoFoamFloor";
inline constexpr std::string_view Unpaintable = "Unpaintable";

}  // namespace ri::layers
