#pragma once
// The monkey's entity template (a brown monkey on top of a palm trunk, its
// head and hand, the bananas it hugs, the heart it shows and its stone) and
// the fruit's (a bunch of bananas with a trigger tagged "Fruit").
namespace ri {

struct PrefabData;

void RegisterMonkeyTemplates(PrefabData& data);

}  // namespace ri
