/*
 * Wraps the panel library in plain widget and shape calls for tools. Init starts the backend and
 * hooks the window's events; after that each frame runs from BeginFrame through widgets and shapes
 * to EndFrame, which renders them. Widgets keep no state here: edited values belong to the caller
 * and are passed in anew each frame. A scripted pointer, once used, overrides the mouse at every
 * BeginFrame.
 */
#include "platform/app/ToolUi.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include "platform/app/ImGuiBackend.h"
#include "platform/app/Window.h"
#include "platform/core/Log.h"
#include "platform/data/Image.h"

namespace ri {

ToolUi::~ToolUi() { Shutdown(); }

bool ToolUi::Init(Window& window) {
  if (ready_) return true;
  if (!imgui_backend::Start(window, "Tool panels could not start")) return false;
  window_ = &window;
  ready_ = true;
  window.SetEventHook([this](const void* ev) {
    if (!ready_) return false;
    const auto* e = static_cast<const SDL_Event*>(ev);
    ImGui_ImplSDL2_ProcessEvent(e);
    const ImGuiIO& io = ImGui::GetIO();
    const bool mouse = e->type == SDL_MOUSEMOTION || e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEWHEEL;
    const bool key = e->type == SDL_KEYDOWN || e->type == SDL_TEXTINPUT;
    // Releases always reach the game, so nothing it holds stays held.
    return (mouse && io.WantCaptureMouse) || (key && io.WantCaptureKeyboard);
  });
  return true;
}

void ToolUi::Shutdown() {
  if (!ready_) return;
  // Unhooked before the context is destroyed, since the hook passes events into it.
  if (window_) window_->SetEventHook(nullptr);
  imgui_backend::Stop();
  ready_ = false;
  window_ = nullptr;
}

void ToolUi::BeginFrame() {
  if (!ready_) return;
  imgui_backend::BeginBackends();
  if (scripted_) {
    // After the window's own mouse state, which it would otherwise overwrite.
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(scriptX_, scriptY_);
    // A press is held until one frame has seen it. With a press and a release both scripted before
    // this call, scriptDown_ is false but scriptPressed_ is true: this frame sees the button down,
    // the next sees it up, and that makes a click.
    io.MouseDown[0] = scriptDown_ || scriptPressed_;
    scriptPressed_ = false;
  }
  ImGui::NewFrame();
}

void ToolUi::ScriptPointer(float x, float y, bool down) {
  scripted_ = true;
  scriptX_ = x;
  scriptY_ = y;
  // Only the change from up to down counts as a press; repeated calls with `down` set just keep
  // the button held.
  if (down && !scriptDown_) scriptPressed_ = true;
  scriptDown_ = down;
}

void ToolUi::EndFrame() {
  if (!ready_) return;
  imgui_backend::RenderFrame();
}

void ToolUi::ClearScreen(ToolColor c) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Red sits in the lowest byte: 0xFF804020 clears to red 32/255, green 64/255 and blue 128/255.
  // The colour's own alpha is ignored.
  glClearColor(float(c & 0xff) / 255.0f, float(c >> 8 & 0xff) / 255.0f, float(c >> 16 & 0xff) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Reads the back buffer, so it has to run before the swap, after which that buffer's content is
// undefined. On a GL error `out` is left as it was.
bool ToolUi::ReadScreen(int width, int height, Image& out) {
  Image img(width, height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  if (glGetError() != GL_NO_ERROR) return false;
  out = std::move(img);
  return true;
}

void ToolUi::BeginPanel(const char* title, float x, float y, float w, float h) {
  // Position and size are forced every frame, so the caller's layout always holds.
  ImGui::SetNextWindowPos(ImVec2(x, y), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(w, h), ImGuiCond_Always);
  ImGui::Begin(title, nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);
}
void ToolUi::EndPanel() { ImGui::End(); }
// Unformatted, so a percent sign in the text is printed as it is.
void ToolUi::Text(const std::string& text) { ImGui::TextUnformatted(text.c_str()); }
void ToolUi::ColoredText(ToolColor color, const std::string& text) {
  ImGui::PushStyleColor(ImGuiCol_Text, color);
  ImGui::TextWrapped("%s", text.c_str());
  ImGui::PopStyleColor();
}
bool ToolUi::Button(const std::string& label) { return ImGui::Button(label.c_str()); }
bool ToolUi::Toggle(const std::string& label, bool on) {
  // The push and the pop both depend on `on`, which cannot change in between, so the colour stack
  // stays balanced.
  if (on) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
  const bool hit = ImGui::Button(label.c_str());
  if (on) ImGui::PopStyleColor();
  return hit;
}
void ToolUi::SameLine() { ImGui::SameLine(); }
void ToolUi::Separator() { ImGui::Separator(); }
bool ToolUi::Section(const std::string& label, bool openAtFirst) {
  return ImGui::CollapsingHeader(label.c_str(), openAtFirst ? ImGuiTreeNodeFlags_DefaultOpen : 0);
}
bool ToolUi::IntField(const std::string& label, int& value) {
  // The step buttons change the value by 1, or by 10 with Ctrl held.
  return ImGui::InputInt(label.c_str(), &value, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue);
}
bool ToolUi::NumberField(const std::string& label, double& value) {
  // A step of 0 leaves out the step buttons.
  return ImGui::InputDouble(label.c_str(), &value, 0, 0, "%.6g", ImGuiInputTextFlags_EnterReturnsTrue);
}
bool ToolUi::TextField(const std::string& label, std::string& value) {
  // Holds 255 bytes and the terminator; of a 300-byte value only the first 255 bytes are offered
  // for editing. The buffer is refilled from `value` each frame, while the library keeps the text
  // being typed, so `value` changes only on Enter.
  char buf[256];
  const size_t n = std::min(value.size(), sizeof buf - 1);
  std::memcpy(buf, value.data(), n);
  buf[n] = '\0';
  if (!ImGui::InputText(label.c_str(), buf, sizeof buf, ImGuiInputTextFlags_EnterReturnsTrue)) return false;
  value = buf;
  return true;
}
bool ToolUi::CheckField(const std::string& label, bool& value) { return ImGui::Checkbox(label.c_str(), &value); }
bool ToolUi::Choice(const std::string& label, int& current, const std::vector<std::string>& items) {
  // The sign is tested before the cast to size_t; -1 or an index past the end shows an empty box.
  const char* shown = current >= 0 && size_t(current) < items.size() ? items[size_t(current)].c_str() : "";
  bool changed = false;
  if (ImGui::BeginCombo(label.c_str(), shown)) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (ImGui::Selectable(items[i].c_str(), int(i) == current)) {
        // Picking the item already chosen reports no change.
        changed = int(i) != current;
        current = int(i);
      }
    }
    ImGui::EndCombo();
  }
  return changed;
}
void ToolUi::PushId(int id) { ImGui::PushID(id); }
void ToolUi::PopId() { ImGui::PopID(); }
void ToolUi::ItemWidth(float width) { ImGui::PushItemWidth(width); }

void ToolUi::FillRect(float x0, float y0, float x1, float y1, ToolColor c) {
  // The background list is drawn beneath all panels, whatever the order of the calls within the
  // frame.
  ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), c);
}
void ToolUi::FrameRect(float x0, float y0, float x1, float y1, ToolColor c, float t) {
  ImGui::GetBackgroundDrawList()->AddRect(ImVec2(x0, y0), ImVec2(x1, y1), c, 0, 0, t);
}
void ToolUi::Line(float x0, float y0, float x1, float y1, ToolColor c, float t) {
  ImGui::GetBackgroundDrawList()->AddLine(ImVec2(x0, y0), ImVec2(x1, y1), c, t);
}
void ToolUi::Disc(float x, float y, float r, ToolColor c) { ImGui::GetBackgroundDrawList()->AddCircleFilled(ImVec2(x, y), r, c); }
void ToolUi::Circle(float x, float y, float r, ToolColor c, float t) {
  // A segment count of 0 lets the library choose one from the radius.
  ImGui::GetBackgroundDrawList()->AddCircle(ImVec2(x, y), r, c, 0, t);
}
void ToolUi::Label(float x, float y, ToolColor c, const std::string& text) {
  ImGui::GetBackgroundDrawList()->AddText(ImVec2(x, y), c, text.c_str());
}
float ToolUi::TextHeight() const { return ImGui::GetTextLineHeight(); }

// Readiness is tested first because GetIO needs a live context.
bool ToolUi::WantsMouse() const { return ready_ && ImGui::GetIO().WantCaptureMouse; }
bool ToolUi::WantsKeys() const { return ready_ && ImGui::GetIO().WantCaptureKeyboard; }

}  // namespace ri
