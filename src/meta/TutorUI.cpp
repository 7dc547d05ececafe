/*
 * Opens a level's tutorial and draws it: a finger with a trail of dots when the level has a
 * tutorial id, a pale band over the island when it has only a hint road. ShowByLevelIdx picks
 * between the two. PlayAnim sets the animation and its clock, OnFrame advances the clock, and Draw
 * turns PoseAt's answer into canvas positions. The band takes another path: ShowGhost prepares its
 * points once and a render overlay calls DrawGhost with them. Restart clears the level's progress
 * but not isOpen, so closing is up to the caller.
 */
#include "meta/TutorUI.h"

#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "core/LevelUiPort.h"
#include "meta/SkipButton.h"
#include "meta/UIArt.h"
#include "meta/UIKit.h"
#include "meta/UIManager.h"
#include "platform/components/RenderSystem.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace ri {

namespace {

// The hand picture's fingertip, as a share of the picture (x right, y up).
constexpr Vec2 kFingertip{0.96f, 0.6f};
constexpr float kFingerSize = 190;   // canvas units
constexpr float kDotSize = 64;       // the drawn road's width
constexpr float kDotSpacing = 0.22f;  // island units between trail dots, at least
constexpr float kPressScale = 0.88f;
const Vec4 kTrailColor{1.0f, 0.96f, 0.78f, 0.72f};

float StrokeLength(const std::vector<Vec2>& s) {
  float len = 0;
  for (size_t i = 1; i < s.size(); ++i) len += glm::length(s[i] - s[i - 1]);
  return len;
}

// The point `d` island units along the stroke (its end beyond it).
Vec2 PointAlong(const std::vector<Vec2>& s, float d) {
  for (size_t i = 1; i < s.size(); ++i) {
    const float seg = glm::length(s[i] - s[i - 1]);
    // A repeated point makes a segment of length 0, which is passed over so the division stays
    // valid.
    if (d <= seg && seg > 0) return s[i - 1] + (s[i] - s[i - 1]) * (d / seg);
    d -= seg;
  }
  return s.back();
}

bool Contains(std::span<const int> list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

}  // namespace

bool TutorUI::IsOpened(int levelIdx, int tutorIdx) {
  return Contains(openedLevelIdxs, levelIdx) || Contains(openedTutorIdxs, tutorIdx);
}

void TutorUI::OnCreate() {
  G::tutorial = this;
  played.reserve(16);
  Ref<TutorUI> self(this);
  overlay_ = GetWorld().System<RenderSystem>().AddOverlay([self](DrawList& list, const Camera&) {
    if (const TutorUI* t = self.Get()) t->DrawGhost(list);
  });
}

void TutorUI::OnDestroyed() {
  // The global slot is given up only if it still points here, since another overlay may have taken
  // it; None() fills it instead of a null.
  if (G::tutorial == this) G::tutorial = &Tutorial::None();
  if (overlay_) GetWorld().System<RenderSystem>().RemoveOverlay(overlay_);
  overlay_ = 0;
}

int TutorUI::LevelTutorId() const {
  const LevelCommands* flow = G::Flow();
  return flow ? flow->LevelFacts().tutorID : -1;
}

void TutorUI::ShowByLevelIdx(int levelIdx) {
  const int t = LevelTutorId();
  if (IsOpened(levelIdx, t)) {
    isOpen = true;
    if (const UIManager* ui = G::ui.Get(); ui && ui->skipBtn) ui->skipBtn->Refresh();
  }
  // A raised step means an animation has already begun, so a further call must not start over.
  if (!isOpen || step != 0) return;
  // The tutorial id doubles as the index of its first animation: id 338 plays animation 338.
  if (t >= 0) {
    PlayAnim(t);
    return;
  }
  Stop();
  ShowGhost();
}

void TutorUI::ShowByAnimIdx(int tutorIdx, int animIdx) {
  if (isOpen && tutorIdx == LevelTutorId()) PlayAnim(animIdx);
}

void TutorUI::PlayAnim(int idx) {
  if (!isOpen) return;
  if (fingerImg) fingerImg->SetColor(Vec4(1));
  const TutorialData* data = G::tutorials.Get();
  anim_ = data ? data->tables.Animation(idx) : nullptr;
  if (data) timing_ = data->tables.finger;
  if (!anim_) log::ErrorF("No tutorial animation {}: nothing is drawn", idx);
  time_ = 0;
  if (!Shown()) Show();
  // Replaying the same animation restarts its clock but keeps the step: 338, 338, 339 after a
  // Restart gives step 2, with three entries in played. An index the tables lack counts too.
  if (idx != lastPlayedAnimIdx) {
    ++step;
    log::DebugF("Tutor{0} ,Step{1}", idx, step);
  }
  lastPlayedAnimIdx = idx;
  played.push_back(idx);
  Draw();
}

// Leaves step, played and the ghost line alone; Restart is the one that clears them.
void TutorUI::Stop() {
  anim_ = nullptr;
  if (Shown()) Hide();
}

void TutorUI::Restart() {
  Stop();
  HideGhost();
  step = 0;
  // With the step: the level's first animation raises it again.
  lastPlayedAnimIdx = -1;
  played.clear();
}

void TutorUI::ShowGhost() {
  const LevelCommands* flow = G::Flow();
  if (!flow || flow->LevelFacts().tutorID >= 0) return;
  ghost_.clear();
  ghostSide_.clear();
  ghostEnds_.clear();
  for (const HintStroke& s : flow->HintRoad()) {
    const std::vector<Vec2>& p = s.points;
    for (size_t i = 0; i < p.size(); ++i) {
      ghost_.push_back({p[i].x, kGhostLift, p[i].y});
      // Across the road: the mean of the two segments' normals at a join,
      // lengthened so the band keeps its width round the bend.
      const Vec2 in = i > 0 ? p[i] - p[i - 1] : p[i + 1] - p[i];
      const Vec2 out = i + 1 < p.size() ? p[i + 1] - p[i] : in;
      const auto normal = [](Vec2 d) {
        const float len = glm::length(d);
        return len > 0 ? Vec2(-d.y, d.x) / len : Vec2(0);
      };
      Vec2 side = normal(in) + normal(out);
      const float len = glm::length(side);
      // Where the road doubles straight back the two normals cancel out, so the outgoing one is
      // used instead.
      side = len > 1e-3f ? side / len : normal(out);
      // cosHalf is the cosine of half the turn: a right-angle bend gives about 0.71 and a side
      // 1.41 long. Turns of 120 degrees or more stay at length 1, so a sharp bend cannot throw a
      // long spike.
      const float cosHalf = glm::dot(side, normal(out));
      if (cosHalf > 0.5f) side /= cosHalf;
      ghostSide_.push_back({side.x, 0.0f, side.y});
    }
    ghostEnds_.push_back(ghost_.size());
  }
  ghostShown_ = !ghostEnds_.empty();
  if (ghostShown_) log::DebugF("Hint road: {} strokes, {} points", ghostEnds_.size(), ghost_.size());
}

void TutorUI::HideGhost() { ghostShown_ = false; }

std::span<const Vec3> TutorUI::GhostPoints() const {
  return ghostShown_ ? std::span<const Vec3>(ghost_) : std::span<const Vec3>();
}

void TutorUI::DrawGhost(DrawList& list) const {
  if (!ghostShown_) return;
  for (int k = 0; k < kGhostLines; ++k) {
    // Runs from -0.09 to 0.09 over the 8 lines, about 0.026 apart.
    const float across = kGhostWidth * (float(k) / float(kGhostLines - 1) - 0.5f);
    const Vec4& colour = k == 0 || k == kGhostLines - 1 ? kGhostEdgeColor : kGhostColor;
    size_t begin = 0;
    for (const size_t end : ghostEnds_) {
      // Starting at begin + 1 leaves the gap between two strokes undrawn.
      for (size_t i = begin + 1; i < end; ++i)
        list.AddLine(ghost_[i - 1] + ghostSide_[i - 1] * across, ghost_[i] + ghostSide_[i] * across, colour);
      begin = end;
    }
  }
}

// Walks through press, draw and lift of each stroke, taking each phase's time off t, and rests at
// the end. With press 0.2, speed 2, lift 0.1, rest 0.5 and one stroke 4 units long, a cycle lasts
// 2.8 s; t = 3.5 wraps to 0.7, which leaves 0.5 after the press, so 1 unit is drawn.
TutorUI::Pose TutorUI::PoseAt(const TutorAnimation& a, const TutorFingerTiming& timing, float t) {
  Pose pose;
  if (a.strokes.empty()) return pose;
  float cycle = timing.rest;
  for (const auto& s : a.strokes) cycle += timing.press + StrokeLength(s) / timing.speed + timing.lift;
  t = std::fmod(std::max(t, 0.0f), cycle);
  for (size_t i = 0; i < a.strokes.size(); ++i) {
    const auto& s = a.strokes[i];
    const float len = StrokeLength(s);
    const float draw = len / timing.speed;
    pose.stroke = int(i);
    pose.drawn = 0;
    if (t < timing.press) {
      pose.down = true;
      pose.world = s.front();
      return pose;
    }
    t -= timing.press;
    if (t < draw) {
      pose.down = true;
      pose.drawn = t * timing.speed;
      pose.world = PointAlong(s, pose.drawn);
      return pose;
    }
    t -= draw;
    pose.drawn = len;
    pose.world = s.back();
    // During the lift the stroke still counts as current and fully drawn, but down stays false.
    if (t < timing.lift) return pose;
    t -= timing.lift;
  }
  // world keeps the last stroke's end, so the finger waits there until the cycle wraps.
  pose.stroke = -1;
  pose.drawn = 0;
  return pose;
}

void TutorUI::OnFrame() {
  if (!anim_) return;
  time_ += GetWorld().GetClock().dt;
  Draw();
}

void TutorUI::Draw() {
  const UIManager* ui = G::ui.Get();
  const bool drawing = anim_ && ui && !anim_->strokes.empty();
  if (finger) finger->SetActive(drawing);
  if (!drawing) {
    for (UIImage* d : trail) d->Object().SetActive(false);
    return;
  }
  const Pose pose = PoseAt(*anim_, timing_, time_);
  auto uiPos = [ui](Vec2 p) { return ui->WorldToUIPos({p.x, 0.0f, p.y}); };
  if (UIRect* r = UIRect::Of(finger)) r->SetAnchoredPosition(uiPos(pose.world));
  finger->SetLocalScale(Vec3(pose.down ? kPressScale : 1.0f));
  if (fingerImg) fingerImg->SetAlpha(pose.stroke < 0 ? 0.55f : 1.0f);

  float total = 0;
  for (const auto& s : anim_->strokes) total += StrokeLength(s);
  // Long animations spread the dots out to make the pool last: with 96 dots, a total of 10 units
  // keeps the 0.22 spacing and 48 units use 0.5.
  const float spacing = std::max(kDotSpacing, total / float(std::max<size_t>(trail.size(), 1)));
  size_t used = 0;
  for (size_t i = 0; i < anim_->strokes.size(); ++i) {
    const auto& s = anim_->strokes[i];
    // Whole strokes already drawn (and all of them while resting), part of the one being drawn.
    const bool done = pose.stroke < 0 || int(i) < pose.stroke;
    // -1 keeps strokes not yet begun free of dots, while 0 during the press already puts one at
    // the stroke's start.
    const float upTo = done ? StrokeLength(s) : int(i) == pose.stroke ? pose.drawn : -1.0f;
    for (float d = 0; d <= upTo && used < trail.size(); d += spacing, ++used) {
      UIImage* dot = trail[used];
      dot->Object().SetActive(true);
      if (UIRect* r = UIRect::Of(&dot->Object())) r->SetAnchoredPosition(uiPos(PointAlong(s, d)));
      dot->SetAlpha(kTrailColor.a * (pose.stroke < 0 ? 0.6f : 1.0f));
    }
  }
  for (size_t k = used; k < trail.size(); ++k) trail[k]->Object().SetActive(false);
}

TutorUI* BuildTutorUI(World& w, UIArt& art, GameObject* canvasRoot) {
  using namespace uikit;
  GameObject* page = FillRect(w, "TutorUI", canvasRoot);
  auto* tutor = page->AddComponent<TutorUI>();
  // No scaling for wide screens: the canvas is laid out on the short side,
  // so the finger keeps its size next to the island on any screen.
  GameObject* dots = FillRect(w, "Trail", page);
  tutor->trail.reserve(TutorUI::kTrailDots);
  for (size_t i = 0; i < TutorUI::kTrailDots; ++i) {
    GameObject* d = MakeRect(w, "Dot", dots, {0.5f, 0.5f}, {0, 0}, Vec2(kDotSize));
    UIImage* img = AddImage(d, art.IconTexture(UIArt::Icon::disc), kTrailColor);
    d->SetActive(false);
    tutor->trail.push_back(img);
  }
  // The pivot sits at the fingertip, so Draw can place the hand by its tip, and the press scaling
  // leaves the tip where it is.
  GameObject* hand = MakeRect(w, "Finger", page, {0.5f, 0.5f}, kFingertip, {0, 0}, Vec2(kFingerSize));
  tutor->finger = hand;
  tutor->fingerImg = AddImage(hand, art.IconTexture(UIArt::Icon::finger), Vec4(1));
  hand->SetActive(false);
  return tutor;
}

}  // namespace ri
