/*
 * Opens steam holes where the walkers' paths cross an area made of round shapes. Restart gathers
 * the paths: one for the team and one for each beast that has a path finder. Each frame
 * RefreshPath decides whether a path needs a scan, and ScanPath samples it and puts a hole at a
 * random sample inside the area. The area owns its holes and destroys them on a restart or with
 * itself.
 */
#include "hazards/steam/Steam.h"

#include <cmath>

#include "core/G.h"
#include "core/Level.h"
#include "level/GimmickModule.h"
#include "level/Theme.h"
#include "level/Prefabs.h"
#include "navigation/NavModule.h"
#include "navigation/PathDrawer.h"
#include "navigation/PathFinder.h"
#include "navigation/PathFinderAgent.h"
#include "platform/components/MeshRenderer.h"
#include "platform/core/Random.h"
#include "platform/scene/World.h"

namespace ri {

// Half the world width. The absolute value is needed because a flipped area has a negative x
// scale.
float SteamShape::Radius() const { return 0.5f * std::abs(Object().LossyScale().x); }

bool SteamShape::IsInArea(const Vec3& pos) const {
  const Vec3 c = Object().Position();
  // Height is ignored, so a shape acts as an endless upright cylinder. The edge itself counts as
  // outside.
  const float dx = pos.x - c.x, dz = pos.z - c.z;
  return std::sqrt(dx * dx + dz * dz) < Radius();
}

void SteamHole::OnFirstFrame() {
  // A hole may be told to explode before its first frame. The burst test keeps that steam from
  // being switched off again.
  if (GameObject* fx = steamFX.Get(); fx && !burst) fx->SetActive(false);
}

void SteamHole::Explode() {
  burst = true;
  if (GameObject* fx = steamFX.Get()) fx->SetActive(true);
}

void SteamArea::OnCreate() {
  Hazard::OnCreate();
  // Emptied first, so a repeated call cannot list a shape twice.
  shapes.clear();
  std::vector<SteamShape*> found;
  Object().GetComponentsInChildren<SteamShape>(found, true);
  for (SteamShape* s : found) shapes.emplace_back(s);
}

void SteamArea::OnDestroyed() {
  // The holes are not children of the area, so they would otherwise stay behind.
  DestroyHoles();
  Hazard::OnDestroyed();
}

void SteamArea::SetJata(const TrapJata& jata) {
  jata_ = jata;
  GameObject& o = Object();
  o.SetPosition(jata.pos.ToVec3());
  o.SetRotation(AngleAxis(jata.rotation, {0, 1, 0}));
  // A negative flip mirrors along x only: flip -1 with scale 2 gives (-2, 2, 2).
  o.SetLocalScale(Vec3(jata.flip < 0 ? -1.0f : 1.0f, 1, 1) * jata.scale);
}

void SteamArea::DestroyHoles() {
  for (PathInfo& p : pathInfos)
    if (SteamHole* h = p.hole.Get(); h && !h->Object().IsDestroying()) GetWorld().Destroy(&h->Object());
  // The paths are forgotten along with their holes, so Restart has to gather them anew.
  pathInfos.clear();
}

void SteamArea::Restart() {
  DestroyHoles();
  // The team's path: decided by this level's mode (the navigation's own mode
  // may still be the previous level's on this first frame).
  const Level* lv = G::level.Get();
  if (NavModule* nav = G::nav.Get()) {
    PathInfo team;
    // A long stage follows the drawn path, other modes the path finder. Just one of the two is
    // set, and the later code tells the cases apart by that.
    if (lv && lv->mode == Level::Mode::longStage) team.pathDrawer = nav->pathDrawer;
    else team.path = nav->pathFinder;
    pathInfos.push_back(team);
  }
  if (const GimmickModule* gm = G::gimmick.Get())
    for (const Ref<Gimic>& r : gm->list)
      if (Gimic* g = r.Get(); g && g->Type() == GimicType::beast)
        if (const auto* agent = g->Object().GetComponentInChildren<PathFinderAgent>(true); agent && agent->pathFinder) {
          PathInfo info;
          info.path = agent->pathFinder;
          pathInfos.push_back(info);
        }
  if (imgs.size() >= 2)
    if (GameObject* img = imgs[1].Get()) {
      const ThemeType t = G::theme ? G::theme->info.type : ThemeType::beach;
      const bool lava = t == ThemeType::lava_alpha || t == ThemeType::lava;
      // Half-transparent black on the lava themes, half-transparent white on the others. Without a
      // theme, beach is assumed.
      const Vec4 tint = lava ? Vec4(0, 0, 0, 0.5f) : Vec4(1, 1, 1, 0.5f);
      std::vector<MeshRenderer*> rs;
      img->GetComponentsInChildren<MeshRenderer>(rs, true);
      for (MeshRenderer* m : rs) m->OwnMaterial().SetColor(tint);
    }
}

// The shapes form a union: being inside one is enough, and overlaps do no harm.
bool SteamArea::IsInArea(const Vec3& pos) const {
  for (const Ref<SteamShape>& s : shapes)
    if (const SteamShape* x = s.Get(); x && x->IsInArea(pos)) return true;
  return false;
}

void SteamArea::ScanPath(PathInfo& info) {
  const PathFinder* pf = info.path.Get();
  const PathDrawer* pd = info.pathDrawer.Get();
  const float len = pf ? pf->totalLen : pd ? pd->totalLen : 0.0f;
  // Rounded down, so a path 10.5 steps long gives 10 samples, at 0 to 9 steps. With no path the
  // length is 0, the loop does not run, and neither pointer is used.
  const int samples = int(std::floor(len / kSampleStep));
  posList_.clear();
  for (int i = 0; i < samples; ++i) {
    const float d = float(i) * kSampleStep;
    const Vec3 p = pf ? pf->GetPos(d) : pd->GetPos(d);
    if (IsInArea(p)) posList_.push_back(p);
  }
  if (posList_.empty()) return;
  // Each sample inside has the same chance, so a longer crossing draws the hole more often. The
  // list is not empty here, which keeps the upper bound at 0 or more.
  const Vec3 at = posList_[size_t(Random::Global().Int(0, int(posList_.size()) - 1))];
  const GimmickModule* gm = G::gimmick.Get();
  GameObject* o = CreateTemplateCopy(GetWorld(), "steamHole", gm ? gm->minor.Get() : nullptr);
  if (!o) return;
  // Only x and z come from the path. The height is fixed.
  o->SetPosition({at.x, kHoleHeight, at.z});
  o->SetActive(true);
  info.hole = o->GetComponent<SteamHole>();
}

void SteamArea::RefreshPath(PathInfo& info) {
  if (const PathFinder* pf = info.path.Get()) {
    // A path finder is scanned once per target: after a scan for index 4, the next waits until the
    // index changes.
    if (pf->targetIdx < 0 || pf->targetIdx == info.lastFindGoalIdx) return;
    // Stored even if the scan finds nothing, so a path outside the area is not sampled again every
    // frame.
    info.lastFindGoalIdx = pf->targetIdx;
  } else if (!info.pathDrawer.Get()) {
    return;  // its walker is gone
  }
  // One hole per path at a time. A drawn path has no target index, so it is sampled every frame
  // until a hole is placed.
  if (!info.hole) ScanPath(info);
}

void SteamArea::OnFrame() {
  for (PathInfo& p : pathInfos) RefreshPath(p);
}

int SteamArea::Holes() const {
  int n = 0;
  for (const PathInfo& p : pathInfos) n += p.hole ? 1 : 0;
  return n;
}

std::string_view SteamArea::StateName() const {
  bool any = false;
  for (const PathInfo& p : pathInfos)
    if (const SteamHole* h = p.hole.Get()) {
      // A single burst hole decides the state, whatever the others are doing.
      if (h->burst) return "burst";
      any = true;
    }
  return any ? "hole" : "idle";
}

void SteamArea::ReportFields(Json& entry) const { entry["holes"] = Holes(); }

}  // namespace ri
