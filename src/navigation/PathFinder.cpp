/*
 * Answers path requests through a navigation query and keeps the result for later position
 * lookups. The FindPath overload without a query picks one through ActiveQuery and forwards to the
 * other, which fills path, targetIdx and, on success, totalLen. GetPos then reads the held
 * corners, so it needs a complete search first.
 */
#include "navigation/PathFinder.h"

#include "core/G.h"
#include "core/PrefabData.h"
#include "navigation/PathMath.h"
#include "platform/components/NavMeshSurface.h"
#include "platform/scene/GameObject.h"

namespace ri {

// totalLen keeps its old value, so test IsComplete() rather than the length.
void PathFinder::Clear() {
  targetIdx = -1;
  path.corners.clear();
  path.status = NavPathStatus::invalid;
}

NavQuery* PathFinder::ActiveQuery() const {
  if (query) return query;
  NavMeshSurface* s = GetWorld().System<NavigationSystem>().Surface();
  return s ? &s->Query() : nullptr;
}

int PathFinder::FindPath(const Vec3& origin, std::span<const Vec3> targets) {
  if (targets.empty()) return -1;
  NavQuery* q = ActiveQuery();
  if (!q) {
    Object().SetPosition(origin);
    targetIdx = -1;
    path.corners.clear();
    path.status = NavPathStatus::invalid;
    return -1;
  }
  return FindPath(*q, origin, targets);
}

int PathFinder::FindPath(NavQuery& q, const Vec3& origin, std::span<const Vec3> targets) {
  if (targets.empty()) return -1;
  Object().SetPosition(origin);
  targetIdx = q.FindFirstComplete(origin, targets, path);
  if (IsComplete()) totalLen = PolylineLength(path.corners);
  return targetIdx;
}

Vec3 PathFinder::GetPos(float dis, bool& isEnd) const {
  isEnd = false;
  if (!IsComplete()) return Vec3(0);
  return PointAlong(path.corners, dis, &isEnd);
}

Vec3 PathFinder::GetPos(float dis) const {
  bool isEnd = false;
  return GetPos(dis, isEnd);
}

PathFinder* CreatePathFinder(World& w, std::string name, GameObject* parent) {
  GameObject* o = nullptr;
  if (G::prefab && G::prefab->pathFinder) o = w.Instantiate(G::prefab->pathFinder, parent);
  if (!o) o = w.CreateObject(name, parent);
  o->SetName(std::move(name));
  // The template may already carry the component; one is added only when it is missing.
  PathFinder* f = o->GetComponent<PathFinder>();
  return f ? f : o->AddComponent<PathFinder>();
}

}  // namespace ri
