/*
 * Opens an SDL window with an OpenGL context and turns SDL events into the game's input. Open
 * builds everything in steps and falls back to Close when one fails; PumpEvents then drains the
 * event queue, offering each event to the hook before translating it. Positions reach the input in
 * drawable pixels with y up from the bottom. Resizes, pause changes and close requests are kept as
 * flags in Impl until the caller asks for them.
 */
#include "platform/app/Window.h"

#include <algorithm>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace ri {

namespace {

// Letters, digits and function keys are mapped by offset, so their Key enumerators must stay
// consecutive and in order: SDLK_c is 2 past SDLK_a and gives Key::a + 2. Both Enter keys give the
// same Key.
Key MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::a) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::f1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_LEFT: return Key::left;
    case SDLK_RIGHT: return Key::right;
    case SDLK_UP: return Key::up;
    case SDLK_DOWN: return Key::down;
    case SDLK_ESCAPE: return Key::escape;
    case SDLK_SPACE: return Key::space;
    case SDLK_TAB: return Key::tab;
    case SDLK_BACKQUOTE: return Key::backquote;
    case SDLK_RETURN: return Key::enter;
    case SDLK_KP_ENTER: return Key::enter;
    case SDLK_BACKSPACE: return Key::backspace;
    case SDLK_LSHIFT: return Key::leftShift;
    case SDLK_RSHIFT: return Key::rightShift;
    case SDLK_LCTRL: return Key::leftCtrl;
    case SDLK_RCTRL: return Key::rightCtrl;
    default: return Key::unknown;
  }
}

}  // namespace

// A null `window` means not open, and pixelW 0 means no size has been measured yet.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  bool sdlStarted = false;
  bool closeRequested = false;
  bool resized = false;
  bool minimized = false;
  bool pauseChanged = false;
  int pixelW = 0, pixelH = 0;
  int64_t pointerFinger = -1;  // the finger that acts as the pointer (browser builds)
  std::function<bool(const void*)> eventHook;

  void UpdateSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    // At least 1 pixel each way, so nobody divides by a zero size.
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (w != pixelW || h != pixelH) {
      // The first measurement after Open is not a resize.
      if (pixelW != 0) resized = true;
      pixelW = w;
      pixelH = h;
    }
  }
  // SDL window coordinates (points, top-left origin) to pixels, bottom-left.
  glm::vec2 ToScreen(int x, int y) const {
    // Window points and drawable pixels differ on high-density displays. With an 800 x 600 window
    // and a 1600 x 1200 drawable both scales are 2, so the point (10, 20) becomes x = 20, y = 1200
    // - 1 - 40 = 1159.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const float sx = float(pixelW) / float(std::max(ww, 1));
    const float sy = float(pixelH) / float(std::max(wh, 1));
    return {float(x) * sx, float(pixelH) - 1.0f - float(y) * sy};
  }
  // Touch coordinates are normalised [0, 1] from the top-left.
  glm::vec2 TouchToScreen(float nx, float ny) const {
    // On a 1600 x 1200 drawable a touch at (0.25, 0.25) gives (400, 900).
    return {nx * float(pixelW), (1.0f - ny) * float(pixelH)};
  }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() { Close(); }

