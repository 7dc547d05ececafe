#pragma once
// The window's frame loop. On the desktop RunFrameLoop calls frame() until it
// returns false. In a browser the page calls frame() once per display refresh
// and RunFrameLoop never returns: the caller's locals stay alive for as long
// as the page runs, and the code after the call does not run.
#include <functional>

namespace ri {

void RunFrameLoop(std::function<bool()> frame);

// Waits `seconds` before the next frame is due; in a browser it returns at
// once (the page paces the frames).
void WaitForNextFrame(double seconds);

}  // namespace ri
