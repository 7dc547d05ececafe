/*
 * Plays a level's opening as a coroutine and then hands over to play: it waits for the cover page
 * to go, shows the help sign on a first attempt, places or flies the camera, and in End sets the
 * navigation mode and shows the tutorial. SetJata has to supply the level's data before
 * PlayOpeningCam, as the sequence branches on doCamFollow. OnFrame runs beside the sequence and
 * signals a skip through doSkip.
 */
#include "navigation/RehearsalModule.h"

#include "core/G.h"
#include "core/Level.h"
#include "navigation/CameraFollower.h"
#include "navigation/NavModule.h"
#include "navigation/TeamObjects.h"
#include "platform/components/InputSystem.h"
#include "platform/core/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Tween.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

bool CoverShown() {
  const LevelUi* ui = G::levelUi.Get();
  // No level UI counts as no cover, so WaitCover does not hang without one.
  return ui && ui->IsCoverShown();
}

void SetLevelState(LevelState s) {
  if (Level* l = G::level.Get()) l->state = s;
}

}  // namespace

void RehearsalModule::SetJata(const LevelOpening& opening) {
  helpMePos = opening.helpMePos;
  helpMeDirH = opening.helpMeDirH;
  helpMeDirV = opening.helpMeDirV;
  doCamFollow = opening.cameraFollow;
  doSkip = false;
}

bool RehearsalModule::IsFlying() const { return GetWorld().Tweens().IsPlaying(cameraTween_); }

void RehearsalModule::GameStart() {
  if (IsFlying()) GetWorld().Tweens().Kill(cameraTween_);
  cameraTween_ = {};
}

void RehearsalModule::PlayOpeningCam() {
  doSkip = false;
  // Ends an opening still under way, which could otherwise reach End as well and show the tutorial
  // a second time.
  StopAllSequences();
  playing_ = false;
  StartSequence(Opening());
}

int RehearsalModule::RetryCount() const {
  const Level* l = G::level.Get();
  return l ? l->retryCount : 0;
}

void RehearsalModule::OnFrame() {
  // A click skips only once the cover page has been gone a whole frame, so
  // the tap that takes the cover away (pressed and released within one
  // frame) does not also skip.
  const bool coverGone = !CoverShown();
  if (!Device::OnPhone() && coverGone && coverGoneLastFrame_ && InputSystem::Of(GetWorld()).MousePressed())
    doSkip = true;
  // Stored after the test above, which therefore sees the previous frame's value: if the cover is
  // first gone in frame 10, a click counts from frame 11.
  coverGoneLastFrame_ = coverGone;
}

Task RehearsalModule::Opening() {
  CameraFollower* cam = G::camera.Get();
  if (!cam) {
    // Without a camera there is nothing to play, but End still has to run for the mode and the
    // tutorial.
    End(doCamFollow ? NavMode::followFinger : NavMode::shortest);
    co_return;
  }
  playing_ = true;
  if (doCamFollow) {
    co_await LongStageOpening(*cam);
  } else {
    co_await OrdinaryOpening(*cam);
  }
}

Task RehearsalModule::WaitCover() {
  while (CoverShown()) co_await WaitFrame{};
}

void RehearsalModule::ShowHelpSign() {
  if (LevelUi* ui = G::levelUi.Get()) ui->ShowHelpSign({helpMePos.x, helpMePos.y}, float(helpMeDirH), float(helpMeDirV));
}

Task RehearsalModule::OrdinaryOpening(CameraFollower& camera) {
  const float width = camera.IslandWidth();
  const float depth = camera.IslandDepth();
  camera.targetPos = {width * 0.5f, 0.0f, depth * kIslandLookDepth};
  camera.offsetScale = CameraFollower::OffsetScaleFor(width, depth, minOffsetScale);
  camera.RefreshCamPos(-1.0f);
  co_await WaitCover();
  if (RetryCount() == 0) {
    co_await WaitFrame{};
    ShowHelpSign();
  }
  End(NavMode::shortest);
}

