#pragma once
// The one path question every walker asks: from a point, which of a list of
// targets, tried in list order, is the first that can be reached completely
// over the navigation mesh, and how long is the path there. A partial path
// never counts. The last query's path stays held, and GetPos gives the point
// at any distance along it.
//
// The list order is the priority: callers put the most wanted target first.
// One path object per finder is reused by every query, so queries allocate
// nothing once its corner list has grown to size.
#include <span>
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/nav/NavQuery.h"
#include "platform/scene/Component.h"

namespace ri {

class PathFinder : public Component {
 public:
  // The path of the last query: its corners and status.
  NavPath path;
  // Index into the last target list of the target reached; -1 when none.
  int targetIdx = -1;
  // Length of the last complete path (units); kept when a query completes none.
  float totalLen = 0.0f;
  // The query to use; null: the world navigation surface's.
  NavQuery* query = nullptr;

  // targetIdx -1 and no corners.
  void Clear();
  // Moves this object to `origin` and tries the targets in order; returns
  // the index of the first one with a complete path, or -1. An empty list
  // returns -1 at once and changes nothing. Without a navigation mesh every
  // list completes none.
  int FindPath(const Vec3& origin, std::span<const Vec3> targets);
  int FindPath(NavQuery& q, const Vec3& origin, std::span<const Vec3> targets);
  // The point `dis` along the held path; isEnd when `dis` lies beyond its end.
  // A path that is not complete gives the zero vector (check IsComplete()).
  Vec3 GetPos(float dis, bool& isEnd) const;
  Vec3 GetPos(float dis) const;
  bool IsComplete() const { return path.status == NavPathStatus::complete; }

  std::string_view TypeName() const override { return "PathFinder"; }

  // The query in use: `query`, else the world navigation surface's; null
  // without a navigation mesh.
  NavQuery* ActiveQuery() const;
};

// A path finder on a new object named `name` under `parent`: a copy of the
// `pathFinder` template when it has a builder, else a plain object carrying
// only the component.
PathFinder* CreatePathFinder(World& w, std::string name, GameObject* parent = nullptr);

}  // namespace ri
