#include "app/CoverAndRecording.h"

#include "app/ScriptPlayer.h"
#include "core/G.h"
#include "meta/CoverPage.h"
#include "meta/UIManager.h"
#include "platform/components/RenderSystem.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {

void CoverAndRecording::StartRecording(InputState& in) {
  recorder_ = std::make_unique<InputRecorder>();
  in.SetObserver([this](const InputEvent& e) { recorder_->Observe(e); });
}

void CoverAndRecording::BeginFrame(World& w, float dt) {
  if (recorder_) {
    // Stamped halfway into the frame: after the previous frame's time and
    // not after this one's, so a replay takes each event in this frame.
    const Clock& c = w.GetClock();
    RenderSystem& rs = w.System<RenderSystem>();
    recorder_->BeginFrame(UpcomingFrameTime(c, dt) - FrameStep(c, dt) * 0.5, rs.ScreenWidth(), rs.ScreenHeight());
  }
  if (tapCoverAway_ && !coverHandled_) {
    if (UIManager* ui = G::ui.Get()) {
      coverHandled_ = true;
      if (ui->isCoverShow && ui->coverPage) ui->coverPage->Press();
    }
  }
  const UIManager* ui = G::ui.Get();
  coverWasUp_ = ui && ui->isCoverShow;
}

void CoverAndRecording::EndFrame() {
  const UIManager* ui = G::ui.Get();
  if (recorder_ && coverWasUp_ && ui && !ui->isCoverShow) recorder_->DropLastPress();
}

}  // namespace ri
