#pragma once
// The level editor's window: the island seen from above, one block a
// square, under a panel of tools (the brush, markers, hazards of every kind
// of the kinds table with their record's fields, the level record's form,
// undo, redo, save), a play of the level as it stands (F5; F6 returns to
// editing with the island as it was) and the solver's roads and this level's
// rules (F7).
//
// Keys: ctrl+z undo, ctrl+y redo, ctrl+s save, F5 play, F6 back to editing,
// F7 solve, b/m/h/s the brush, marker, hazard and select tools, delete takes
// the selection away, q/e turn it by -45/+45 degrees. With the brush the
// left button paints; with shift held it paints water. Closing the window
// with the layout unsaved asks once more (the status line says so).
#include "app/EditorSession.h"

namespace ri {

// Exit 0 when the window was closed, 1 when it could not open or a
// screenshot or report could not be written.
int RunEditWindow(EditorSession& session, const EditOptions& opts);

}  // namespace ri
