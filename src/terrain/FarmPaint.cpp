/*
 * Turns the screen motion of one finger or the mouse into road on the terrain grid. Each frame
 * OnFrame reads the input and begins, continues or ends a stroke; a continued one fills the line
 * from lastMousePos to mousePos with dabs, and Paint hands each to PaintDab. A begin has to come
 * before the first move, since it sets both positions and decides isDrawing. The stroke listener
 * can refuse a stroke or its painting, and is told what was painted.
 */
#include "terrain/FarmPaint.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/components/InputSystem.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIEvents.h"
#include "terrain/FarmGroup.h"
#include "terrain/FarmLayer.h"
#include "terrain/StrokeListener.h"

namespace ri {

namespace {

// Most dabs one finger move paints. A move longer than this many spacings
// (a ray grazing the ground plane far off the island) is painted with this
// many dabs instead of looping without bound.
constexpr int kMaxDabsPerMove = 512;

}  // namespace

FarmLayer* FarmPaint::OwnLayer() {
  if (!layer) layer = Object().GetComponent<FarmLayer>();
  return layer.Get();
}

StrokeListener* FarmPaint::Listener() const { return dynamic_cast<StrokeListener*>(listener_.Get()); }

void FarmPaint::FindListener() {
  if (listener_) return;
  // The search yields the listener interface, so it is cast across to the Component that listener_
  // can hold; Listener() casts back on each call.
  if (StrokeListener* l = GetWorld().FindComponent<StrokeListener>()) listener_ = dynamic_cast<Component*>(l);
}

void FarmPaint::OnFirstFrame() { FindListener(); }

// Reads layer without looking it up, so the result is null until layer is set; Paint therefore
// calls OwnLayer first.
FarmLayer* FarmPaint::GetLowerLayer() const {
  FarmLayer* l = layer.Get();
  FarmGroup* g = l ? l->Group() : nullptr;
  return g ? g->LayerAt(l->layerIdx + 1) : nullptr;
}

bool FarmPaint::Paint(const Vec3& pos, float radius, bool erase, bool needBase) {
  FarmLayer* l = OwnLayer();
  FarmGroup* g = l ? l->Group() : nullptr;
  if (!g) return false;
  FarmLayer* lower = GetLowerLayer();
  const DabParams dab{pos, radius, erase, needBase};
  const int changed = PaintDab(g->Terrain().Grid(), l->Blocks(), lower ? &lower->Blocks() : nullptr, dab, dabScan);
  ++g->stats.dabs;
  g->stats.paintedCells += changed;
  return changed > 0;
}

// Writes out only on success, so OnDrawMove keeps the last good finger position when the ray
// misses the ground.
bool FarmPaint::GetMousePos(const Vec2& screenPos, Vec3& out) const {
  SceneCamera* cam = GetWorld().System<RenderSystem>().MainCamera();
  if (!cam) return false;
  Vec3 hit;
  if (!RayPlaneY(cam->camera.ScreenToRay(screenPos), 0.0f, &hit)) return false;
  out = hit;
  return true;
}

void FarmPaint::OnDrawBegin(const Vec2& screenPos, int fingerId) {
  FindListener();
  Vec3 p;
  const bool onGround = GetMousePos(screenPos, p);
  if (onGround) mousePos = p;
  // With both ends equal, a move in this same frame has length zero and paints one dab at the
  // finger, not a line from the previous stroke.
  lastMousePos = mousePos;
  bool overUI = false;
  std::vector<UIEvents*> events;
  GetWorld().FindComponents(events);
  for (UIEvents* e : events) overUI = overUI || e->IsPointerOverUI(fingerId);
  isDrawing = onGround && !overUI;
  StrokeListener* l = Listener();
  const StrokeListener::Follow follow = l ? l->OnStrokeBegin(mousePos) : StrokeListener::Follow::none;
  // The answer none leaves both flags as they are; any other answer but accepted keeps the stroke
  // from painting.
  if (follow != StrokeListener::Follow::none) {
    const bool ok = follow == StrokeListener::Follow::accepted;
    keepDrawPath = ok && !overUI;
    isDrawing = isDrawing && ok;
  }
}

void FarmPaint::OnDrawEnd() {
  if (StrokeListener* l = Listener()) l->OnStrokeEnd();
  isDrawing = false;
}

bool FarmPaint::SampleLeavesPaintableGround(const Vec3& from, const Vec3& to) const {
  const FarmLayer* l = layer.Get();
  const FarmGroup* g = l ? l->Group() : nullptr;
  if (!g) return true;
  const FarmGrid& grid = g->Terrain().Grid();
  // Tests the points at 0, 0.1 up to 0.9 of the stretch, not its end. InGrid must come first
  // because Cell requires it; a cell above 15 has a flag bit set, such as 16 for unpaintable.
  for (int k = 0; k < 10; ++k) {
    const GridPos gp = grid.WorldPosToGridPos(glm::mix(from, to, float(k) * 0.1f));
    if (!grid.InGrid(gp) || grid.Cell(gp.x, gp.y) > FarmGrid::kHeightMask) return true;
  }
  return false;
}

bool FarmPaint::OnDrawMove(const Vec2& screenPos) {
  Vec3 p;
  if (GetMousePos(screenPos, p)) mousePos = p;
  bool changed = false;
  StrokeListener* l = Listener();
  if (isDrawing && l && l->MayPaint()) {
    const Vec3 from = lastMousePos;
    const Vec3 to = mousePos;
    const float dist = glm::distance(from, to);
    // The move is split evenly into n + 1 dabs, the last at the finger: 1.5 units give floor(2.5)
    // = 2, so three dabs 0.5 apart. The cap and the finite test come before the cast, as a float
    // outside the int range has no defined conversion.
    const int n = std::isfinite(dist) ? int(std::min(std::floor(dist / kDabSpacing), float(kMaxDabsPerMove - 1))) : 0;
    bool sampling = l->FollowsFinger();
    for (int c = 0; c <= n; ++c) {
      const Vec3 dabPos = glm::mix(from, to, float(c + 1) / float(n + 1));
      if (sampling && (n == 0 || c < n)) {
        const Vec3 start = glm::mix(from, to, float(c) / float(n + 1));
        if (SampleLeavesPaintableGround(start, dabPos)) {
          keepDrawPath = false;
          OnDrawEnd();
          sampling = false;  // ended once; this frame's dabs still go on
        }
      }
      // Paint stands left of the || so that it still runs for each dab once changed is true.
      changed = Paint(dabPos, fingerSize, false, true) || changed;
    }
    if (keepDrawPath) l->OnStrokePath(mousePos);
  }
  // Advances even when painting was not allowed, so a later move does not lay road across the
  // stretch passed meanwhile.
  lastMousePos = mousePos;
  if (changed) {
    if (StrokeListener* now = Listener()) {
      const InputState& in = InputSystem::Of(GetWorld());
      const Vec2 percent(screenPos.x / float(std::max(1, in.ScreenWidth())),
                         screenPos.y / float(std::max(1, in.ScreenHeight())));
      now->OnStrokePainted(percent, mousePos);
    }
  }
  return changed;
}

void FarmPaint::OnFrame() {
  FarmLayer* l = OwnLayer();
  if (!l || !l->IsTopLayer() || !l->Group()) return;
  // Leaves before lastFingerID is updated, so a finger with a new id put down during the hold
  // begins its stroke afterwards.
  if (const StrokeListener* sl = Listener(); sl && sl->HoldsInput()) return;
  const auto t0 = std::chrono::steady_clock::now();
  const InputState& in = InputSystem::Of(GetWorld());
  const Vec3 prevEnd = mousePos;  // the finger at the end of the previous frame
  bool changed = false;
  if (touchInput) {
    if (in.TouchCount() > 0) {
      const Touch& t = in.GetTouch(0);
      if (t.fingerId != lastFingerID) {
        // The finger paints where it goes down, as the held mouse button
        // does, so the same motion paints the same road on every device.
        OnDrawBegin(t.position, t.fingerId);
        if (t.phase != TouchPhase::ended) changed = OnDrawMove(t.position);
      } else if (t.phase == TouchPhase::ended) OnDrawEnd();
      else if (t.phase == TouchPhase::moved) changed = OnDrawMove(t.position);
      lastFingerID = t.fingerId;
    } else {
      // Forgets the finger, so a later touch that reuses the same id still begins a new stroke.
      lastFingerID = INT_MIN;
    }
  } else {
    // Pressed is tested before held, so the press frame only begins the stroke and its first dab
    // waits for a held frame.
    if (in.MousePressed()) OnDrawBegin(in.MousePosition(), UIPointer::kMouse);
    else if (in.MouseReleased()) OnDrawEnd();
    else if (in.MouseHeld()) changed = OnDrawMove(in.MousePosition());
  }
  if (StrokeListener* sl = Listener()) sl->OnPaintFrame(changed, prevEnd);
  // Only frames that changed a cell are timed, and the time includes the listener's calls.
  if (changed) {
    PaintStats& stats = l->Group()->stats;
    stats.framePainted = true;
    stats.frameDabMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
}

}  // namespace ri
