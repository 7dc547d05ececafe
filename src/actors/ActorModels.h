#pragma once
// Low-poly models of the rescue actors and their props, built from
// primitive parts: the 18 helicopter models with their flight animation, the
// five sufferer skins lying down, the stretcher, a cave mouth, a raft and
// the small effects (blood, hearts, flames, an exclamation mark, a puff of
// smoke). Each builder makes the model under `parent`, standing on y = 0 at
// the parent's origin and facing +z.
#include <array>
#include <vector>

#include "platform/data/Json.h"
#include "platform/scene/GameObject.h"

namespace ri {

struct HelicopterLook {
  Vec4 body{0.9f, 0.2f, 0.2f, 1};
  Vec4 trim{1, 1, 1, 1};
  int blades = 2;  // 2..5
};

// The 18 looks from the helicopter template's "skinLooks" array ("body",
// "trim", "blades"); malformed entries are logged and keep the default.
std::array<HelicopterLook, 18> ReadHelicopterLooks(const Json& templateValues);

// One helicopter model named `name` with its animator: the rotor turns in
// the idle state; "Fly" lifts the model off, tilts it and flies it away
// along its forward axis, rising; "Idl" returns it to idle on the ground.
GameObject* BuildHelicopterModel(World& w, GameObject* parent, std::string name, const HelicopterLook& look);

// Seconds of the flight after which the model is far out of the game
// camera's view, and its height and distance then.
inline constexpr float kHelicopterFlightTime = 4.0f;

// The five sufferer models (beachMan, iceMan, girl, penguin, mermaid), in
// skin order, each lying on its back with the head toward +z; the first
// three carry an animator with the lying and head parameters.
std::array<GameObject*, 5> BuildSuffererModels(World& w, GameObject* parent);

// Stretcher: two poles, the bed and a cross, along z, bed top at y = 0.
void BuildStretcherModel(World& w, GameObject* parent, float length, float width);

// A rock mound with a dark opening facing +z.
void BuildCaveModel(World& w, GameObject* parent);
// A raft of logs along z, about `length` long.
void BuildRaftModel(World& w, GameObject* parent, float length, float width);

// Collectibles, each a group named `name` under `parent`, hovering a little
// above the ground and read at a glance from the game camera: a gold coin
// standing on its edge (facing +z), a cyan cut stone (flat stepped top,
// pointed below) and a gold key standing upright. Their owner spins them
// about the vertical axis.
GameObject* BuildCoinModel(World& w, GameObject* parent, std::string name);
GameObject* BuildGemModel(World& w, GameObject* parent, std::string name);
GameObject* BuildKeyModel(World& w, GameObject* parent, std::string name);

// Effects, hidden by their owners until needed.
GameObject* BuildBlood(World& w, GameObject* parent);
GameObject* BuildHearts(World& w, GameObject* parent, float height);
GameObject* BuildBodyFire(World& w, GameObject* parent);
GameObject* BuildExclamation(World& w, GameObject* parent, float height);
// A short puff of smoke that grows, shrinks and removes its own object.
GameObject* BuildPuff(World& w, GameObject* parent);

}  // namespace ri
