#pragma once
// Immediate-mode tool panels over the window (desktop only), for programs'
// own tools (an editor, an inspector): panels of text, buttons and fields
// laid out top to bottom, and shapes drawn under the panels in window pixels
// (x right, y down from the top left). Call BeginFrame, then the widgets and
// shapes, then EndFrame (after whatever else draws, before the swap). While
// a panel is under the mouse or a field takes typing it keeps those events
// from the game's input.
#include <cstdint>
#include <string>
#include <vector>

namespace ri {

class Window;
struct Image;

// 0xAABBGGRR, as packed by Rgba().
using ToolColor = uint32_t;
constexpr ToolColor Rgba(int r, int g, int b, int a = 255) {
  return ToolColor(uint32_t(a) << 24 | uint32_t(b) << 16 | uint32_t(g) << 8 | uint32_t(r));
}

class ToolUi {
 public:
  ToolUi() = default;
  ~ToolUi();
  ToolUi(const ToolUi&) = delete;
  ToolUi& operator=(const ToolUi&) = delete;

  // Needs the window's GL context current. False when it cannot start.
  bool Init(Window& window);
  void Shutdown();
  bool Ready() const { return ready_; }

  void BeginFrame();
  void EndFrame();
  // The window's whole picture set to one colour (when no game draws under the tools).
  static void ClearScreen(ToolColor color);
  // The window's picture as it is now (rows bottom first).
  static bool ReadScreen(int width, int height, Image& out);

  // A panel at (x, y) of size (w, h) in window pixels; widgets go in it
  // until EndPanel.
  void BeginPanel(const char* title, float x, float y, float w, float h);
  void EndPanel();
  void Text(const std::string& text);
  void ColoredText(ToolColor color, const std::string& text);
  bool Button(const std::string& label);
  // A button drawn pressed while `on`.
  bool Toggle(const std::string& label, bool on);
  void SameLine();
  void Separator();
  bool Section(const std::string& label, bool openAtFirst = true);
  bool IntField(const std::string& label, int& value);
  bool NumberField(const std::string& label, double& value);
  bool TextField(const std::string& label, std::string& value);
  bool CheckField(const std::string& label, bool& value);
  // `current` an index of `items` (-1: none chosen yet).
  bool Choice(const std::string& label, int& current, const std::vector<std::string>& items);
  void PushId(int id);
  void PopId();
  // Keeps the widgets' width (negative: up to the panel's edge less that much).
  void ItemWidth(float width);

  // Under the panels.
  void FillRect(float x0, float y0, float x1, float y1, ToolColor color);
  void FrameRect(float x0, float y0, float x1, float y1, ToolColor color, float thickness = 1);
  void Line(float x0, float y0, float x1, float y1, ToolColor color, float thickness = 1);
  void Disc(float x, float y, float radius, ToolColor color);
  void Circle(float x, float y, float radius, ToolColor color, float thickness = 1);
  void Label(float x, float y, ToolColor color, const std::string& text);
  float TextHeight() const;

  // A scripted pointer (window pixels, y down) in place of the real mouse
  // from the next BeginFrame on, so a script reaches the panels' buttons and
  // fields; a press and a release within one frame still click.
  void ScriptPointer(float x, float y, bool down);

  // A panel is under the mouse or a field takes the keys.
  bool WantsMouse() const;
  bool WantsKeys() const;

 private:
  Window* window_ = nullptr;
  bool ready_ = false;
  bool scripted_ = false, scriptDown_ = false, scriptPressed_ = false;
  float scriptX_ = 0, scriptY_ = 0;
};

}  // namespace ri
