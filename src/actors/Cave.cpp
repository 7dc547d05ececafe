/*
 * Links a cave opening to its partner and answers questions about the pair for beasts and team
 * navigation. Creation registers the opening as a dynamic goal, placement or loading sets its
 * priority, and the first frame looks up the partner. After that a timer refreshes this opening's
 * reachability flags, which the partner hands out as its far side. Answers about the partner first
 * check that it still exists and is not being destroyed.
 */
#include "actors/Cave.h"

#include <fmt/format.h>

#include "actors/GoalModule.h"
#include "core/G.h"
#include "core/Level.h"
#include "level/GimmickModule.h"
#include "navigation/PathFinder.h"
#include "platform/components/NavMeshSurface.h"
#include "platform/components/RenderSystem.h"
#include "platform/render/DrawList.h"
#include "platform/scene/World.h"

namespace ri {

void Cave::OnCreate() {
  Hazard::OnCreate();
  pathFinder = CreatePathFinder(GetWorld(), "CavePathFinder", MinorParent());
  if (GoalModule* g = G::goals.Get()) g->AddDynamicGoal(this);
}

void Cave::OnDestroyed() {
  Hazard::OnDestroyed();
  if (PathFinder* f = pathFinder.Get()) GetWorld().Destroy(&f->Object());
  if (GoalModule* g = G::goals.Get()) g->RemoveDynamicGoal(this);
}

void Cave::OnEnable() {
  // The callback holds a Ref, not `this`, and looks the cave up at each draw, so a cave that is
  // gone draws nothing.
  Ref<Cave> self(this);
  overlay_ = GetWorld().System<RenderSystem>().AddOverlay([self](DrawList& list, const Camera&) {
    const Cave* c = self.Get();
    if (!c || !c->GetWorld().System<NavigationSystem>().ShowMesh()) return;
    if (const GameObject* o = c->PartnerCave()) {
      const Vec3 lift(0, 0.5f, 0);
      list.AddLine(c->Object().Position() + lift, o->Position() + lift, {0.8f, 0.3f, 0.9f, 1});
    }
  });
}

void Cave::OnDisable() {
  if (overlay_) GetWorld().System<RenderSystem>().RemoveOverlay(overlay_);
  // Zero stands for no overlay, so a second disable removes nothing.
  overlay_ = 0;
}

void Cave::OnFirstFrame() {
  FindPartner();
  Hazard::OnFirstFrame();
}

void Cave::FindPartner() {
  const GimmickModule* gm = G::gimmick.Get();
  if (!gm) return;
  // With caves A, B, C in list order, A and B both end up with C, and C with B.
  for (const Ref<Gimic>& r : gm->list)
    if (auto* c = dynamic_cast<Cave*>(r.Get()); c && c != this && !c->IsDestroying()) other = c;
}

void Cave::OnFrame() {
  const Level* lv = G::level.Get();
  // Returning before the Step call also holds the timer still while the start is delayed.
  if (lv && lv->delayStart) return;
  if (tick_.Step(GetWorld().GetClock().dt, kFindPathPeriod)) RefreshPortalFind();
}

void Cave::RefreshPortalFind() {
  if (PathFinder* f = pathFinder.Get()) portalFind = reach_.Find(*f, Object().Position());
}

void Cave::RefreshPriorityName() { Object().SetName(fmt::format("cave[{}]", FormatTrimmed(priorityValue))); }

void Cave::SetJata(const TrapJata& jata) {
  Hazard::SetJata(jata);
  GoalModule* g = G::goals.Get();
  Goal* marker = g ? g->GetNearestGoal(Object().Position()) : nullptr;
  if (marker) priorityValue = marker->priority();
  RefreshPriorityName();
  // Last, because this destroys the marker whose priority was read above.
  if (marker) g->RemoveStaticGoal(marker);
}

JsonRecord Cave::ToJson() const {
  GimicJson j = TransformJson();
  j.SetExtends(PortalJson{priorityValue});
  return j;
}

void Cave::FromJson(const JsonRecord& json) {
  const auto* j = std::get_if<GimicJson>(&json);
  if (!j) return;
  Hazard::FromJson(json);
  if (!j->extends.empty()) priorityValue = j->GetExtends<PortalJson>().priority;
  RefreshPriorityName();
}

GameObject* Cave::PartnerCave() const {
  const Cave* c = other.Get();
  return c && !c->IsDestroying() ? &c->Object() : nullptr;
}

int Cave::FarSideFlags() const {
  const Cave* c = other.Get();
  return c && !c->IsDestroying() ? c->portalFind : portalNone;
}

bool Cave::IsForward() const {
  const Cave* c = other.Get();
  // Strictly greater: with priorities 3 and 2 only the first is forward, with 2 and 2 neither is.
  return c && !c->IsDestroying() && priorityValue > c->priorityValue;
}

Vec3 Cave::OtherPos() const {
  const Cave* c = other.Get();
  return c && !c->IsDestroying() ? c->Object().Position() : Object().Position();
}

}  // namespace ri
