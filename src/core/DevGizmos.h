#pragma once
// The debug-line switch (F2): on a desktop build it starts as the stored
// "ShowGizmos" says and each toggle is stored; on a phone debug lines stay off.
namespace ri {

class RenderSystem;

void ApplyStoredGizmos(RenderSystem& rs);
void ToggleGizmos(RenderSystem& rs);

}  // namespace ri
