/*
 * Turns a level source into placed objects and writes the placed level back out as a LevelJson.
 * Build applies the theme, fills the terrain when the source has cells, then takes one of two
 * routes: LoadLevelJson for a JSON level, or PlacePictureContent and the setuper for a picture
 * record. Both end in OnLevelLoadDone. Either route clears the goals, hazards, collectibles and
 * curve points of the last load and reuses the actor objects, so a level can be loaded over the
 * previous one. The goals, stars and curvePoints lists remember what was placed, and clearing
 * works from them.
 */
#include "level/LevelMaker.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "actors/GoalModule.h"
#include "actors/RescueTeam.h"
#include "core/G.h"
#include "core/Level.h"
#include "core/LevelManager.h"
#include "level/ActorPlacers.h"
#include "level/records/Gimic.h"
#include "level/GimmickModule.h"
#include "level/records/LevelMakerUtility.h"
#include "level/Prefabs.h"
#include "level/Theme.h"
#include "navigation/CurvePointManager.h"
#include "platform/core/Log.h"

namespace ri {

namespace {

// Yaw added for each further picture rock, degrees.
constexpr float kRockYawStep = 252.0f;

const char* LumpTypeName(LumpType t) {
  // No default case, so a compiler can warn when a new LumpType has no name here; the return below
  // covers values outside the enum.
  switch (t) {
    case LumpType::unknow: return "unknow";
    case LumpType::rescuer: return "rescuer";
    case LumpType::helicopter: return "helicopter";
    case LumpType::sufferer: return "sufferer";
    case LumpType::rock: return "rock";
    case LumpType::trap: return "trap";
    case LumpType::goal: return "goal";
    case LumpType::pos: return "pos";
    case LumpType::star: return "star";
    case LumpType::diamond: return "diamond";
    case LumpType::coin: return "coin";
    case LumpType::key: return "key";
    case LumpType::curvePoint: return "curvePoint";
    case LumpType::curvePointEnd: return "curvePointEnd";
    case LumpType::curvePointCross: return "curvePointCross";
  }
  return "unknow";
}

Quat Yaw(float deg) { return AngleAxis(deg, {0, 1, 0}); }
float YawOf(const GameObject& o) { return SavedYaw(o.Rotation()); }

bool ThemeIsCold() {
  // Reads the theme in force now, so the answer fits the level only once Build has applied its
  // theme.
  if (!G::theme) return false;
  const ThemeType t = G::theme->info.type;
  return t == ThemeType::ice || t == ThemeType::ice_snow;
}

// Sufferer skin of a picture record's entity settings.
int SuffererSkinOf(const EntityJata& j) {
  // Named skins win over the theme. Any other name gives 1 under a cold theme, except "beach",
  // which gives 0 there too.
  if (j.skinName == "mermaid") return 4;
  if (j.skinName == "penguin") return 3;
  if (j.skinName == "girl") return 2;
  if (j.skinName == "ice") return 1;
  if (ThemeIsCold() && j.skinName != "beach") return 1;
  return 0;
}

std::vector<Vec3> Centres(const std::vector<Lump>& lumps) {
  std::vector<Vec3> out;
  out.reserve(lumps.size());
  for (const Lump& l : lumps) out.push_back(l.pos.ToVec3());
  return out;
}

}  // namespace

std::string_view TrapTemplateOf(std::string_view trapType) {
  // An empty result tells Setup that the record places nothing.
  const HazardKind* k = HazardKindOfTrap(trapType);
  return k ? k->Name() : std::string_view{};
}

std::string GoalName(std::string_view prefix, float priority) {
  // Rounding comes first, so the checks below see the final text: 2.04 gives "2.0" and then "2",
  // 2.5 stays, and -0.04 gives "-0.0", "-0" and finally "0".
  std::string text = fmt::format("{:.1f}", priority);
  if (text.size() >= 2 && text.ends_with(".0")) text.resize(text.size() - 2);
  if (text == "-0") text = "0";
  return fmt::format("{}[{}]", prefix, text);
}

// ---- LevelMakerSetuper ----

Vec3 LevelMakerSetuper::PosAt(int idx) const {
  if (idx < 0) return Vec3(0);
  if (size_t(idx) >= posList.size()) {
    log::Error(fmt::format("{}{}", kBadPosIdxError, idx));
    return Vec3(0);
  }
  return posList[size_t(idx)];
}

void LevelMakerSetuper::Setup(LevelMaker& maker, const LevelJata& jata) {
  World& w = maker.GetWorld();
  const LevelMakerLumps& lumps = maker.lumps;
  // One buffer serves all the steps, which rely on GetLumps replacing what the step before left in
  // it.
  std::vector<Lump> found;

  // 1. Level-flow fields.
  if (Level* level = G::level.Get()) level->SetJata(jata);

  // 2. Goals emptied.
  maker.ClearGoals();

  // 3. "pos" points sorted by x; equal x keep scan order.
  lumps.GetLumps(LumpType::pos, found);
  // Trap records refer to these points by index, so the sorted order decides which point an index
  // means, and the list has to be ready before step 11.
  posList = Centres(found);
  std::stable_sort(posList.begin(), posList.end(), [](const Vec3& a, const Vec3& b) { return a.x < b.x; });

  // 4. Rescuers: only with exactly two lumps.
  lumps.GetLumps(LumpType::rescuer, found);
  if (found.size() == 2) {
    // Taken first so that the slots hold the team's rescuers and Actor reuses them instead of
    // making copies.
    maker.TakeTeam();
    GameObject* r0 = maker.Actor(maker.rescuer0, "rescuer", "rescuer0");
    GameObject* r1 = maker.Actor(maker.rescuer1, "rescuer", "rescuer1");
    r0->SetPositionAndRotation(found[0].pos.ToVec3(), Yaw(jata.rescuer.rotation));
    // The record's one rotation goes to rescuer 0; the second gets only a position.
    r1->SetPosition(found[1].pos.ToVec3());
    if (RescueTeam* t = G::team.Get()) t->Place(found[0].pos.ToVec3(), jata.rescuer.rotation, found[1].pos.ToVec3());
  }

  // 5. Sufferer.
  if (const Lump* l = lumps.GetLump(LumpType::sufferer)) {
    GameObject* s = maker.Actor(maker.sufferer, "suffer", "suffer");
    maker.suffererSkin = SuffererSkinOf(jata.sufferer);
    s->SetPositionAndRotation(l->pos.ToVec3(), Yaw(jata.sufferer.rotation));
    s->SetLocalScale(jata.sufferer.scale);
    // The placer is an optional hook; without one the object just keeps the transform set above.
    if (const auto place = RegisteredActorPlacers().placeSufferer) place(*s, l->pos.ToVec3(), jata.sufferer);
  }

  // 6. Helicopter.
  if (const Lump* l = lumps.GetLump(LumpType::helicopter)) {
    GameObject* h = maker.Actor(maker.helicopter, "helicopter", "helicopter");
    h->SetPositionAndRotation(l->pos.ToVec3(), Yaw(jata.helicopter.rotation));
    h->SetLocalScale(jata.helicopter.scale);
  }

  // 7. Goals by green, highest first (equal greens keep scan order), then the
  // helicopter goal at rescuer 0's start.
  lumps.GetLumps(LumpType::goal, found);
  // The sorted place becomes the priority: greens 200, 50 and 200 in scan order end up as
  // priorities 1, 3 and 2.
  std::stable_sort(found.begin(), found.end(), [](const Lump& a, const Lump& b) { return a.color.g > b.color.g; });
  maker.SetStaticGoals(Centres(found));

  // 8. Hazard container emptied.
  GimmickModule* gm = maker.gimmick.Get();
  // Clear destroys every child of the container, so it must run before the rocks and traps below
  // are placed under that same parent.
  if (gm) gm->Clear();
  GameObject* hazardParent = gm ? gm->parent.Get() : nullptr;

  // 9. Rocks, each turned 252 degrees further than the one before.
  lumps.GetLumps(LumpType::rock, found);
  for (size_t i = 0; i < found.size(); ++i) {
    GameObject* o = CreateTemplateCopy(w, "stone", hazardParent);
    // The first rock gets 0 degrees, then 252, 504 (144) and 756 (36), so headings repeat only
    // after ten rocks.
    o->SetPositionAndRotation(found[i].pos.ToVec3(), Yaw(kRockYawStep * float(i)));
  }

  // 10. Curve points: normal, then end, then cross.
  maker.ClearCurvePoints();
  // The number is stored with the point and cast to CurvePointType in HandOverCurvePoints, so it
  // must match that enum's values.
  const std::pair<LumpType, int> kCurveKinds[] = {
      {LumpType::curvePoint, 0}, {LumpType::curvePointEnd, 1}, {LumpType::curvePointCross, 2}};
  for (const auto& [lumpType, curveType] : kCurveKinds) {
    lumps.GetLumps(lumpType, found);
    for (const Lump& l : found) {
      GameObject* o = CreateTemplateCopy(w, "pin", nullptr);
      o->SetName("curvePoint");
      o->SetPosition(l.pos.ToVec3());
      maker.curvePoints.push_back({o, curveType});
    }
  }
  // Called even when no points were found, so that the manager drops those of the previous level.
  maker.HandOverCurvePoints();

  // 11. Hazards: trap lumps by x (stable), matched to the records in order.
  lumps.GetLumps(LumpType::trap, found);
  std::stable_sort(found.begin(), found.end(), [](const Lump& a, const Lump& b) { return a.pos.x < b.pos.x; });
  // The longer side loses its tail: lumps at x 8, 2 and 5 with two records give record 0 the lump
  // at 2 and record 1 the one at 5, and the lump at 8 is ignored.
  const size_t n = std::min(found.size(), jata.traps.size());
  for (size_t i = 0; i < n; ++i) {
    // A copy, because the positions resolved below must not alter the kept record, which Rebuild
    // uses again.
    TrapJata rec = jata.traps[i];
    const Vec3 centre = found[i].pos.ToVec3();
    rec.pos = Vector3Ser(centre + rec.Offset());
    // Swaps the record's four point indices for actual positions, so the hazard needs no access to
    // posList.
    for (int k = 0; k < 4; ++k) rec.PosN(k) = Vector3Ser(PosAt(rec.PosIdx(k)));
    const std::string_view tmpl = TrapTemplateOf(rec.type);
    if (tmpl.empty()) {
      log::DebugF("trap record {} of type '{}' places nothing", i, rec.type);
      // The lump still counts as used, so later records stay lined up with their own lumps.
      continue;
    }
    GameObject* o = CreateTemplateCopy(w, tmpl, hazardParent);
    if (tmpl == "meat") {
      o->SetPosition(centre);  // bait is only placed, without the record
      continue;
    }
    if (Gimic* h = o->GetComponent<Gimic>()) {
      h->SetJata(rec);
    } else {
      // Without a Gimic component nothing can read the record, so only its position and yaw are
      // applied.
      o->SetPositionAndRotation(rec.pos.ToVec3(), Yaw(rec.rotation));
    }
  }

  // 12. Collectibles: gems, then coins, then keys.
  maker.ClearStars();
  const std::pair<LumpType, int> kStarKinds[] = {{LumpType::diamond, 2}, {LumpType::coin, 1}, {LumpType::key, 3}};
  for (const auto& [lumpType, starType] : kStarKinds) {
    lumps.GetLumps(lumpType, found);
    for (const Lump& l : found) maker.AddStar(l.pos.ToVec3(), starType);
  }
}

// ---- LevelMaker ----

GameObject* LevelMaker::Actor(ObjRef& slot, std::string_view templateName, std::string_view name) {
  // The slot is a reference so that a new object is remembered for the next load. An object
  // already being destroyed counts as missing; reusing it would leave the level without that actor
  // once it is gone.
  GameObject* o = slot.Get();
  if (!o || o->IsDestroying()) {
    o = CreateTemplateCopy(GetWorld(), templateName, nullptr);
    slot = o;
  }
  o->SetName(std::string(name));
  return o;
}

void LevelMaker::ClearGoals() {
  for (PlacedGoal& g : goals)
    if (GameObject* o = g.obj.Get()) GetWorld().Destroy(o);
  goals.clear();
  // The goal module's static goals are the ones placed here.
  if (GoalModule* gm = G::goals.Get()) {
    // The module keeps its own list, so it has to be emptied together with goals, or it would go
    // on holding objects destroyed above.
    gm->staticGoals.clear();
    gm->Clear();  // the caves' and rafts' goals come again with the hazards
    gm->RefreshGoals();
  }
}

void LevelMaker::TakeTeam() {
  if (RescueTeam* t = G::team.Get()) {
    t->Build();  // a level built while the scene still loads comes before the team's OnCreate
    // Each slot changes only when the team has that rescuer; otherwise it keeps the object it
    // held.
    if (GameObject* o = t->Leader()) rescuer0 = o;
    if (GameObject* o = t->Follower()) rescuer1 = o;
  }
}

void LevelMaker::HandOverCurvePoints() {
  CurvePointManager* m = G::curvePoints.Get();
  if (!m) return;
  // The manager is refilled from scratch: old points out, placed ones in, and SetupPoints last,
  // when the set is complete. Entries whose object is gone are skipped.
  m->Clear();
  for (const PlacedCurvePoint& c : curvePoints)
    if (const GameObject* o = c.obj.Get()) m->AddPoint(o->Position(), CurvePointType(c.type));
  m->SetupPoints();
}

void LevelMaker::ClearStars() {
  for (PlacedStar& s : stars)
    if (GameObject* o = s.obj.Get()) GetWorld().Destroy(o);
  stars.clear();
}

void LevelMaker::ClearCurvePoints() {
  for (PlacedCurvePoint& c : curvePoints)
    if (GameObject* o = c.obj.Get()) GetWorld().Destroy(o);
  curvePoints.clear();
}

void LevelMaker::AddGoal(const Vec3& pos, float priority) {
  GameObject* o = CreateTemplateCopy(GetWorld(), "goal", nullptr);
  o->SetPosition(pos);
  if (const auto make = RegisteredActorPlacers().staticGoal) make(*o, priority);
  // The priority is kept beside the object because SaveLevelJson writes it from here, not from the
  // goal itself.
  goals.push_back({o, priority});
}

void LevelMaker::SetStaticGoals(const std::vector<Vec3>& points) {
  ClearGoals();
  for (size_t i = 0; i < points.size(); ++i) AddGoal(points[i], float(i + 1));
}

void LevelMaker::AddStar(const Vec3& pos, int type) {
  GameObject* o = CreateTemplateCopy(GetWorld(), "star", nullptr);
  o->SetPosition(pos);
  if (const auto make = RegisteredActorPlacers().collectible) make(*o, type);
  stars.push_back({o, type});
}

void LevelMaker::SetupFarmGrid(const FarmData& farmData) {
  FarmGroup* g = farmGroup.Get();
  if (!g) return;
  g->BuildTerrain(farmData);
  // Has to follow BuildTerrain, so that the fit uses the new grid and not the last one.
  FitTerrainLevel(GetWorld(), *g);
}

void LevelMaker::ApplyTheme(const LevelSource& source) {
  Theme* theme = G::theme;
  if (!theme) return;
  // A JSON level gives a theme type, while a picture record gives a row index and is passed along
  // with it.
  if (source.IsJson()) theme->SetThemeType(ThemeType(source.json->theme));
  else theme->SetThemeIdx(source.jata.theme, &source.jata);
}

void LevelMaker::OnLevelLoadDone(bool startAsNew) {
  ++loads;
  // Refreshed once more now that the content is in place, before the level flow starts the level.
  if (GoalModule* gm = G::goals.Get()) gm->RefreshGoals();
  if (Level* level = G::level.Get()) level->OnLevelLoadDone(startAsNew);
}

void LevelMaker::PlacePictureContent(const LevelJata& levelJata) {
  // The order matters: lumps are set, their centres computed, and only then does Setup read each
  // position. With a terrain the centres use its quad scale and grid density, so content lines up
  // with the ground.
  lumps.SetLumps(levelJata.lumps);
  if (const FarmGroup* g = farmGroup.Get()) {
    lumps.SetupLumpCenter(g->quadScale, g->gridNumPerQuad);
  } else {
    lumps.SetupLumpCenter();
  }
  setuper.Setup(*this, levelJata);
}

void LevelMaker::Build(std::shared_ptr<const LevelSource> source, bool startAsNew) {
  if (!source) return;
  // The parameter is held by value, so Rebuild can pass source_ itself: the caller's copy keeps
  // the source alive while the member is reassigned.
  source_ = std::move(source);
  const LevelSource& s = *source_;
  // The theme row before the terrain: the layers, the flat plane and the
  // dust are made with the row's materials.
  ApplyTheme(s);
  // Without cells the terrain already in the scene stays as it is.
  if (s.hasTerrain) SetupFarmGrid(s.farm);
  if (s.IsJson()) {
    LoadLevelJson(*s.json);
  } else {
    PlacePictureContent(s.jata);
    LevelManager::loadFromOldFormat = false;
  }
  OnLevelLoadDone(startAsNew);
}

bool LevelMaker::Rebuild(bool startAsNew) {
  if (!source_) return false;
  Build(source_, startAsNew);
  return true;
}

// The JSON counterpart of Setup. Positions are stored outright in the level, so there are no lumps
// to sort or match with records; actors are moved into place, and goals, hazards and collectibles
// are cleared and made again.
void LevelMaker::LoadLevelJson(const LevelJson& lj) {
  // Level flow.
  if (Level* level = G::level.Get()) level->FromJson(lj);

  // Actors.
  GameObject* s = Actor(sufferer, "suffer", "suffer");
  s->SetPositionAndRotation(lj.sufferer.pos.ToVec3(), Yaw(lj.sufferer.eulY));
  // Kept within the five skins: 7 becomes 4 and -1 becomes 0.
  suffererSkin = std::clamp(lj.sufferer.skin, 0, 4);
  if (const auto read = RegisteredActorPlacers().readSufferer) read(*s, lj.sufferer);
  GameObject* h = Actor(helicopter, "helicopter", "helicopter");
  h->SetPositionAndRotation(lj.heli.pos.ToVec3(), Yaw(lj.heli.eulY));
  // As in Setup, this comes before the rescuer Actor calls, or they could make extra rescuers
  // beside the team's.
  TakeTeam();
  GameObject* r0 = Actor(rescuer0, "rescuer", "rescuer0");
  GameObject* r1 = Actor(rescuer1, "rescuer", "rescuer1");
  r0->SetPositionAndRotation(lj.rescuer.pos0.ToVec3(), Yaw(lj.rescuer.eulY0));
  r1->SetPosition(lj.rescuer.pos1.ToVec3());
  if (RescueTeam* t = G::team.Get()) t->FromJson(lj.rescuer);

  // Goals.
  ClearGoals();
  // Priorities come straight from the level and may be fractional, unlike the 1, 2, 3 of picture
  // levels.
  for (const GoalJson& g : lj.goals) AddGoal(g.pos.ToVec3(), g.priority);

  // Hazards.
  if (GimmickModule* gm = gimmick.Get()) gm->FromJsonArray(lj.gimics);

  // Collectibles.
  ClearStars();
  for (const StarJson& st : lj.stars) AddStar(st.pos.ToVec3(), st.type);
  // This route places no curve points, so the old ones are destroyed and the empty list is handed
  // over to clear the manager as well.
  ClearCurvePoints();
  HandOverCurvePoints();
}

// Reads the scene as it stands, so an object moved since loading is saved where it is now. A
// missing actor leaves its fields at the LevelJson defaults. Picture levels can be saved too,
// since both routes fill the same slots and lists.
LevelJson LevelMaker::SaveLevelJson() const {
  LevelJson lj;
  if (const Level* level = G::level.Get()) level->ToJson(lj);
  if (const GameObject* s = sufferer.Get()) {
    Vec3 p = s->Position();
    p.y = 0;  // the sufferer is saved standing on the ground
    lj.sufferer.pos = Vector3Ser(p);
    lj.sufferer.eulY = YawOf(*s);
    lj.sufferer.skin = suffererSkin;
  }
  if (const GameObject* h = helicopter.Get()) {
    lj.heli.pos = Vector3Ser(h->Position());
    lj.heli.eulY = YawOf(*h);
  }
  if (const GameObject* r0 = rescuer0.Get()) {
    lj.rescuer.pos0 = Vector3Ser(r0->Position());
    lj.rescuer.eulY0 = YawOf(*r0);
  }
  if (const GameObject* r1 = rescuer1.Get()) lj.rescuer.pos1 = Vector3Ser(r1->Position());
  // Goals that are gone or being destroyed are left out, so the saved count can be lower than
  // goals.size().
  for (const PlacedGoal& g : goals)
    if (const GameObject* o = g.obj.Get(); o && !o->IsDestroying())
      lj.goals.push_back({Vector3Ser(o->Position()), g.priority});
  if (const GimmickModule* gm = gimmick.Get()) lj.gimics = gm->ToJsonArray();
  for (const PlacedStar& st : stars)
    if (const GameObject* o = st.obj.Get(); o && !o->IsDestroying())
      lj.stars.push_back({Vector3Ser(o->Position()), st.type});
  return lj;
}

// A type with no lumps or hazards gets no key rather than a 0, and rocks are counted apart from
// the other hazards. The goals, stars and curvePoints numbers are list sizes, so they still
// include entries whose object has since been destroyed.
Json LevelMaker::Summary() const {
  std::map<std::string, int> lumpCounts;
  for (const Lump& l : lumps.list) ++lumpCounts[LumpTypeName(l.type)];
  std::map<std::string, int> hazardCounts;
  int rocks = 0;
  if (const GimmickModule* gm = gimmick.Get()) {
    for (const Ref<Gimic>& r : gm->list) {
      const Gimic* h = r.Get();
      if (!h || h->IsDestroying()) continue;
      if (h->Type() == GimicType::rock) {
        ++rocks;
        continue;
      }
      ++hazardCounts[std::string(GimicTypeName(h->Type()))];
    }
  }
  Json lj = Json::object();
  for (const auto& [k, v] : lumpCounts) lj[k] = v;
  Json hj = Json::object();
  for (const auto& [k, v] : hazardCounts) hj[k] = v;
  return Json{{"lumps", lj},
              {"hazards", hj},
              {"goals", int(goals.size())},
              {"rocks", rocks},
              {"stars", int(stars.size())},
              {"curvePoints", int(curvePoints.size())},
              {"posPoints", int(setuper.posList.size())}};
}

// ---- shell entry points ----

LevelJson ExportLevelJson(World& w) {
  if (const LevelMaker* m = w.FindComponent<LevelMaker>(true)) return m->SaveLevelJson();
  return LevelJson{};
}

Json LevelSummary(World& w) {
  if (const LevelMaker* m = w.FindComponent<LevelMaker>(true)) return m->Summary();
  return Json();
}

}  // namespace ri
