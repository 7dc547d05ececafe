#pragma once
// Low-poly models of the beasts and the bait, each made of primitive parts
// and sized to read at phone size from the game camera: a grey wolf with
// pointed ears, a tawny maned big cat, a broad brown bear, a white
// long-armed yeti, a hunter in green with a club, and a long green
// crocodile. Four-legged skins trot and gallop, the upright ones stride;
// all lunge when attacking and the bear lowers its head to eat.
#include "hazards/beast/Beast.h"
#include "platform/scene/GameObject.h"

namespace ri {

// The skin model named Beast::kModelNames[skin] under `parent`, with its
// animator (parameters isWalking, isRunning, isAttacking, isEating, isDead).
GameObject* BuildBeastModel(World& w, GameObject* parent, Beast::Skin skin);
// A drumstick ("meat") or a fish ("fish").
GameObject* BuildMeatModel(World& w, GameObject* parent, bool fish);
// The leftovers: a bare bone and scraps, or a fish skeleton.
GameObject* BuildCrumbsModel(World& w, GameObject* parent, bool fish);

}  // namespace ri
