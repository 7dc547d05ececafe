#pragma once
// The path the player draws with the finger on long stages: a start made of
// the two rescuers' positions and a path query's corners, then the finger's
// positions as the stroke goes on. The leader walks along it. While enabled
// it is shown as a line just above the ground.
#include <span>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"

namespace ri {

class DrawList;

class PathDrawer : public Component {
 public:
  static constexpr float kLineLift = 0.05f;  // line height above the ground (units)

  std::vector<Vec3> posList;
  std::vector<float> lenList;  // lenList[i] = |posList[i+1] - posList[i]|
  float totalLen = 0.0f;       // sum of lenList
  bool showLine = true;        // drawn over the world while enabled
  Vec4 lineColor{1.0f, 0.25f, 0.2f, 1.0f};

  void Clear();
  void AddDefaultPos(std::span<const Vec3> posArr);
  // Appends `pos` and its distance from the current last point (an empty
  // drawer takes it as its first point).
  void AddPoint(const Vec3& pos);
  // The point `dis` from the first point along the polyline; the last point
  // beyond the end; the zero vector when empty.
  Vec3 GetPos(float dis) const;
  // Length of the first segment; 0 with fewer than two points.
  float FirstSegmentLen() const { return lenList.empty() ? 0.0f : lenList.front(); }
  void DebugDraw(DrawList& list, const Vec4& color) const;

  std::string_view TypeName() const override { return "PathDrawer"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int overlay_ = 0;
};

}  // namespace ri
