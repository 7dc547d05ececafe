/*
 * Feeds the script events due by the end of the coming frame into the input state before that
 * frame runs. Pointer events are first turned into a screen position, from a button's centre, a
 * share of the screen or a world point seen through the main camera; keys need none. The last
 * position carries over between events and frames, and each event taken adds to either the played
 * or the skipped count.
 */
#include "app/ScriptPlayer.h"

#include <optional>

#include "app/UiReport.h"

#include "core/G.h"
#include "core/Level.h"
#include "core/LoadingScreen.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {

void ScriptPlayer::Play(World& w, InputState& in, float dt, bool testScene) {
  size_t first = 0;
  // Take returns how many events are due and puts the index of the first in `first`, so the loop
  // covers first to first + n - 1.
  const size_t n = script_.Take(UpcomingFrameTime(w.GetClock(), dt), &first);
  if (n == 0) return;
  RenderSystem& rs = w.System<RenderSystem>();
  SceneCamera* cam = rs.MainCamera();
  const Level* level = G::level.Get();
  const bool levelTakesInput = testScene || (level && !level->delayStart && !LoadingScreen::Instance());
  for (size_t i = first; i < first + n; ++i) {
    const ScriptEvent& e = script_.Events()[i];
    if (e.type == ScriptEvent::Type::press) {
      // A tap at the named button's centre, down and up in this frame.
      const std::optional<Vec2> at = NamedButtonScreenPoint(w, e.button);
      if (!at) {
        log::ErrorF("Input script: no button \"{}\" is shown at {:.2f} s; skipped", e.button, e.t);
        ++skipped_;
        continue;
      }
      lastPointer_ = *at;
      in.MouseMove(*at);
      in.MouseButton(true, *at);
      in.MouseButton(false, *at);
      ++played_;
      continue;
    }
    if (e.type == ScriptEvent::Type::key) {
      in.Push(InputEvent::KeyEvent(e.key, true));
      in.Push(InputEvent::KeyEvent(e.key, false));
      ++played_;
      continue;
    }
    // An event in neither screen nor world space acts where the pointer last was, which may be the
    // centre of a button pressed earlier.
    glm::vec2 p = lastPointer_;
    if (e.space == ScriptEvent::Space::screen) {
      // Screen points are shares of the screen size: (0.5, 0.25) on 1280 by 720 gives pixel (640,
      // 180).
      p = {e.point.x * float(rs.ScreenWidth()), e.point.y * float(rs.ScreenHeight())};
    } else if (e.space == ScriptEvent::Space::world) {
      if (!cam) {
        // Each such event is counted, but the message is logged only if nothing was skipped before
        // it.
        if (skipped_++ == 0) log::Error("Input script: no game camera to place world points; skipped");
        continue;
      }
      // The point's second coordinate is world z; the height is fixed at 0.
      const glm::vec3 s = cam->camera.WorldToScreen({e.point.x, 0.0f, e.point.y});
      p = {s.x, s.y};
    }
    lastPointer_ = p;
    switch (e.type) {
      case ScriptEvent::Type::down:
        in.MouseMove(p);
        in.MouseButton(true, p);
        break;
      case ScriptEvent::Type::move: in.MouseMove(p); break;
      case ScriptEvent::Type::up: in.MouseButton(false, p); break;
      case ScriptEvent::Type::key:
      case ScriptEvent::Type::press: break;
    }
    ++(levelTakesInput ? played_ : skipped_);
  }
}

}  // namespace ri
