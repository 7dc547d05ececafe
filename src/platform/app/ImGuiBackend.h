#pragma once
// The immediate-mode panel library on a game window: its one context and its
// window and GL backends, started, framed and stopped the same way for every
// panel the window shows (the developer overlay, the tool panels).

namespace ri {

class Window;

namespace imgui_backend {

// Creates the context (nothing written next to the game, the dark style) and
// starts both backends on the window's GL context. On failure logs
// `failLine`, leaves no context behind and returns false.
bool Start(Window& window, const char* failLine);
// Stops both backends and destroys the context.
void Stop();
// The backends' share of a new frame; the caller then calls the library's
// own NewFrame (after anything it feeds the input state).
void BeginBackends();
// Renders the frame's panels into the current framebuffer.
void RenderFrame();

}  // namespace imgui_backend
}  // namespace ri
