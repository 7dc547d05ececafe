/*
 * Checks what a beast does and dies of by placing it in a small scene and handing it contacts or
 * road to act on. Some tests call the collision and trigger handlers directly with a made-up
 * contact, so that one touch alone decides the result; others lay road and let navigation and
 * physics bring the beast to its target. Hazards, caves and rafts are replaced by small stubs
 * where a test needs to set their answers. The order is usually the same: place the objects, run a
 * frame or two so that their first-frame setup is done, then deliver the touch and read the state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hazards/HazardsTestSupport.h"
#include "actors/Cave.h"
#include "actors/Portal.h"
#include "actors/Rescuer.h"
#include "core/DeathLog.h"
#include "hazards/BeastBane.h"
#include "hazards/HazardTags.h"
#include "hazards/beast/Meat.h"
#include "platform/anim/Animator.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"

namespace ri {
namespace {

using test::HazardScene;

// A killing hazard as the beast sees it, with a switch for its danger.
struct TestBane : Component, IBeastBane {
  bool danger = true;
  // Counts the strikes, while bodies keeps the size of the latest group handed over, so a test can
  // tell a whole fight taken at once from a single beast.
  int struck = 0;
  size_t bodies = 0;
  bool IsDanger() const override { return danger; }
  void OnStruck(GameObject&, std::span<Rigidbody* const> b) override {
    ++struck;
    bodies = b.size();
  }
  Vec3 StrikerPosition() const override { return Object().Position(); }
  // The whirlpool test picks its distances, 3.3 and 3.1, around a limit derived from this value,
  // so the two have to change together.
  float Radius() const override { return 4.0f; }
};

// A cave with a partner and the flags of what lies behind it.
struct TestCave : Hazard, IPortal {
  ObjRef other;
  // Starts with nothing behind the cave, so a stub that has a partner still offers no target until
  // a test sets a flag.
  int flags = portalNone;
  TestCave() : Hazard(GimicType::cave) {}
  bool IsRaft() const override { return false; }
  GameObject* PartnerCave() const override { return other.Get(); }
  int FarSideFlags() const override { return flags; }
};

// A raft at its pier; it records the guests it takes across.
struct TestRaft : Hazard, IPortal {
  bool idle = true, sailing = false;
  std::vector<GameObject*> guests;
  TestRaft() : Hazard(GimicType::raft) {}
  bool IsRaft() const override { return true; }
  GameObject* PartnerCave() const override { return nullptr; }
  int FarSideFlags() const override { return portalRescuer; }
  bool IsIdleRaft() const override { return idle; }
  bool IsSailing() const override { return sailing; }
  // Flips both flags at once, so a second attempt to board the same raft finds it no longer idle
  // and adds no second guest.
  void Sail(GameObject& guest) override {
    guests.push_back(&guest);
    sailing = true;
    idle = false;
  }
};

using BeastScene = HazardScene;

// Reads one axis. The tests expect 1 for a beast at full size and 0 once the shrinking after its
// death has ended.
float ModelScale(const Beast& b) { return b.model->LocalScale().x; }

TEST_F(BeastScene, NothingKillsDuringTheStartDelayOrOutsideRescue) {
  struct Phase {
    bool delayStart;
    LevelState state;
  };
  // Each row breaks one condition alone: the first is in phase rescue but still in the start
  // delay, the others are past the delay but in another phase.
  const Phase kQuiet[] = {{true, LevelState::rescue}, {false, LevelState::opening}, {false, LevelState::pick},
                          {false, LevelState::back}};
  for (const Phase& p : kQuiet) {
    SCOPED_TRACE(int(p.state));
    level->delayStart = p.delayStart;
    level->state = p.state;
    // The scene is shared by all rows, so the flag is cleared to keep a loss in one row from being
    // read in the next.
    level->isGameLose = false;
    Beast* b = MakeBeast({0, 0, 0});
    GameObject* suffer = Copy("suffer", {0.3f, 0, 0});
    GameObject* spear = w.CreateObject("spear");
    spear->SetTag(std::string(tags::Spear));
    spear->AddComponent<TestBane>();
    auto* r = Copy("rescuer", {-0.3f, 0, 0})->GetComponent<Rescuer>();
    Frames(2);
    // The three touches cover both sides: the beast meets a sufferer and a spear through its own
    // handler, and the rescuer meets the beast through the rescuer's.
    b->OnCollisionEnter(Touching(suffer));
    b->OnCollisionEnter(Touching(spear));
    r->OnCollisionEnter(Touching(&b->Object()));
    EXPECT_FALSE(level->isGameLose);
    EXPECT_FALSE(b->isDead());
    EXPECT_FALSE(r->isDead);
    EXPECT_EQ(b->state, Beast::State::idle);
  }
  // The same touches in phase rescue kill.
  level->delayStart = false;
  // This is the control for the loop above, whose rows would also pass if a spear's touch could
  // never kill a beast.
  level->state = LevelState::rescue;
  Beast* b = MakeBeast({0, 0, 0});
  GameObject* spear = w.CreateObject("spear");
  spear->SetTag(std::string(tags::Spear));
  spear->AddComponent<TestBane>();
  Frames(2);
  b->OnCollisionEnter(Touching(spear));
  EXPECT_TRUE(b->isDead());
}

TEST_F(BeastScene, ASecondDeathChangesNothing) {
  Beast* b = MakeBeast({0, 0, 0});
  Frames(2);
  b->Dead(0.5f, "spear");
  // Delay and killer both differ from the first call, so the log entry and the timing below show
  // which call counted.
  b->Dead(3.0f, "tornado");
  ASSERT_EQ(DeathLog::Entries().size(), 1u);
  EXPECT_EQ(DeathLog::Entries()[0].killer, "spear");
  EXPECT_EQ(b->state, Beast::State::dead);
  EXPECT_FALSE(b->rigid->IsFrozen());
  EXPECT_FALSE(b->agent->canFindPath);
  // 0.8 s is past the first call's 0.5 + 0.2 = 0.7 s but far short of the second's 3.0 s, so a
  // scale of 0 proves that the delay was not replaced.
  Seconds(0.8f);  // 0.5 s delay, then 0.2 s shrinking: the first call's timing
  EXPECT_FLOAT_EQ(ModelScale(*b), 0.0f);
}

// The first physics steps deliver contacts before a new beast's first
// frame; its first-frame reset must not undo them.
TEST_F(BeastScene, WhatHappensBeforeItsFirstFrameOutlastsTheFirstFrame) {
  // The lambdas capture nothing, so they convert to plain function pointers and take the beast and
  // the meat as arguments.
  const struct {
    const char* name;
    void (*act)(Beast& b, GameObject& meat);
    Beast::State want;
  } kCases[] = {
      {"bait touched", [](Beast& b, GameObject& meat) { b.OnTriggerEnter(Touching(&meat)); }, Beast::State::eat},
      {"killed", [](Beast& b, GameObject&) { b.Dead(0.5f, "spear"); }, Beast::State::dead},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    GameObject* meat = Copy("meat", {0, 0, 0});
    Beast* b = MakeBeast({0, 0, 0.3f});
    // Runs before any frame has passed for this beast; stepping a frame first would miss the case
    // under test.
    c.act(*b, *meat);
    Frames(3);
    EXPECT_EQ(b->state, c.want);
    w.Destroy(&b->Object());
    w.Destroy(meat);
    // Destruction takes effect as frames run, so one frame passes before the next row puts a new
    // beast and meat in the same place.
    Frames(1);
  }
}

TEST_F(BeastScene, EachCauseOfDeathHasItsDelay) {
  struct Cause {
    std::string_view tag;
    bool collision;
    bool onParent;   // the hazard's component sits on a parent (octopus arms)
    bool withBane;   // steam kills without its hole component
    float delay;
  };
  const Cause kCauses[] = {
      {tags::Spear, true, false, true, 0.5f},     {tags::Shark, true, false, true, 1.0f},
      {tags::Tornado, false, false, true, 1.0f},  {tags::Steam, false, false, false, 1.5f},
      {tags::TakoHand, false, true, true, 1.0f},  {tags::Bomb, false, false, true, 1.0f},
  };
  for (const Cause& c : kCauses) {
    SCOPED_TRACE(c.tag);
    Beast* b = MakeBeast({0, 0, 0});
    GameObject* h = w.CreateObject("hazard");
    h->SetPosition({1, 0, 0});
    GameObject* touched = h;
    // The arm carries the tag while the bane sits on its parent, so the beast has to look up the
    // hierarchy to find whom to notify.
    if (c.onParent) touched = w.CreateObject("arm", h);
    touched->SetTag(std::string(c.tag));
    if (c.withBane) h->AddComponent<TestBane>();
    Frames(2);
    c.collision ? b->OnCollisionEnter(Touching(touched)) : b->OnTriggerEnter(Touching(touched));
    ASSERT_TRUE(b->isDead());
    // Brackets the end of the delay. For the spear, the model is still at full size at 0.45 s and
    // gone at 0.75 s, just after 0.5 + 0.2 = 0.7 s.
    Seconds(c.delay - 0.05f);
    EXPECT_FLOAT_EQ(ModelScale(*b), 1.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(ModelScale(*b), 0.0f);
    if (c.withBane) {
      EXPECT_EQ(h->GetComponent<TestBane>()->struck, 1);
    }
  }
}

TEST_F(BeastScene, AWhirlpoolSwallowsABeastOnlyNearItsCentre) {
  GameObject* swirl = w.CreateObject("swirl");
  swirl->SetTag(std::string(tags::Swirl));
  // One unit below the beast, so height would matter if it were counted: at 3.1 across, the full
  // distance is about 3.26, beyond the 3.2 limit, and the beast would survive.
  swirl->SetPosition({0, -1, 0});
  auto* bane = swirl->AddComponent<TestBane>();  // radius 4: swallowed within 3.2
  Beast* b = MakeBeast({3.3f, 0, 0});
  Frames(2);
  b->OnTriggerStay(Touching(swirl));
  EXPECT_FALSE(b->isDead());
  b->Object().SetPosition({3.1f, 0, 0});  // the height difference does not count
  b->OnTriggerStay(Touching(swirl));
  ASSERT_TRUE(b->isDead());
  EXPECT_EQ(bane->struck, 1);
  // No solid collider may remain on a swallowed beast, so each one has to be switched to a
  // trigger.
  for (const Ref<Collider>& c : b->colls) EXPECT_TRUE(c->IsTrigger());
}

TEST_F(BeastScene, AHazardNotDangerousNowKillsNoBeast) {
  Beast* b = MakeBeast({0, 0, 0});
  GameObject* spear = w.CreateObject("spear");
  spear->SetTag(std::string(tags::Spear));
  // The tag and the touch are those that kill in the tests above; the danger flag alone makes the
  // difference.
  spear->AddComponent<TestBane>()->danger = false;  // lying on the ground
  Frames(2);
  b->OnCollisionEnter(Touching(spear));
  EXPECT_FALSE(b->isDead());
}

TEST_F(BeastScene, ATornadoTakesTheWholeFightAndItsSmoke) {
  Road(0, 0, 120, 24);
  Beast* a = MakeBeast(Cell(40, 12));
  // Six cells, or 0.8 units, from the first beast. The bystander stands 54 cells further on and
  // belongs to no fight.
  Beast* b = MakeBeast(Cell(46, 12));
  Beast* bystander = MakeBeast(Cell(100, 12));
  Frames(2);
  a->OnCollisionEnter(Touching(&b->Object()));
  ASSERT_TRUE(a->fightingSmoke);
  // Copied while the fight runs, so the later check follows the smoke object itself and not
  // whatever the beast's field holds after its death.
  const ObjRef smoke = a->fightingSmoke;
  GameObject* tornado = w.CreateObject("tornado");
  tornado->SetTag(std::string(tags::Tornado));
  auto* bane = tornado->AddComponent<TestBane>();
  a->OnTriggerEnter(Touching(tornado));
  EXPECT_TRUE(a->isDead());
  EXPECT_TRUE(b->isDead());  // outside the tornado, but in the same fight
  EXPECT_FALSE(bystander->isDead());
  // The strike carries both fighters although only one of them touched the tornado.
  EXPECT_EQ(bane->bodies, 2u);
  Frames(1);
  EXPECT_FALSE(smoke.Get());
}

TEST_F(BeastScene, TwoBeastsRunningIntoEachOtherMakeOneSmokeAndKeepFighting) {
  Road(0, 0, 120, 24);
  Beast* a = MakeBeast(Cell(10, 12));
  // 100 cells, about 13.3 units, from the other beast. No contact is made by hand before the first
  // checks, so the two have to find each other over the road.
  Beast* b = MakeBeast(Cell(110, 12));
  Seconds(2.0f);
  ASSERT_EQ(a->state, Beast::State::fight);
  ASSERT_EQ(b->state, Beast::State::fight);
  EXPECT_EQ(ChildrenNamed(*gm->minor.Get(), "fightingSmoke"), 1);
  EXPECT_TRUE(a->fightingSmoke);
  // Both beasts hold the same smoke object, which is how either one can lead to the whole fight.
  EXPECT_EQ(a->fightingSmoke, b->fightingSmoke);
  // A late second report finds both fighting: still one smoke.
  b->OnCollisionEnter(Touching(&a->Object()));
  EXPECT_EQ(ChildrenNamed(*gm->minor.Get(), "fightingSmoke"), 1);
  const Vec3 pa = a->Object().Position();
  Seconds(2.0f);
  EXPECT_EQ(a->state, Beast::State::fight);
  // Compared exactly, so even a slight drift of a fighting beast over two seconds fails.
  EXPECT_EQ(a->Object().Position(), pa);  // a fight is for good
  EXPECT_TRUE(a->anim->GetBool("isAttacking"));
}

TEST_F(BeastScene, AHunterSkinNeverChasesMeatButEatsMeatItWalksInto) {
  Road(0, 0, 120, 24);
  Meat* meat = Copy("meat", Cell(60, 12))->GetComponent<Meat>();
  Beast* hunter = MakeBeast(Cell(20, 12), Beast::Skin::hunter);
  // The wolf shares the road and the meat with the hunter, so a difference in their target lists
  // comes from the skin.
  Beast* wolf = MakeBeast(Cell(20, 2), Beast::Skin::wolf);
  Frames(1);
  std::vector<ObjRef> targets;
  hunter->OnRequestTargets(targets);
  EXPECT_EQ(std::count(targets.begin(), targets.end(), ObjRef(&meat->Object())), 0);
  targets.clear();
  wolf->OnRequestTargets(targets);
  EXPECT_EQ(std::count(targets.begin(), targets.end(), ObjRef(&meat->Object())), 1);

  // Its wander beat runs through the meat: it walks (never runs) into it and eats.
  w.Destroy(&wolf->Object());
  // The beat along row 12 from cell 20 to cell 100 crosses the meat at cell 60. The wolf is
  // removed first so that it cannot eat the meat or start a fight.
  hunter->agent->SetWanderPos(Cell(20, 12), Cell(100, 12));
  bool ran = false;
  for (int f = 0; f < 60 * 25 && hunter->state != Beast::State::eat; ++f) {
    Frames(1);
    // Collected on each frame, since a short run on the way would not show in the final state.
    ran = ran || hunter->state == Beast::State::run;
  }
  EXPECT_FALSE(ran);
  EXPECT_EQ(hunter->state, Beast::State::eat);
  EXPECT_EQ(meat->timesEaten, 1);
}

TEST_F(BeastScene, WithNothingReachableAndNoWanderPointsItStandsStill) {
  Road(0, 0, 40, 24);
  // The 40 empty cells between the pieces leave both targets present but without a path to them.
  Road(80, 0, 120, 24);  // the leader and the sufferer on another piece of road
  maker->rescuer0 = Copy("rescuer", Cell(100, 6));
  maker->sufferer = Copy("suffer", Cell(100, 18));
  Beast* b = MakeBeast(Cell(20, 12));
  const Vec3 start = b->Object().Position();
  Seconds(3.0f);
  EXPECT_EQ(b->Object().Position(), start);
  EXPECT_EQ(b->state, Beast::State::idle);
  EXPECT_FALSE(b->anim->GetBool("isWalking"));
}

TEST_F(BeastScene, ChasesTheLeaderFirstRunningFasterThanItWalks) {
  Road(0, 0, 120, 24);
  maker->rescuer0 = Copy("rescuer", Cell(110, 12));
  // The meat is about 31 cells from the beast and the leader 70, so choosing by distance alone
  // would send it the wrong way.
  Copy("meat", Cell(10, 4));
  Beast* b = MakeBeast(Cell(40, 12));
  Seconds(0.5f);
  ASSERT_EQ(b->state, Beast::State::run);
  const float x0 = b->Object().Position().x;
  Frames(6);
  // The difference is signed: running toward the meat would make it negative, so this checks
  // direction as well as speed.
  EXPECT_NEAR(b->Object().Position().x - x0, b->agent->runSpeed * 6 * test::kFrame, 1e-3f);  // toward the leader
  EXPECT_GT(b->agent->runSpeed, 2.5f * b->agent->walkSpeed);
  EXPECT_TRUE(b->anim->GetBool("isRunning"));
}

TEST_F(BeastScene, AtTheEndOfACaveRunItComesOutOfThePartnerAndSearchesAgain) {
  Road(0, 0, 40, 24);
  Road(80, 0, 120, 24);
  // Two real openings: each pairs with the other on its first frame and
  // finds out what can be reached from its mouth.
  const auto cave = [&](const Vec3& at) {
    Cave* c = Copy("cave", at)->GetComponent<Cave>();
    // The path finder needs the scene's mesh before its first frame, because the cave works out
    // there what can be reached from its mouth.
    c->pathFinder->query = &nav.Query();
    return c;
  };
  Cave* near = cave(Cell(30, 12));
  Cave* far = cave(Cell(90, 12));
  Meat* meat = Copy("meat", Cell(110, 12))->GetComponent<Meat>();
  Beast* b = MakeBeast(Cell(5, 12));
  Frames(2);
  ASSERT_EQ(near->PartnerCave(), &far->Object());
  EXPECT_TRUE(far->portalFind & portalMeat);  // meat lies beyond the far opening
  // The near mouth is cut off from the meat by the gap in the road, so the flag has to come from
  // the far side.
  EXPECT_FALSE(near->portalFind & portalMeat);
  // The near cave's partner leads to meat: the beast runs there.
  for (int f = 0; f < 60 * 3 && b->Object().Position().x < 50 * navfixture::kCellSize; ++f) Frames(1);
  // No road joins the two pieces, so the beast can get here only through the caves.
  EXPECT_NEAR(b->Object().Position().x, far->Object().Position().x, 0.2f);
  Seconds(1.5f);
  EXPECT_EQ(b->state, Beast::State::eat);
  EXPECT_EQ(meat->timesEaten, 1);
}

TEST_F(BeastScene, ARunningBeastAtTheEndOfItsPathOnAnIdleRaftSailsOnIt) {
  GameObject* o = w.CreateObject("raft");
  o->SetTag(std::string(tags::Raft));
  auto* raft = o->AddComponent<TestRaft>();
  Beast* b = MakeBeast({0, 0, 0});
  Frames(2);
  b->OnTriggerEnter(Touching(o));
  ASSERT_EQ(b->raft, ObjRef(o));
  // The state is set by hand so that it is the one thing that differs between the refused boarding
  // and the accepted one.
  b->state = Beast::State::idle;
  b->OnReachGoal();  // only a running beast boards
  EXPECT_TRUE(raft->guests.empty());
  b->state = Beast::State::run;
  b->OnReachGoal();
  b->OnReachGoal();  // the raft is no longer idle: once
  ASSERT_EQ(raft->guests.size(), 1u);
  EXPECT_EQ(raft->guests[0], &b->Object());
  // Carried across, it does not walk.
  b->agent->canFindPath = false;
  // Moves the beast as a raft would, with path finding off; this change of position must not
  // switch on the running animation.
  b->Object().SetPosition({3, 0, 0});
  Frames(1);
  EXPECT_FALSE(b->anim->GetBool("isRunning"));
  b->OnTriggerExit(Touching(o));
  EXPECT_FALSE(b->raft);
}

TEST_F(BeastScene, WithoutPartnerFlagsACaveIsNoTarget) {
  GameObject* o = w.CreateObject("cave");
  auto* c = o->AddComponent<TestCave>();
  c->other = w.CreateObject("partner");
  Beast* b = MakeBeast({0, 0, 0});
  std::vector<ObjRef> targets;
  b->OnRequestTargets(targets);
  EXPECT_TRUE(targets.empty());
  // The partner was there all along; the flag is the one thing changed before the cave becomes a
  // target.
  c->flags = portalBeast;
  b->OnRequestTargets(targets);
  EXPECT_EQ(targets.size(), 1u);
}

TEST_F(BeastScene, ARecordWithoutExactlyTwoWanderPointsKeepsItsSavedPosition) {
  const Vector3Ser saved{4, 0, 2};
  for (const size_t n : {size_t(1), size_t(3)}) {
    SCOPED_TRACE(n);
    GimicJson j;
    j.type = GimicType::beast;
    j.pos = saved;
    j.skin = int(Beast::Skin::yeti);
    // The points lie at z = 7, away from the saved position at z = 2, so a beast wrongly placed on
    // one of them would be noticed.
    for (size_t i = 0; i < n; ++i) j.posArr.push_back(Vector3Ser{float(i) * 3, 0, 7});
    Beast* b = MakeBeast({0, 0, 0});
    b->FromJson(j);
    EXPECT_EQ(b->Object().Position(), saved.ToVec3());
    EXPECT_FALSE(b->agent->HasWanderPos());
    EXPECT_EQ(b->skin, Beast::Skin::yeti);
    const auto out = std::get<GimicJson>(b->ToJson());
    EXPECT_TRUE(out.posArr.empty());
  }
  GimicJson j;
  j.type = GimicType::beast;
  j.pos = saved;
  j.posArr = {Vector3Ser{1, 0, 1}, Vector3Ser{5, 0, 1}};
  Beast* b = MakeBeast({0, 0, 0});
  b->FromJson(j);
  EXPECT_EQ(b->Object().Position(), Vec3(1, 0, 1));  // at the first point, facing the second
  // From (1, 0, 1) to (5, 0, 1) the way is straight along +x, hence a forward x of 1.
  EXPECT_NEAR(b->Object().Forward().x, 1.0f, 1e-4f);
  EXPECT_EQ(std::get<GimicJson>(b->ToJson()).posArr, j.posArr);
}

TEST_F(BeastScene, SkinByNameThenByTheme) {
  struct Case {
    std::string_view name;
    ThemeMainType theme;
    Beast::Skin skin;
  };
  // The first row shows that a name outweighs the theme: ice alone would give the bear, as the
  // fourth row does.
  const Case kCases[] = {{"puma", ThemeMainType::ice, Beast::Skin::puma},
                         {"wani", ThemeMainType::beach, Beast::Skin::wani},
                         {"Bear", ThemeMainType::beach, Beast::Skin::wolf},  // exact case only
                         {"", ThemeMainType::ice, Beast::Skin::bear},
                         {"", ThemeMainType::lava, Beast::Skin::wolf}};
  for (const Case& c : kCases) EXPECT_EQ(Beast::SkinOfName(c.name, c.theme), c.skin) << c.name;
  EXPECT_EQ(Meat::SkinOfTheme(ThemeMainType::ice), Meat::Skin::fish);
  EXPECT_EQ(Meat::SkinOfTheme(ThemeMainType::poison), Meat::Skin::meat);
}

TEST_F(BeastScene, EachSkinShowsOneModelOfItsOwn) {
  Beast* b = MakeBeast({0, 0, 0});
  std::vector<size_t> parts;
  for (int s = 0; s < Beast::kSkinCount; ++s) {
    b->skin = Beast::Skin(s);
    b->RefreshSkin();
    int shown = 0;
    // Counts the whole list because one beast passes through all the skins, and a model left on
    // from the previous skin would still be showing.
    for (const ObjRef& m : b->skins) shown += m->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(b->skins[size_t(s)]->Name(), Beast::kModelNames[size_t(s)]);
    EXPECT_TRUE(b->anim);
    // The animator may sit on the model or below it. It has to belong to the skin now shown, or
    // the beast would animate a hidden model.
    EXPECT_TRUE(b->anim->Object().IsChildOf(b->skins[size_t(s)].Get()) || &b->anim->Object() == b->skins[size_t(s)].Get());
  }
}

TEST_F(BeastScene, EatingLeavesCrumbsFacingTheBeastAndTheBaitStays) {
  Meat* meat = Copy("meat", {0, 0, 0})->GetComponent<Meat>();
  Beast* a = MakeBeast({0, 0, 2});
  Beast* b = MakeBeast({-2, 0, 0});
  Frames(2);
  a->OnTriggerEnter(Touching(&meat->Object()));
  b->OnTriggerEnter(Touching(&meat->Object()));
  EXPECT_EQ(a->state, Beast::State::eat);
  EXPECT_EQ(b->state, Beast::State::eat);
  ASSERT_EQ(ChildrenNamed(meat->Object(), "meatCrumbs"), 2);
  // This finds the crumbs of the beast that ate first, at z = 2, so they face +z; those of the
  // other beast, at x = -2, would have a forward z near 0.
  const GameObject* first = meat->Object().FindChild("meatCrumbs");
  EXPECT_NEAR(first->Forward().z, 1.0f, 1e-4f);
  EXPECT_TRUE(first->FindChild("meatCrumbs")->ActiveSelf());
  EXPECT_FALSE(first->FindChild("fishCrumbs")->ActiveSelf());
  // The bait has to outlast the first meal, since the second beast eats from the same object.
  EXPECT_FALSE(meat->Object().IsDestroying());
}

// The rescuer's side: only an idle or running beast bites.
TEST_F(BeastScene, OnlyAnIdleOrRunningBeastKillsTheRescuerItTouches) {
  struct Case {
    Beast::State state;
    bool kills;
  };
  const Case kCases[] = {{Beast::State::idle, true},
                         {Beast::State::run, true},
                         {Beast::State::fight, false},
                         {Beast::State::eat, false}};
  float x = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.state));
    level->isGameLose = false;
    x += 10;  // apart, so only the contact below touches
    auto* r = Copy("rescuer", {x, 0, 0})->GetComponent<Rescuer>();
    Beast* b = MakeBeast({x, 0, 3});
    Frames(2);
    // Set after the first frames and directly before the touch, so no frame can move the beast on
    // to another state.
    b->state = c.state;
    r->OnCollisionEnter(Touching(&b->Object()));
    EXPECT_EQ(r->isDead, c.kills);
    EXPECT_EQ(level->isGameLose, c.kills);
    // Read with no frame in between, so the pause after a bite still has its full length; a touch
    // that does not kill must leave it at 0.
    EXPECT_FLOAT_EQ(b->biteBreakTick, c.kills ? Beast::kBiteBreakTime : 0.0f);
  }
}

}  // namespace
}  // namespace ri
