/*
 * Builds a polyline point by point, keeping the segment lengths and their sum in step so that a
 * walker can ask for the position at a given distance. An overlay draws the line while the
 * component is enabled and showLine is set.
 */
#include "navigation/PathDrawer.h"

#include "navigation/PathMath.h"
#include "platform/components/RenderSystem.h"
#include "platform/render/DrawList.h"
#include "platform/scene/GameObject.h"

namespace ri {

void PathDrawer::Clear() {
  posList.clear();
  lenList.clear();
  totalLen = 0.0f;
}

void PathDrawer::AddDefaultPos(std::span<const Vec3> posArr) {
  for (const Vec3& p : posArr) AddPoint(p);
}

void PathDrawer::AddPoint(const Vec3& pos) {
  // The first point closes no segment, so lenList stays one entry shorter than posList: points at
  // 0, 3 and 7 on a line give 3 and 4, total 7.
  if (!posList.empty()) {
    const float d = glm::distance(posList.back(), pos);
    lenList.push_back(d);
    totalLen += d;
  }
  posList.push_back(pos);
}

Vec3 PathDrawer::GetPos(float dis) const { return PointAlongForward(posList, lenList, dis); }

void PathDrawer::DebugDraw(DrawList& list, const Vec4& color) const {
  const Vec3 lift(0, kLineLift, 0);
  for (size_t i = 1; i < posList.size(); ++i) list.AddLine(posList[i - 1] + lift, posList[i] + lift, color);
}

void PathDrawer::OnEnable() {
  Ref<PathDrawer> self(this);
  overlay_ = GetWorld().System<RenderSystem>().AddOverlay([self](DrawList& list, const Camera&) {
    if (const PathDrawer* d = self.Get(); d && d->showLine) d->DebugDraw(list, d->lineColor);
  });
}

void PathDrawer::OnDisable() {
  if (overlay_) GetWorld().System<RenderSystem>().RemoveOverlay(overlay_);
  overlay_ = 0;
}

}  // namespace ri
