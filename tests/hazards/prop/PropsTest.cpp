/*
 * Puts fires, fogs, smokes, bombs, skulls and boiling pools into a small scene and checks how
 * their look, trigger size and deadliness follow from the record they are given. A test copies a
 * registered template, hands it a record, and runs frames only where the prop's own timing or
 * start matters. Contact is made by calling the walker's trigger handler with the prop's object,
 * so nobody has to walk there. Deaths are read from the shared DeathLog, which keeps its entries
 * from one case to the next and has to be cleared before a case counts them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "actors/Rescuer.h"
#include "core/DeathLog.h"
#include "core/InGameData.h"
#include "hazards/HazardTags.h"
#include "hazards/HazardsTestSupport.h"
#include "hazards/prop/PropTemplates.h"
#include "hazards/prop/Props.h"
#include "level/Theme.h"
#include "platform/components/Collider.h"
#include "platform/core/Log.h"

namespace ri {
namespace {

// The base scene comes up first and the prop templates are registered after it; without them
// CreateTemplateCopy would have no prop to copy by name.
struct PropScene : test::HazardScene {
  void SetUp() override {
    HazardScene::SetUp();
    RegisterPropTemplates(prefab);
  }
  // The record is applied before any frame runs, so a check right after Make sees what SetJata
  // alone did. T may be a base class such as Hazard, but the named template must carry a T,
  // because the component pointer is used unchecked.
  template <class T>
  T* Make(std::string_view name, const TrapJata& j) {
    GameObject* o = CreateTemplateCopy(w, name, gm->parent.Get());
    auto* h = o->GetComponent<T>();
    h->SetJata(j);
    return h;
  }
  // Mind the order of the names: a fog is picked by the second one, the colour, and a smoke by the
  // first, the skin.
  static TrapJata Jata(std::string skin = "", std::string color = "", float scale = 1) {
    TrapJata j;
    j.skinName = std::move(skin);
    j.colorName = std::move(color);
    j.scale = scale;
    return j;
  }
};

// Counts how often its object is shown again and for how many frames it was hidden.
struct ShowProbe : Component {
  int shown = 0, hiddenFrames = 0;
  // Tests take a baseline after a frame and compare differences, so an enable caused by adding the
  // probe itself does not count.
  void OnEnable() override { ++shown; }
};

// Skin names are case-sensitive: "FieldFire" falls back to the soft fire. The colour matters only
// for "fieldFire", where "red" gives the red one and both an empty and an unknown colour give the
// yellow one.
TEST_F(PropScene, AFireTakesItsLookFromTheSkinAndColourNames) {
  const struct {
    const char* skin;
    const char* color;
    Fire::Skin want;
    // field is the number of the fire object that must be shown, fire0 or fire1; red and yellow
    // are flags, both 0 for a soft fire because neither coloured child may show then.
    int field, red, yellow;
  } kCases[] = {{"", "", Fire::Skin::softFire, 0, 0, 0},
                {"softFire", "red", Fire::Skin::softFire, 0, 0, 0},
                {"fieldFire", "red", Fire::Skin::fieldFire_red, 1, 1, 0},
                {"fieldFire", "", Fire::Skin::fieldFire_yellow, 1, 0, 1},
                {"fieldFire", "white", Fire::Skin::fieldFire_yellow, 1, 0, 1},
                {"FieldFire", "red", Fire::Skin::softFire, 0, 0, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.skin) + "/" + c.color);
    Fire* f = Make<Fire>("fire", Jata(c.skin, c.color));
    EXPECT_EQ(f->skin, c.want);
    EXPECT_EQ(f->fire0->ActiveSelf(), c.field == 0);
    EXPECT_EQ(f->fire1->ActiveSelf(), c.field == 1);
    EXPECT_EQ(f->redFire->ActiveSelf(), c.red == 1);
    EXPECT_EQ(f->yellowFire->ActiveSelf(), c.yellow == 1);
  }
}

TEST_F(PropScene, AFireAddsItsRecordsHeightOffsetOnceMore) {
  TrapJata j = Jata();
  j.offsetY = 0.5f;
  j.pos = {2, 0.5f, 3};  // the lump centre plus the offset
  Fire* f = Make<Fire>("fire", j);
  // The height in pos already holds the offset of 0.5 and offsetY is added to it again: 0.5 + 0.5
  // = 1.0.
  EXPECT_EQ(f->Object().Position(), Vec3(2, 1.0f, 3));
}

// Each name is tried as a fog's colour and as a smoke's skin. Matching is exact, so "Gray" gives
// the white default, and the smoke answers to "brust" while "burst" leaves it soft.
TEST_F(PropScene, FogAndSmokeSkinsByExactName) {
  const struct {
    const char* name;
    Fog::Skin fog;
    Smoke::Skin smoke;
  } kCases[] = {{"gray", Fog::Skin::gray, Smoke::Skin::soft},   {"Gray", Fog::Skin::white, Smoke::Skin::soft},
                {"black", Fog::Skin::black, Smoke::Skin::soft}, {"brust", Fog::Skin::white, Smoke::Skin::brust},
                {"burst", Fog::Skin::white, Smoke::Skin::soft}, {"", Fog::Skin::white, Smoke::Skin::soft}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Fog* fog = Make<Fog>("fog", Jata("", c.name));
    EXPECT_EQ(fog->skin, c.fog);
    // looks is indexed by the value of the skin enum, so the order of the two must stay the same.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(fog->looks[i]->ActiveSelf(), int(i) == int(c.fog));
    Smoke* s = Make<Smoke>("smoke", Jata(c.name));
    EXPECT_EQ(s->skin, c.smoke);
    EXPECT_EQ(s->smoke1->ActiveSelf(), c.smoke == Smoke::Skin::brust);
  }
}

// The world radius is 0.3 + 0.5 x scale: 0.8 at scale 1, 1.3 at 2 and 0.55 at 0.5. A scale of 0 or
// -2 is taken as 1 and logs one error.
TEST_F(PropScene, ABombsTriggerGrowsWithItsScaleAndAScaleNotAboveZeroCountsAsOne) {
  const struct {
    float scale;
    float worldRadius;
    int errors;
  } kCases[] = {{1, 0.8f, 0}, {2, 1.3f, 0}, {0.5f, 0.55f, 0}, {0, 0.8f, 1}, {-2, 0.8f, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.scale);
    // A new capture for each case keeps the error count to this one bomb.
    log::Capture cap;
    Bomb* b = Make<Bomb>("bomb", Jata("", "", c.scale));
    const float world = b->sphereCollider->Radius() * b->Object().LocalScale().x;
    EXPECT_NEAR(world, c.worldRadius, 1e-5f);
    // Part of the world radius does not grow with the scale, so the local radius is 0.5 + 0.3 /
    // scale (0.65 at scale 2), which has no finite value at 0.
    EXPECT_TRUE(std::isfinite(b->sphereCollider->Radius()));
    EXPECT_EQ(cap.CountErrors("Bomb scale not above 0"), c.errors);
  }
}

TEST_F(PropScene, ABombExplodesUnderItsFirstWalkerOnlyAndKillsThatOne) {
  const struct {
    const char* name;
    bool beastFirst;
  } kCases[] = {{"two rescuers", false}, {"a beast, then a rescuer", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    DeathLog::Clear();
    // A rescuer's death loses the level, and the flag would carry over from the first case into
    // the second.
    level->isGameLose = false;
    Bomb* b = Make<Bomb>("bomb", Jata());
    auto* second = CopyOf<Rescuer>("rescuer", {6, 0, 0});
    Rescuer* first = c.beastFirst ? nullptr : CopyOf<Rescuer>("rescuer", {3, 0, 0});
    Beast* beast = c.beastFirst ? MakeBeast({-3, 0, 0}) : nullptr;
    // Without a path the beast does not set out by itself, so the handler call below is its only
    // meeting with the bomb.
    if (beast) beast->agent->canFindPath = false;
    Frames(2);
    EXPECT_EQ(b->StateName(), "armed");
    if (first) first->OnTriggerEnter(Touching(&b->Object()));
    if (beast) beast->OnTriggerEnter(Touching(&b->Object()));
    EXPECT_EQ(b->StateName(), "exploded");
    EXPECT_TRUE(!first || first->isDead);
    EXPECT_TRUE(!beast || beast->isDead());
    ASSERT_EQ(DeathLog::Entries().size(), 1u);
    EXPECT_EQ(DeathLog::Entries()[0].killer, "bomb");
    // The spent bomb no longer kills: the second rescuer touches it, lives, and adds nothing to
    // the log.
    second->OnTriggerEnter(Touching(&b->Object()));
    EXPECT_FALSE(second->isDead);
    EXPECT_EQ(DeathLog::Entries().size(), 1u);
    for (GameObject* o : {&b->Object(), &second->Object()}) w.Destroy(o);
    if (first) w.Destroy(&first->Object());
    if (beast) w.Destroy(&beast->Object());
    Frames(1);
  }
}

TEST_F(PropScene, AFireBurnsARescuerButNoBeast) {
  DeathLog::Clear();
  Fire* f = Make<Fire>("fire", Jata("fieldFire", "red"));
  auto* r = CopyOf<Rescuer>("rescuer", {3, 0, 0});
  Beast* b = MakeBeast({-3, 0, 0});
  b->agent->canFindPath = false;
  Frames(2);
  // The beast touches the fire first, so the single log entry checked at the end can only be the
  // rescuer's.
  b->OnTriggerEnter(Touching(&f->Object()));
  EXPECT_FALSE(b->isDead());
  r->OnTriggerEnter(Touching(&f->Object()));
  EXPECT_TRUE(r->isDead);
  ASSERT_EQ(DeathLog::Entries().size(), 1u);
  EXPECT_EQ(DeathLog::Entries()[0].killer, "fire");
}

// In 8 seconds the burst starts over at 3.5 and 7; the next turn would come at 10.5. Only a
// skinIdx of exactly 1 switches this on, as 0 and 2 both give no restart.
TEST_F(PropScene, ABurstSmokeStartsOverEveryThreeAndAHalfSecondsOnlyWithItsSwitchOn) {
  const struct {
    int skinIdx;
    int restarts;  // in 8 s
  } kCases[] = {{1, 2}, {0, 0}, {2, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.skinIdx);
    Smoke* s = Make<Smoke>("smoke", Jata("brust"));
    s->skinIdx = c.skinIdx;
    auto* probe = s->smoke1->AddComponent<ShowProbe>();
    Frames(1);
    const int before = probe->shown;
    Seconds(8);
    EXPECT_EQ(probe->shown - before, c.restarts);
    w.Destroy(&s->Object());
    Frames(1);
  }
  // A soft smoke with the switch on keeps its burst hidden.
  Smoke* soft = Make<Smoke>("smoke", Jata("soft"));
  soft->skinIdx = 1;
  // Four seconds go past the first turn at 3.5, when a burst smoke would have been shown again.
  Seconds(4);
  EXPECT_FALSE(soft->smoke1->ActiveSelf());
  EXPECT_TRUE(soft->smoke0->ActiveSelf());
}

TEST_F(PropScene, ATempBurstHidesItsEffectForOneFrameEveryThreeSeconds) {
  GameObject* effect = w.CreateObject("effect");
  auto* probe = effect->AddComponent<ShowProbe>();
  GameObject* holder = w.CreateObject("burst");
  // The component sits on an object of its own, so hiding the effect does not also hide the part
  // that has to show it again.
  holder->AddComponent<TempSmokeBurst>()->targetObj = effect;
  Frames(1);
  const int before = probe->shown;
  int hidden = 0;
  // Stepped one frame at a time, since the effect is gone for a single frame and a longer step
  // could miss it. Seven seconds hold the turns at 3 and 6 but not the one at 9.
  for (int f = 0; f < 60 * 7; ++f) {
    Frames(1);
    if (!effect->ActiveSelf()) ++hidden;
  }
  EXPECT_EQ(probe->shown - before, 2);  // at 3 s and 6 s
  EXPECT_EQ(hidden, 2);                 // one frame each time
}

TEST_F(PropScene, ABoilingPoolShowsPoisonOnAPoisonThemeAndLavaElseOnEveryPath) {
  std::unique_ptr<InGameData> data = InGameDataLoad::LoadNow(RI_DEFAULT_DATA_DIR);
  ASSERT_NE(data, nullptr);
  Theme theme(data->themeData);
  G::theme = &theme;
  const struct {
    ThemeType theme;
    const char* skin;
  } kCases[] = {{ThemeType::poison, "poison"}, {ThemeType::beach, "lava"}, {ThemeType::lava, "lava"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.skin);
    theme.SetThemeType(c.theme);
    Boiling* placed = Make<Boiling>("boiling", Jata());
    GameObject* o = CreateTemplateCopy(w, "boiling", gm->parent.Get());
    auto* read = o->GetComponent<Boiling>();
    // One pool gets its look through SetJata, the other through FromJson, and both must choose by
    // the theme before a frame has run.
    read->FromJson(placed->ToJson());
    for (Boiling* b : {placed, read}) {
      Json entry;
      b->ReportFields(entry);
      EXPECT_EQ(entry["skin"], c.skin);
      EXPECT_NE(b->lava->ActiveSelf(), b->poison->ActiveSelf());
    }
    // The first frame looks at the theme again.
    theme.SetThemeType(c.theme == ThemeType::poison ? ThemeType::beach : ThemeType::poison);
    Frames(1);
    Json entry;
    read->ReportFields(entry);
    EXPECT_EQ(entry["skin"], c.theme == ThemeType::poison ? "lava" : "poison");
  }
  // G::theme points at a local object, so it is cleared before that object goes out of scope.
  G::theme = nullptr;
}

TEST_F(PropScene, EachPropsRecordKeepsItsSkinAndTransform) {
  const struct {
    const char* name;
    TrapJata jata;
  } kCases[] = {{"fire", Jata("fieldFire", "red")}, {"fog", Jata("", "black")}, {"smoke", Jata("brust", "", 1.5f)},
                {"bomb", Jata("", "", 2)},           {"skull", Jata("", "", 0.7f)}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TrapJata j = c.jata;
    j.pos = {1, 0, 2};
    j.rotation = 30;
    // Made through the base class, so one loop serves five kinds of prop.
    auto* h = Make<Hazard>(c.name, j);
    const auto out = std::get<GimicJson>(h->ToJson());
    GameObject* o = CreateTemplateCopy(w, c.name, gm->parent.Get());
    auto* again = o->GetComponent<Hazard>();
    again->FromJson(out);
    EXPECT_EQ(std::get<GimicJson>(again->ToJson()), out);
    Json a, b;
    h->ReportFields(a);
    again->ReportFields(b);
    // Equal records do not prove an equal look, so the reported fields of both copies are compared
    // as well.
    EXPECT_EQ(a, b);
  }
  // The bomb read back has the trigger of its scale.
  GimicJson bj;
  bj.type = GimicType::bomb;
  bj.scale = {2, 2, 2};
  auto* bomb = CreateTemplateCopy(w, "bomb", gm->parent.Get())->GetComponent<Bomb>();
  bomb->FromJson(bj);
  // Reading a record must set the trigger as well as the scale: local radius 0.65 times scale 2
  // gives 1.3, the same as for a bomb placed with SetJata.
  EXPECT_NEAR(bomb->sphereCollider->Radius() * 2, 1.3f, 1e-5f);
}

}  // namespace
}  // namespace ri
