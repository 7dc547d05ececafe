/*
 * Draws an immediate-mode panel of world counters and objects over the game, and decides which SDL
 * events the panel keeps for itself. Init starts the panel backend and installs an event hook on
 * the window; Draw builds and renders the panel from the world it is given. Two flags steer both
 * paths: without the ready flag the hook and Draw do nothing, and while the overlay is hidden
 * events pass to the game and nothing is drawn. Shutdown undoes Init and may be called repeatedly.
 */
#include "platform/app/DevOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include "platform/app/ImGuiBackend.h"
#include "platform/app/Window.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {

DevOverlay::~DevOverlay() { Shutdown(); }

bool DevOverlay::Init(Window& window) {
  if (ready_) return true;
  if (!imgui_backend::Start(window, "Developer overlay could not start")) return false;
  window_ = &window;
  ready_ = true;
  // True from the hook withholds the event from the game. It captures `this`, so it must be
  // removed before the overlay is destroyed.
  window.SetEventHook([this](const void* ev) {
    if (!ready_) return false;
    const auto* e = static_cast<const SDL_Event*>(ev);
    // The backquote goes on to the game's input, where the window loop
    // toggles the overlay (as it does for a scripted key).
    if ((e->type == SDL_KEYDOWN || e->type == SDL_KEYUP) && e->key.keysym.sym == SDLK_BACKQUOTE) return false;
    if (!visible_) return false;
    ImGui_ImplSDL2_ProcessEvent(e);
    const ImGuiIO& io = ImGui::GetIO();
    const bool mouse = e->type == SDL_MOUSEMOTION || e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEBUTTONUP ||
                       e->type == SDL_MOUSEWHEEL;
    const bool key = e->type == SDL_KEYDOWN || e->type == SDL_KEYUP || e->type == SDL_TEXTINPUT;
    return (mouse && io.WantCaptureMouse) || (key && io.WantCaptureKeyboard);
  });
  return true;
}

void DevOverlay::Shutdown() {
  if (!ready_) return;
  // The hook goes first, so no event reaches the panel library after its context is destroyed.
  if (window_) window_->SetEventHook(nullptr);
  imgui_backend::Stop();
  ready_ = false;
  window_ = nullptr;
}

void DevOverlay::AddLine(std::string label, std::function<std::string()> value) {
  lines_.push_back({std::move(label), std::move(value)});
}

namespace {
void ObjectTree(const GameObject& o) {
  // The object's address is the node's id, so objects with equal names open and close separately.
  const bool open = ImGui::TreeNodeEx(static_cast<const void*>(&o), o.ChildCount() ? 0 : ImGuiTreeNodeFlags_Leaf, "%s%s",
                                      o.Name().c_str(), o.ActiveInHierarchy() ? "" : " (hidden)");
  // Only an open node may be popped, so a closed one returns before TreePop.
  if (!open) return;
  for (const auto& c : o.Components()) {
    const std::string_view n = c->TypeName();
    // The length is passed along because a string_view need not end in a null character.
    ImGui::BulletText("%.*s%s", int(n.size()), n.data(), c->Enabled() ? "" : " (off)");
  }
  for (const GameObject* ch : o.Children()) ObjectTree(*ch);
  ImGui::TreePop();
}
}  // namespace

void DevOverlay::Draw(World& world, float fps) {
  if (!ready_ || !visible_) return;
  imgui_backend::BeginBackends();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(360, 420), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Developer")) {
    const Clock& c = world.GetClock();
    ImGui::Text("frame %lld   time %.2f s   speed x%.3g", static_cast<long long>(c.frame), c.time, double(c.timeScale));
    ImGui::Text("%.1f fps   physics steps %lld", double(fps), static_cast<long long>(c.physicsSteps));
    ImGui::Text("objects %zu   components %zu", world.ObjectCount(), world.ComponentCount());
    ImGui::Text("sequences %zu   tweens %zu", world.Sequences().RunningCount(), world.Tweens().ActiveCount());
    ImGui::Text("scene %s (build index %d)", world.ActiveSceneName().c_str(), world.ActiveSceneBuildIndex());
    if (!lines_.empty() && ImGui::CollapsingHeader("Game", ImGuiTreeNodeFlags_DefaultOpen)) {
      for (const Line& l : lines_) ImGui::Text("%s: %s", l.label.c_str(), l.value ? l.value().c_str() : "");
    }
    if (ImGui::CollapsingHeader("Objects")) {
      for (const GameObject* r : world.Roots()) ObjectTree(*r);
    }
  }
  // End must follow Begin even when Begin returns false for a collapsed panel.
  ImGui::End();
  imgui_backend::RenderFrame();
}

}  // namespace ri
