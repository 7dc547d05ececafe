#pragma once
// The trail its target has actually walked: a point each time the target has
// moved more than 0.2 units from the last one, oldest first. Gives the point
// a distance behind the target along that trail, where a follower walks
// exactly where the leader walked. Lists grow with the distance walked, not
// with time, and are emptied at every transfer and phase change.
#include <span>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ri {

class DrawList;

class PathRecorder : public Component {
 public:
  static constexpr float disGap = 0.2f;  // minimum step between recorded points (units)

  std::vector<Vec3> posList;   // recorded points, oldest first
  std::vector<float> lenList;  // lenList[i] = |posList[i+1] - posList[i]|
  ObjRef target;               // the object whose trail is recorded

  void Clear();
  // Appends posArr[0], then each later point with its distance from the one before.
  void AddDefaultPos(std::span<const Vec3> posArr);
  // `from` false: `dis` from the oldest point forward. `from` true: `dis`
  // back from the newest point, or, with containTarget, from the target's
  // current position (as if it were the newest point). Fewer than two
  // recorded points: the zero vector.
  Vec3 GetPos(float dis, bool from, bool containTarget) const;
  float GetTotalLen() const;
  // Records one step of the target (what each frame does).
  void Record();
  // The trail as lines (developer view).
  void DebugDraw(DrawList& list, const Vec4& color) const;

  std::string_view TypeName() const override { return "PathRecorder"; }

 protected:
  void OnFrame() override { Record(); }

 private:
  void Append(const Vec3& p);
  void Check() const;
};

}  // namespace ri