// Needs toPos set beforehand. Both finger points start there, so the finger pattern takes over
// from the flight's end point.
void RehearsalModule::RestOverTeamEnd(CameraFollower& cam) {
  cam.shiftValue = 1.0f;
  SetLevelState(LevelState::rescue);
  cam.pattern = CameraFollower::Pattern::finger;
  cam.fingerObj0 = cam.fingerObj1 = cam.toPos;
}

Task RehearsalModule::LongStageOpening(CameraFollower& camera) {
  // The first-attempt branch waits over several frames; the Ref tells afterwards whether the
  // camera still exists, which the plain reference cannot.
  Ref<CameraFollower> cam = &camera;
  camera.offsetScale = 1.0f;
  camera.shiftValue = 0.0f;
  camera.RefreshCamPos(-1.0f);
  // The flight's ends: the sufferer's end of the island to the team's end.
  // Worked out on every start, so a retry rests over this level's team end.
  const TeamObjects team = CurrentTeamObjects();
  const GameObject* s = team.sufferer.Get();
  const GameObject* r0 = team.rescuer0.Get();
  const GameObject* r1 = team.rescuer1.Get();
  // Mean height of the two rescuers, so heights of 1 and 2 give 1.5; if either is missing the
  // height is 0.
  const float teamY = r0 && r1 ? (r0->Position().y + r1->Position().y) * 0.5f : 0.0f;
  camera.fromPos = {CameraFollower::X_CENTER, s ? s->Position().y : 0.0f, CameraFollower::Y_BOTTOM_MARGIN};
  camera.toPos = {CameraFollower::X_CENTER, teamY, camera.IslandDepth() - CameraFollower::Y_TOP_MARGIN};

  if (RetryCount() == 0) {
    SetLevelState(LevelState::opening);
    camera.pattern = CameraFollower::Pattern::from_to;
    camera.offsetScale = 1.0f;
    camera.shiftValue = 0.0f;
    camera.RefreshCamPos(-1.0f);
    co_await WaitFrame{};
    co_await WaitCover();

    ShowHelpSign();
    // The hold: frame times summed, this frame counting.
    float held = 0.0f;
    // A skip ends the hold and doSkip stays true, so the flight that follows is completed on the
    // first pass of its loop.
    while (!doSkip) {
      held += GetWorld().GetClock().dt;
      if (held >= kHoldTime) break;
      co_await WaitFrame{};
    }
    if (!cam) co_return;

    TweenRunner& tweens = GetWorld().Tweens();
    cameraTween_ = tweens.Float(
        cam->shiftValue, 1.0f, kFlightTime,
        [cam](float v) {
          if (CameraFollower* c = cam.Get()) c->shiftValue = v;
        },
        Ease::inOutSine, &cam->Object());
    while (tweens.IsPlaying(cameraTween_)) {
      if (doSkip) {
        tweens.Complete(cameraTween_);
        co_await WaitSeconds{kSkipSettle};
      } else {
        co_await WaitFrame{};
      }
    }
    cameraTween_ = {};
    if (!cam) co_return;
  }
  // A retry comes straight here, without sign or flight, and the level enters the rescue state at
  // once.
  RestOverTeamEnd(*cam.Get());
  End(NavMode::followFinger);
}

void RehearsalModule::End(NavMode m) {
  mode = m;
  playing_ = false;
  // The team navigation walks in the mode the opening chose.
  if (NavModule* nav = G::nav.Get())
    nav->mode = m == NavMode::followFinger ? NavModule::Mode::followFinger : NavModule::Mode::shortest;
  // The level's tutorial starts once the opening is over.
  const LevelCommands* flow = G::Flow();
  // Without a level flow the tutorial is asked for level index 0.
  G::tutorial->ShowByLevelIdx(flow ? flow->LevelFacts().levelIdx : 0);
}

}  // namespace ri
