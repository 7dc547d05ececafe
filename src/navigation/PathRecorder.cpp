/*
 * Records where a target has walked as points plus the lengths between them, and looks up
 * positions on that trail. Record and AddDefaultPos both add through Append, which keeps the two
 * lists in step, and GetPos hands them to the polyline functions.
 */
#include "navigation/PathRecorder.h"

#include "navigation/PathMath.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"

namespace ri {

void PathRecorder::Clear() {
  posList.clear();
  lenList.clear();
}

void PathRecorder::Append(const Vec3& p) {
  // Measured before the push, while back() is still the previous point.
  if (!posList.empty()) lenList.push_back(glm::distance(posList.back(), p));
  posList.push_back(p);
  Check();
}

void PathRecorder::Check() const {
  if (posList.size() != lenList.size() + 1) log::Debug("Error");
}

void PathRecorder::AddDefaultPos(std::span<const Vec3> posArr) {
  for (const Vec3& p : posArr) Append(p);
}

void PathRecorder::Record() {
  const GameObject* t = target.Get();
  if (!t) return;
  const Vec3 p = t->Position();
  if (posList.empty()) {
    Append(p);
    return;
  }
  // The gap is taken from the last recorded point, not the last frame, so slow steps add up: at
  // 0.06 a frame in a straight line, the fourth frame records.
  if (glm::distance(p, posList.back()) > disGap) Append(p);
}

Vec3 PathRecorder::GetPos(float dis, bool from, bool containTarget) const {
  if (posList.size() < 2) return Vec3(0);
  if (!from) return PointAlongForward(posList, lenList, dis);
  if (const GameObject* t = containTarget ? target.Get() : nullptr) {
    // The target's exact position is the trail's head for this query: walk
    // the segment from it to the newest recorded point first.
    const Vec3 seg[2] = {posList.back(), t->Position()};
    const float first = glm::distance(seg[0], seg[1]);
    if (first >= dis) return PointBehind(seg, std::span<const float>(&first, 1), dis);
    // With the target 0.15 past the newest point and dis 1, 0.85 remains to walk back along the
    // recorded trail.
    dis -= first;
  }
  return PointBehind(posList, lenList, dis);
}

float PathRecorder::GetTotalLen() const {
  float sum = 0.0f;
  for (float l : lenList) sum += l;
  return sum;
}

void PathRecorder::DebugDraw(DrawList& list, const Vec4& color) const {
  const Vec3 lift(0, 0.05f, 0);
  for (size_t i = 1; i < posList.size(); ++i) list.AddLine(posList[i - 1] + lift, posList[i] + lift, color);
}

}  // namespace ri
