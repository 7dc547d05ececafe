#pragma once
// The entity templates of the rescue actors: the rescuer, the stretcher, the
// sufferer, the helicopter, the cave and the raft, and the bite-smoke puff.
// Each builder makes the model, the colliders and the components of one
// copy, with the template's editor-set values from PrefabData.json (tags,
// collider sizes, grips, skin looks).
namespace ri {

struct PrefabData;

// Gives the templates above their builders. Call after the template values
// are read; each builder keeps its own copy of its values.
void RegisterActorTemplates(PrefabData& data);

// Hands the level builder the actors' placers (level/ActorPlacers.h): static
// goals, collectibles and the sufferer's records. Called once by the
// composition root at start-up (tests: with the process statics).
void RegisterActorPlacers();

}  // namespace ri
