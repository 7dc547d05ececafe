#pragma once
// The mermaid's entity template: a mermaid with a teal tail sitting on her
// rock, the notes of her song, the heart she sends (a pink heart with a
// trigger tagged "MermaidHeart") and the look of her wander stones.
namespace ri {

struct PrefabData;

void RegisterMermaidTemplates(PrefabData& data);

}  // namespace ri
