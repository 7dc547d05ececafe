#pragma once
// A goal marker: the helicopter's, the sufferer's or one of the picture's
// numbered goals. Its position is its object's. The helicopter's and the
// sufferer's goals sit on the object they follow each frame, except on the
// way back (phases back and leave), when every goal stays put.
#include <string>

#include "actors/IGoal.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ri {

class Goal : public Component, public IGoal {
 public:
  enum class Type : int { normal = 0, heli = 1, suff = 2 };

  float priorityValue = 0.0f;
  Type type = Type::normal;
  int indexValue = -1;
  // The object this goal sits on each frame (none: it stays where it is).
  ObjRef follow;

  float priority() const override { return priorityValue; }
  Vec3 pos() const override { return Object().Position(); }
  int index() const override { return indexValue; }
  void index(int i) override { indexValue = i; }

  void SetPriority(float p);
  // Names the object "Goal[3]", "Goal[2.5]", "Heli[999]", "Suff[0]".
  void RefreshPriorityName();
  // Moves onto `follow`, unless the level is on its way back.
  void Follow();

  std::string_view TypeName() const override { return "Goal"; }

 protected:
  void OnFrame() override { Follow(); }
};

// The name of a goal of that type and priority.
std::string GoalObjectName(Goal::Type type, float priority);

// Makes `o` a goal (adds the component when missing) of that type and
// priority, named accordingly. For goals the level builder places.
Goal* AttachGoal(GameObject& o, Goal::Type type, float priority);

}  // namespace ri
