/*
 * Runs one beast from spawn to death. The path agent calls back for targets and at the end of a
 * path, contact events note portals or switch the beast to fight, eat or dead, and OnFrame copies
 * the agent's progress into idle or run and drives the animator. `state` ties these together: in
 * fight or eat OnFrame stops following the agent, and once dead both OnFrame and the contact
 * handlers return early. A killing hazard goes through DieOf, which reads the bane rows, and then
 * Dead. RefreshSkin has to run before the animator is driven, since it picks `anim`.
 */
#include "hazards/beast/Beast.h"

#include <algorithm>

#include "actors/Portal.h"
#include "actors/Sufferer.h"
#include "core/DeathLog.h"
#include "core/G.h"
#include "core/Level.h"
#include "core/Tutorial.h"
#include "hazards/BeastBane.h"
#include "hazards/HazardFamilies.h"
#include "hazards/HazardTags.h"
#include "hazards/beast/BeastGround.h"
#include "hazards/beast/Meat.h"
#include "level/GimmickModule.h"
#include "level/LevelMaker.h"
#include "level/Prefabs.h"
#include "navigation/PathFinderAgent.h"
#include "platform/anim/Animator.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/World.h"
#include "terrain/FarmGroup.h"

namespace ri {

namespace {

// The tutorial moments a beast reports (their pairs: data/Tutorials.json).
constexpr std::string_view kTutorFight = "beastFight";
constexpr std::string_view kTutorJoinFight = "beastJoinFight";
constexpr std::string_view kTutorEat = "beastEat";
constexpr std::string_view kTutorDeath = "beastDeath";
constexpr std::string_view kTutorGone = "beastGone";

using Blow = BaneBlow;

// How the killing hazards end a beast: every family that kills beasts
// registers its rows (hazards/HazardFamilies.h). The first row `match` takes.
template <class Match>
const BaneRow* FindBaneRow(Match match) {
  // The result points into a family's own row table and is no copy; null means that no row
  // matched, so callers test it before use.
  for (const HazardFamily* f : HazardFamilies())
    for (const BaneRow& r : f->baneRows)
      if (match(r)) return &r;
  return nullptr;
}

// `collision` separates rows that kill on a solid hit from rows that kill inside a trigger:
// OnCollisionEnter asks with true, OnTriggerEnter with false. A tag listed for one kind of contact
// is ignored in the other.
const BaneRow* BaneRowOf(const GameObject& o, bool collision) {
  return FindBaneRow([&](const BaneRow& r) { return r.collision == collision && o.CompareTag(r.tag); });
}

// The touched object may be just a part of the hazard, such as an octopus arm, with the bane on a
// parent. The row's inParent tells where to look.
IBeastBane* BaneOf(const GameObject& o, bool inParent) {
  return inParent ? o.GetComponentInParent<IBeastBane>() : o.GetComponent<IBeastBane>();
}

void SetAnim(Animator* a, bool walking, bool running, bool attacking, bool eating, bool dead, bool bear) {
  if (!a) return;
  a->SetBool("isWalking", walking);
  a->SetBool("isRunning", running);
  a->SetBool("isAttacking", attacking);
  // Only the bear is given isEating; for the other skins OnFrame passes eating on as attacking.
  if (bear) a->SetBool("isEating", eating);
  a->SetBool("isDead", dead);
}

}  // namespace

Beast::Skin Beast::SkinOfName(std::string_view name, ThemeMainType theme) {
  // The index in kSkinNames is used directly as the enum value, so the two have to keep the same
  // order.
  for (int i = 0; i < kSkinCount; ++i)
    if (kSkinNames[size_t(i)] == name) return Skin(i);
  return theme == ThemeMainType::ice ? Skin::bear : Skin::wolf;
}

void Beast::OnCreate() {
  Hazard::OnCreate();
  GameObject& o = Object();
  // A reference that is already set is kept; the lookup only fills a gap.
  if (!rigid) rigid = o.GetComponent<Rigidbody>();
  std::vector<Collider*> found;
  o.GetComponentsInChildren(found, true);
  for (Collider* c : found) colls.push_back(c);
  if (!agent) agent = o.GetComponent<PathFinderAgent>();
  if (PathFinderAgent* a = agent.Get()) {
    a->onRequestTargets = [this](std::vector<ObjRef>& t) { OnRequestTargets(t); };
    a->onReachGoal = [this] { OnReachGoal(); };
  }
  lastPos = o.Position();
}

void Beast::OnDestroyed() {
  // The smoke is an object of its own and would otherwise outlive the beast. A beast still
  // fighting around the same smoke loses it too.
  if (GameObject* s = fightingSmoke.Get()) GetWorld().Destroy(s);
  if (PathFinderAgent* a = agent.Get()) {
    // Both hooks captured `this` in OnCreate, so the agent must not be able to call them once the
    // beast is gone.
    a->onRequestTargets = nullptr;
    a->onReachGoal = nullptr;
  }
  Hazard::OnDestroyed();
}

void Beast::RefreshSkin() {
  // `skin` is used as an array index here and in Label, so it is first pulled into 0 to 5: a value
  // of 9 becomes 5, wani.
  const int s = std::clamp(int(skin), 0, kSkinCount - 1);
  skin = Skin(s);
  for (int i = 0; i < kSkinCount; ++i)
    if (GameObject* m = skins[size_t(i)].Get()) m->SetActive(i == s);
  // Each skin model has its own animator. Without this step SetAnim would go on driving the model
  // just hidden after a change of skin.
  if (GameObject* m = skins[size_t(s)].Get()) anim = m->GetComponentInChildren<Animator>(true);
  lastSkin = s;
}

void Beast::Restart() {
  // Comes first because it picks the animator that SetAnim resets below.
  RefreshSkin();
  state = State::idle;
  biteBreakTick = 0.0f;
  lastPos = Object().Position();
  SetAnim(anim.Get(), false, false, false, false, false, skin == Skin::bear);
  if (PathFinderAgent* a = agent.Get()) a->Restart();
  MarkGround();
}

void Beast::MarkGround() const {
  const GimmickModule* container = G::gimmick.Get();
  const Level* level = G::level.Get();
  const FarmGroup* island = level ? level->farmGroup.Get() : nullptr;
  // With no hazard container or no island there is nowhere to draw, and the marks stay as they
  // are.
  if (!container || !island) return;
  const FarmGrid& grid = island->Terrain().Grid();
  const std::vector<GridPos> cells = BeastGroundCells(grid, grid.WorldPosToGridPos(Object().Position()));
  BeastGroundMarks::On(container->Object()).SetGround(*this, grid, cells);
}

std::string_view Beast::StateName() const {
  switch (state) {
    case State::idle: return "idle";
    case State::run: return "chasing";
    case State::fight: return "fighting";
    case State::eat: return "eating";
    case State::dead: return "dead";
  }
  return "idle";
}

void Beast::SetJata(const TrapJata& jata) {
  Hazard::SetJata(jata);
  skin = SkinOfName(jata.skinName, CurrentThemeMainType());
  RefreshSkin();
  // A rotation within 0.0001 of zero is replaced by 90 degrees, so a record cannot ask for exactly
  // 0, while 45 stays 45.
  const float yaw = std::abs(jata.rotation) < 1e-4f ? 90.0f : jata.rotation;
  Object().SetLocalRotation(AngleAxis(yaw, {0, 1, 0}));
  lastPos = Object().Position();
  if (jata.posIdx0 >= 0)
    if (PathFinderAgent* a = agent.Get()) a->SetWanderPos(jata.pos.ToVec3(), jata.pos0.ToVec3());
}

JsonRecord Beast::ToJson() const {
  JsonRecord rec = Hazard::ToJson();
  auto* j = std::get_if<GimicJson>(&rec);
  // Only a GimicJson record has fields for the skin and the wander points; any other kind is
  // returned as the base class made it.
  if (!j) return rec;
  j->skin = int(skin);
  // Cleared first so that the array ends up with two points or none, which is the test FromJson
  // makes.
  j->posArr.clear();
  const PathFinderAgent* a = agent.Get();
  if (a && a->HasWanderPos()) {
    j->posArr.push_back(Vector3Ser(a->wanderPosObj0->Position()));
    j->posArr.push_back(Vector3Ser(a->wanderPosObj1->Position()));
  }
  return rec;
}

void Beast::FromJson(const JsonRecord& json) {
  const auto* j = std::get_if<GimicJson>(&json);
  if (!j) return;
  Hazard::FromJson(json);
  GameObject& o = Object();
  lastPos = o.Position();
  skin = Skin(std::clamp(j->skin, 0, kSkinCount - 1));
  RefreshSkin();
  // The skin is already restored here; without exactly two points the beast keeps its place and
  // yaw and gets no wander path.
  if (j->posArr.size() != 2) return;
  const Vec3 a = j->posArr[0].ToVec3();
  const Vec3 b = j->posArr[1].ToVec3();
  if (PathFinderAgent* ag = agent.Get()) ag->SetWanderPos(a, b);
  o.SetPosition(a);
  lastPos = a;
  // Faces the beast along the path, level with the ground: from (0,0,0) to (3,1,4) the height is
  // dropped, and (3,0,4) normalizes to (0.6,0,0.8).
  Vec3 fwd = b - a;
  fwd.y = 0;
  if (glm::dot(fwd, fwd) > 1e-8f) o.SetForward(glm::normalize(fwd));  // coincident points keep the yaw
}

// Counts the beasts listed before this one, so numbering starts at 0: in a list of beast, meat,
// beast the last is "beast 1". The number can change when the list does, so it is no lasting id.
std::string Beast::Label() const {
  int idx = 0;
  if (const GimmickModule* gm = G::gimmick.Get()) {
    for (const Ref<Gimic>& r : gm->list) {
      const Gimic* h = r.Get();
      if (h == this) break;
      if (h && h->Type() == GimicType::beast) ++idx;
    }
  }
  return "beast " + std::to_string(idx) + " (" + std::string(kSkinNames[size_t(skin)]) + ")";
}

// Each group of targets gets its own pass over the hazard list, so the ranking between groups
// holds whatever order the list is in. Within a group the list order stands.
void Beast::OnRequestTargets(std::vector<ObjRef>& targets) {
  if (const LevelMaker* m = G::levelMaker.Get()) {
    if (m->rescuer0) targets.push_back(m->rescuer0);
    if (m->sufferer) targets.push_back(m->sufferer);
  }
  const GimmickModule* gm = G::gimmick.Get();
  if (!gm) return;
  const auto each = [&](auto&& fn) {
    // Skips this beast itself and hazards already being destroyed, so none of the passes below has
    // to check for them.
    for (const Ref<Gimic>& r : gm->list)
      if (auto* h = dynamic_cast<Hazard*>(r.Get()); h && h != this && !h->IsDestroying()) fn(*h);
  };
  if (!isHunter())
    each([&](Hazard& h) {
      if (h.Type() == GimicType::meat) targets.push_back(&h.Object());
    });
  each([&](Hazard& h) {
    if (h.Type() == GimicType::hunter && !h.DeathBegun()) targets.push_back(&h.Object());
  });
  each([&](Hazard& h) {
    const auto* b = dynamic_cast<const Beast*>(&h);
    // Both fighters hold the same smoke, so it can be added once for each of them.
    if (b && b->state == State::fight && b->fightingSmoke) targets.push_back(b->fightingSmoke);
  });
  each([&](Hazard& h) {
    const auto* b = dynamic_cast<const Beast*>(&h);
    if (b && (b->state == State::idle || b->state == State::run)) targets.push_back(&h.Object());
  });
  // Caves go in first, then rafts. A cave without a partner leads nowhere and is left out, as is a
  // portal whose far side has none of the hunted flags.
  for (const bool rafts : {false, true})
    each([&](Hazard& h) {
      const auto* p = dynamic_cast<const IPortal*>(&h);
      if (!p || p->IsRaft() != rafts) return;
      if (!rafts && !p->PartnerCave()) return;
      if (p->FarSideFlags() & kPortalHuntFlags) targets.push_back(&h.Object());
    });
}

void Beast::OnReachGoal() {
  // Only a chase uses portals; a beast that merely ends a wander walk beside a cave stays on this
  // side.
  if (state != State::run) return;
  if (GameObject* c = cave.Get()) {
    const IPortal* p = c->GetComponent<IPortal>();
    if (GameObject* other = p ? p->PartnerCave() : nullptr) {
      Object().SetPosition(other->Position());
      // Keeps OnFrame from reading the jump between caves as a step. The old path ends on the
      // other side, so a new one is asked for at once.
      lastPos = Object().Position();
      if (PathFinderAgent* a = agent.Get()) a->FindPath();
      return;
    }
  }
  if (GameObject* r = raft.Get()) {
    IPortal* p = r->GetComponent<IPortal>();
    if (p && p->IsIdleRaft()) p->Sail(Object());
  }
}

void Beast::OnFrame() {
  if (state == State::dead) return;
  const float dt = GetWorld().GetClock().dt;
  if (biteBreakTick > 0) biteBreakTick -= dt;
  const bool hunting = (state == State::idle || state == State::run) && biteBreakTick <= 0;
  PathFinderAgent* a = agent.Get();
  if (a) {
    // Fighting, eating and the pause after a bite all stop the path search. During the pause
    // `state` keeps its last value, idle or run, because the copy below is skipped.
    a->canFindPath = hunting;
    if (hunting) state = a->state == PathFinderAgent::State::run ? State::run : State::idle;
  }
  const Vec3 pos = Object().Position();
  const GameObject* r = raft.Get();
  const IPortal* rp = r ? r->GetComponent<IPortal>() : nullptr;
  // A beast on a sailing raft changes position without taking a step, so it must not play its
  // walk.
  const bool moved = glm::distance(lastPos, pos) > kMoveEpsilon && !(rp && rp->IsSailing());
  const bool pause = biteBreakTick > 0;
  const bool bear = skin == Skin::bear;
  // The bear attacks only in a fight, having an eating animation of its own. The other skins also
  // use the attack to show eating and the pause after a bite.
  const bool attacking = bear ? state == State::fight : (state == State::fight || state == State::eat || pause);
  SetAnim(anim.Get(), moved && state == State::idle && !pause, moved && state == State::run && !pause, attacking,
          state == State::eat, false, bear);
  lastPos = pos;
}

void Beast::Dead(float disappearTime, std::string_view killer) {
  // Keeps a second cause in the same moment from logging the death again or restarting the
  // sequence.
  if (!BeginDeath()) return;
  state = State::dead;
  if (Rigidbody* b = rigid.Get()) b->SetFrozen(false);
  SetAnim(anim.Get(), false, false, false, false, true, skin == Skin::bear);
  // OnFrame returns early for a dead beast and would never clear this flag, so it is done here.
  if (PathFinderAgent* a = agent.Get()) a->canFindPath = false;
  DeathLog::Add(Label(), killer.empty() ? std::string("unknown") : std::string(killer));
  deathSeq_ = StartSequence(DeathSequence(disappearTime));
}

Task Beast::DeathSequence(float disappearTime) {
  ShowTutorMoment(kTutorDeath);
  // The second tutorial moment has to wait for the model to finish shrinking.
  co_await WaitSequence{StartSequence(ShrinkAway(model, disappearTime))};
  ShowTutorMoment(kTutorGone);
}

// Both states are set in this one call, so when the partner reports the same collision neither
// beast is free any more and no second smoke is made.
void Beast::StartFight(Beast& other) {
  state = State::fight;
  other.state = State::fight;
  const Vec3 mid = (Object().Position() + other.Object().Position()) * 0.5f;
  Vec3 at = mid;
  const PathFinderAgent* a = agent.Get();
  if (NavQuery* q = a && a->pathFinder ? a->pathFinder->ActiveQuery() : nullptr) {
    Vec3 found;
    // The midpoint may lie off the walkable ground, so the nearest navigable point within 20 units
    // is used if there is one. Beasts at x 2 and x 4 give x 3 before that search.
    if (q->FindNearestWithin(mid, kSmokeSearchRadius, &found)) at = found;
  }
  GameObject* smoke = CreateTemplateCopy(GetWorld(), "fightingSmoke", MinorParent());
  smoke->SetPosition(at + Vec3(0, kSmokeLift, 0));
  fightingSmoke = smoke;
  other.fightingSmoke = smoke;
  ShowTutorMoment(kTutorFight);
}

void Beast::DieOf(const GameObject& hazard, std::string_view tag) {
  const BaneRow* row = FindBaneRow([&](const BaneRow& r) { return r.tag == tag; });
  if (!row) return;
  IBeastBane* bane = BaneOf(hazard, row->inParent);
  // A row with needsBane kills only while the hazard is dangerous, so a spent whirlpool, for
  // example, does nothing.
  if (row->needsBane && (!bane || !bane->IsDanger())) return;
  const Vec3 self = Object().Position();
  const Vec3 striker = bane ? bane->StrikerPosition() : hazard.Position();
  std::string killer(bane && !bane->KillerName().empty() ? bane->KillerName() : tag);
  if (tag == tags::Swirl) {
    Vec3 d = self - striker;
    d.y = 0;
    // Measured flat, ignoring height. With a radius of 2 the limit is 1.6: a beast at 1.7 survives
    // this contact and is tested again at the next, one at 1.5 is swallowed.
    if (glm::length(d) >= kSwirlReach * bane->Radius()) return;
  }
  std::vector<Rigidbody*> bodies;
  if (tag == tags::Tornado && state == State::fight) {
    // The whole fight goes with the tornado, and so does its smoke.
    const ObjRef smoke = fightingSmoke;
    if (const GimmickModule* gm = G::gimmick.Get())
      for (const Ref<Gimic>& r : gm->list) {
        auto* b = dynamic_cast<Beast*>(r.Get());
        // Takes this beast and those sharing its smoke; fights around other smoke go on. A beast
        // without smoke takes only itself.
        if (!b || b->state != State::fight || (b != this && (!smoke || b->fightingSmoke != smoke))) continue;
        b->Dead(row->delay, killer);
        bodies.push_back(b->rigid.Get());
      }
    if (GameObject* s = smoke.Get()) GetWorld().Destroy(s);
  } else {
    // For a hazard found on a parent the striker is the parent's position, so the smoke uses the
    // touched part instead.
    if (row->smoke) SpawnBiteSmoke(GetWorld(), self, row->inParent ? hazard.Position() : striker);
    Dead(row->delay, killer);
    bodies.push_back(rigid.Get());
    if (tag == tags::Swirl)
      for (const Ref<Collider>& c : colls)
        if (Collider* x = c.Get()) x->SetTrigger(true);
  }
  // Dead has already unfrozen the body, so the push can move it. In a shared tornado death only
  // the touched beast's own body is considered here.
  Rigidbody* body = rigid.Get();
  switch (row->blow) {
    case Blow::fromStriker: ApplyKnockBack(body, self, striker, kBlowPush); break;
    case Blow::armFromStriker: ApplyKnockBack(body, self, striker, kArmPush); break;
    case Blow::blastUp:
      if (body) body->AddForce(Vec3(0, kBlastForce, 0));
      break;
    case Blow::taken: break;
  }
  // A beast without a rigid body left a null in the list, and the bane should get usable bodies
  // only.
  std::erase(bodies, nullptr);
  if (bane) bane->OnStruck(Object(), bodies);
}

void Beast::OnCollisionEnter(const Contact& c) {
  EnsureStarted();
  if (isDead() || !c.other || !ContactsLive()) return;
  GameObject& o = *c.other;
  if (o.CompareTag(tags::Beast)) {
    Beast* other = o.GetComponent<Beast>();
    const auto free = [](const Beast& b) { return b.state == State::idle || b.state == State::run; };
    if (other && other != this && free(*this) && free(*other)) StartFight(*other);
  } else if (o.CompareTag(tags::Sufferer)) {
    // Fight stops the hunt in OnFrame. No smoke is made for this case.
    state = State::fight;
    if (Sufferer* s = o.GetComponent<Sufferer>()) s->Bitten(Object().Position());
    DeathLog::Add(o.Name(), Label());
    if (Level* lv = G::level.Get()) lv->GameLose(true);
  } else if (BaneRowOf(o, true)) {
    DieOf(o, o.Tag());
  }
}

void Beast::OnTriggerEnter(const Contact& c) {
  EnsureStarted();
  if (isDead() || !c.other || !ContactsLive(true)) return;
  GameObject& o = *c.other;
  // Portals are noted before the second ContactsLive test, so they count even where that test
  // holds back the other contacts.
  if (o.CompareTag(tags::Cave) || o.CompareTag(tags::Raft)) {
    if (o.GetComponent<IPortal>()) (o.CompareTag(tags::Cave) ? cave : raft) = &o;
    return;
  }
  if (!ContactsLive()) return;
  if (o.CompareTag(tags::Fighting)) {
    // A beast already fighting keeps its own smoke, which decides whom a tornado takes along.
    if (state == State::fight) return;
    ShowTutorMoment(kTutorJoinFight);
    fightingSmoke = &o;
    state = State::fight;
  } else if (o.CompareTag(tags::Meat)) {
    state = State::eat;
    if (Meat* m = o.GetComponent<Meat>()) m->OnEaten(*this);
    ShowTutorMoment(kTutorEat);
  } else if (const BaneRow* row = BaneRowOf(o, false); row && row->tag != tags::Swirl) {
    DieOf(o, row->tag);
  }
}

void Beast::OnTriggerStay(const Contact& c) {
  EnsureStarted();
  if (isDead() || !c.other || !ContactsLive() || !c.other->CompareTag(tags::Swirl)) return;
  DieOf(*c.other, tags::Swirl);
}

void Beast::OnTriggerExit(const Contact& c) {
  if (isDead() || !c.other) return;
  // Clears only the portal that was left. If the beast has entered another cave before this exit
  // arrives, the newer reference survives.
  if (cave == ObjRef(c.other)) cave.Reset();
  if (raft == ObjRef(c.other)) raft.Reset();
}

}  // namespace ri
