/*
 * Wraps the start, frame and stop of the panel library's context with its SDL and OpenGL backends.
 */
#include "platform/app/ImGuiBackend.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "platform/app/Window.h"
#include "platform/core/Log.h"

namespace ri::imgui_backend {

namespace {
#ifdef __EMSCRIPTEN__
// The shader version must suit the context Window opens: ES 3.0 in a browser, 3.3 core elsewhere.
constexpr const char* kGlslVersion = "#version 300 es";
#else
constexpr const char* kGlslVersion = "#version 330 core";
#endif
}  // namespace

bool Start(Window& window, const char* failLine) {
  auto* sdl = static_cast<SDL_Window*>(window.NativeWindow());
  // Returns before a context exists, so there is nothing to undo.
  if (!sdl) return false;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing written next to the game
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(sdl, window.NativeGlContext()) || !ImGui_ImplOpenGL3_Init(kGlslVersion)) {
    log::Error(failLine);
    ImGui::DestroyContext();
    return false;
  }
  return true;
}

void Stop() {
  // The context goes last, because the backends' shutdown still uses it.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void BeginBackends() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
}

void RenderFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace ri::imgui_backend
