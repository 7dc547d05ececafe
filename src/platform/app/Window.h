#pragma once
#include <functional>
// The desktop window: SDL2 with an OpenGL 3.3 core context. It feeds the
// InputState from SDL's events (flipping y, since SDL counts from the top)
// and reports close requests and resizes. One window per program.
#include <memory>
#include <string>

namespace ri {

class InputState;

struct WindowOptions {
  std::string title = "Rescue Isle";
  int width = 540;    // logical size (points); the pixel size may be larger on HiDPI screens
  int height = 960;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;  // no visible window (offscreen tests still get a GL context)
};

class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and makes its GL context current. False (with an
  // error logged and *error filled) when SDL, the window or a GL 3.3 core
  // context cannot be had.
  bool Open(const WindowOptions& options, std::string* error = nullptr);
  bool IsOpen() const;
  void Close();

  // Drawable size in pixels.
  int PixelWidth() const;
  int PixelHeight() const;

  // Handles all pending SDL events, pushing input into `input` (call
  // input.BeginFrame() first). Also keeps the input's screen size current.
  void PumpEvents(InputState& input);

  // The user asked to close (window close button, quit).
  bool CloseRequested() const;
  void ClearCloseRequest();
  // True once after the pixel size changed (reset by this call).
  bool TakeResized();
  // True once after the window was minimized (paused = true) or restored
  // from it (false): the application's pause and resume.
  bool TakePauseChange(bool& paused);

  void Swap();

  // For engine add-ons that talk to the window system themselves (the
  // developer overlay): the native window and GL context as opaque handles,
  // and a hook that sees every native event first; when it returns true the
  // event is not passed on to the game's input.
  void* NativeWindow() const;
  void* NativeGlContext() const;
  void SetEventHook(std::function<bool(const void* nativeEvent)> hook);
  void SetTitle(const std::string& title);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ri
