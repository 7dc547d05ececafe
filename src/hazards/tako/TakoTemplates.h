#pragma once
// The octopus's entity template: a round red body with big eyes on its
// front, eight arms (the four in front carry the "TakoHand" triggers and
// reach out with the strike), the burst shown at its death and the discs of
// its guarded areas.
namespace ri {

struct PrefabData;

void RegisterTakoTemplates(PrefabData& data);

}  // namespace ri
