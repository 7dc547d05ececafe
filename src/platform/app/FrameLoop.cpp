#include "platform/app/FrameLoop.h"

#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/stack.h>

// Frames run and the time spent in them, for the page's measurements.
EM_JS(void, ri_page_note_frame, (double ms), {
  var hook = (window.riWeb = window.riWeb || {});
  hook.frames = (hook.frames || 0) + 1;
  hook.frameMs = (hook.frameMs || 0) + ms;
});

// The loop is entered by unwinding the caller (the runtime throws and catches
// a JavaScript exception), and the unwinding takes the stack pointer back up
// over the caller's frames, which hold the locals the frame function refers
// to. The page (web/page.js) puts it back at `floor` once main has returned,
// before anything else runs, so every later call runs below those frames.
EM_JS(void, ri_page_keep_stack, (uintptr_t floor), { Module.riStackFloor = floor; });
#endif

namespace ri {

#ifdef __EMSCRIPTEN__

namespace {

void CallFrame(void* arg) {
  auto* frame = static_cast<std::function<bool()>*>(arg);
  const double started = emscripten_get_now();
  const bool more = (*frame)();
  ri_page_note_frame(emscripten_get_now() - started);
  if (!more) emscripten_cancel_main_loop();
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame) {
  // Lives as long as the page: the loop never hands control back.
  auto* kept = new std::function<bool()>(std::move(frame));
  ri_page_keep_stack(emscripten_stack_get_current());
  emscripten_set_main_loop_arg(CallFrame, kept, 0, 1);
}

void WaitForNextFrame(double) {}

#else

void RunFrameLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

void WaitForNextFrame(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

#endif

}  // namespace ri