// Closes a window already open, then builds the new one. On failure the reason is logged, copied
// to `error` if given, and whatever was built is torn down.
bool Window::Open(const WindowOptions& o, std::string* error) {
  Close();
  auto fail = [&](const std::string& what) {
    // The SDL error is read before Close, whose own SDL calls could replace it.
    const std::string text = what + ": " + SDL_GetError();
    log::Error(text);
    if (error) *error = text;
    Close();
    return false;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("Window: cannot start SDL video");
  // Set at once, so that Close balances this start even if a later step fails.
  impl_->sdlStarted = true;
#ifdef __EMSCRIPTEN__
  // A browser offers OpenGL ES 3.0 (WebGL 2). A touch is only a finger there,
  // never also a mouse, so one tap is not seen twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  // macOS grants a core context of this version only when it is forward compatible.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
  // Like the attributes above, these take effect only if set before the window and its context are
  // created.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  impl_->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(o.width, 1), std::max(o.height, 1), flags);
  if (!impl_->window) return fail("Window: cannot create the window");
  impl_->gl = SDL_GL_CreateContext(impl_->window);
  if (!impl_->gl) return fail("Window: cannot create an OpenGL 3.3 core context");
  if (SDL_GL_MakeCurrent(impl_->window, impl_->gl) != 0) return fail("Window: cannot use the OpenGL context");
#ifndef __EMSCRIPTEN__
  // epoxy encodes the version as 10 * major + minor, so 3.3 is 33. It asks the current context,
  // hence the place after SDL_GL_MakeCurrent.
  if (epoxy_gl_version() < 33) {
    // Stored as SDL's error so that `fail` adds the version found to its message.
    SDL_SetError("version %d.%d", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    return fail("Window: OpenGL 3.3 is required");
  }
#endif
  // A refused vsync is only logged; the window works without it.
  if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync) {
    log::DebugF("Window: vsync not available: {}", SDL_GetError());
  }
  impl_->closeRequested = false;
  impl_->resized = false;
  // Zeroed so that UpdateSize takes the new size as the first one and reports no resize.
  impl_->pixelW = impl_->pixelH = 0;
  impl_->UpdateSize();
  log::DebugF("Window: {} x {} pixels, {}", impl_->pixelW, impl_->pixelH,
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

bool Window::IsOpen() const { return impl_->window != nullptr; }

void Window::Close() {
  // The context is deleted before its window. Each part is checked and then cleared, so Close also
  // serves a half-finished Open and repeated calls.
  if (impl_->gl) SDL_GL_DeleteContext(impl_->gl);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  impl_->gl = nullptr;
  impl_->window = nullptr;
  if (impl_->sdlStarted) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // SDL counts the users of each subsystem; SDL is quit as a whole only when no subsystem is
    // still running.
    if (SDL_WasInit(0) == 0) SDL_Quit();  // also frees SDL's own helpers (D-Bus)
  }
  impl_->sdlStarted = false;
}

int Window::PixelWidth() const { return impl_->pixelW; }
int Window::PixelHeight() const { return impl_->pixelH; }

void Window::PumpEvents(InputState& input) {
  if (!impl_->window) return;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    // The hook sees every event, but cannot withhold quit and window events, so closing, resizing
    // and focus changes are handled even when a panel takes the input.
    if (impl_->eventHook && impl_->eventHook(&ev) && ev.type != SDL_QUIT && ev.type != SDL_WINDOWEVENT) continue;
    switch (ev.type) {
      case SDL_QUIT:
        impl_->closeRequested = true;
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE) impl_->closeRequested = true;
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED) {
          impl_->UpdateSize();
        }
        // Releases that happen while another window has the focus may not arrive here, so held
        // input is dropped now.
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.Reset();
        // Only a real change counts. A restore from maximised arrives with `minimized` already
        // false and is passed over; a focus event during minimising passes the first test but
        // fails the second.
        if ((ev.window.event == SDL_WINDOWEVENT_MINIMIZED) != impl_->minimized &&
            (ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_RESTORED)) {
          impl_->minimized = ev.window.event == SDL_WINDOWEVENT_MINIMIZED;
          impl_->pauseChanged = true;
        }
        break;
      case SDL_MOUSEMOTION:
        input.MouseMove(impl_->ToScreen(ev.motion.x, ev.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT) {
          input.MouseButton(ev.type == SDL_MOUSEBUTTONDOWN, impl_->ToScreen(ev.button.x, ev.button.y));
        }
        break;
#ifdef __EMSCRIPTEN__
      // In a browser the first finger down is the pointer the game is played
      // with, exactly as the mouse; further fingers are ignored until it lifts.
      case SDL_FINGERDOWN:
        if (impl_->pointerFinger < 0) {
          impl_->pointerFinger = int64_t(ev.tfinger.fingerId);
          const glm::vec2 p = impl_->TouchToScreen(ev.tfinger.x, ev.tfinger.y);
          // The position goes first, since a finger can land far from where the pointer last was.
          input.MouseMove(p);
          input.MouseButton(true, p);
        }
        break;
      case SDL_FINGERMOTION:
        if (int64_t(ev.tfinger.fingerId) == impl_->pointerFinger) {
          input.MouseMove(impl_->TouchToScreen(ev.tfinger.x, ev.tfinger.y));
        }
        break;
      case SDL_FINGERUP:
        if (int64_t(ev.tfinger.fingerId) == impl_->pointerFinger) {
          // The next finger to land becomes the pointer; one already resting on the screen does
          // not take over.
          impl_->pointerFinger = -1;
          input.MouseButton(false, impl_->TouchToScreen(ev.tfinger.x, ev.tfinger.y));
        }
        break;
#else
      case SDL_FINGERDOWN:
        input.TouchDown(int64_t(ev.tfinger.fingerId), impl_->TouchToScreen(ev.tfinger.x, ev.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        input.TouchMove(int64_t(ev.tfinger.fingerId), impl_->TouchToScreen(ev.tfinger.x, ev.tfinger.y));
        break;
      case SDL_FINGERUP:
        input.TouchUp(int64_t(ev.tfinger.fingerId), impl_->TouchToScreen(ev.tfinger.x, ev.tfinger.y));
        break;
#endif
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is dropped, so a held key gives one press and one release.
        if (ev.key.repeat == 0) input.Push(InputEvent::KeyEvent(MapKey(ev.key.keysym.sym), ev.type == SDL_KEYDOWN));
        break;
      default:
        break;
    }
  }
  // Measured on every call, as the drawable can change without a size event handled above. The
  // input is told whenever its size differs, which also covers an InputState not seen before.
  impl_->UpdateSize();
  if (input.ScreenWidth() != impl_->pixelW || input.ScreenHeight() != impl_->pixelH) {
    input.SetScreenSize(impl_->pixelW, impl_->pixelH);
  }
}

bool Window::CloseRequested() const { return impl_->closeRequested; }
void Window::ClearCloseRequest() { impl_->closeRequested = false; }

// Reading clears the flag, so several resizes between two calls are reported once.
bool Window::TakeResized() {
  const bool r = impl_->resized;
  impl_->resized = false;
  return r;
}

// Reports a change once and leaves `paused` alone when there is none. If the window was minimised
// and restored between two calls, the result is true with `paused` false.
bool Window::TakePauseChange(bool& paused) {
  if (!impl_->pauseChanged) return false;
  impl_->pauseChanged = false;
  paused = impl_->minimized;
  return true;
}

void* Window::NativeWindow() const { return impl_->window; }
void* Window::NativeGlContext() const { return impl_->gl; }
// There is one hook per window: a new one replaces the last, and a null one removes it.
void Window::SetEventHook(std::function<bool(const void*)> hook) { impl_->eventHook = std::move(hook); }

void Window::Swap() {
  if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

void Window::SetTitle(const std::string& title) {
  if (impl_->window) SDL_SetWindowTitle(impl_->window, title.c_str());
}

}  // namespace ri
