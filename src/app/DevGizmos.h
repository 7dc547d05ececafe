#pragma once
// The debug-line switch (F2). Debug lines are a developer's view: a player's
// session starts without them; a developer session (--dev-overlay) on a
// desktop build starts as the stored "ShowGizmos" says. Each toggle is
// stored; on a phone debug lines stay off.
namespace ri {

class RenderSystem;

void ApplyStoredGizmos(RenderSystem& rs, bool developerSession);
void ToggleGizmos(RenderSystem& rs);

}  // namespace ri
