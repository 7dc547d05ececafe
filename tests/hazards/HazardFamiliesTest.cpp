// A hazard family of the tests' own, registered through the entry point and
// nothing else: the level builder, the data load, the rescuer, the beast
// and the actor showcase reach it only through its registration.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "hazards/HazardsTestSupport.h"
#include "actors/ActorShowcase.h"
#include "actors/Rescuer.h"
#include "actors/RescuerContacts.h"
#include "core/DeathLog.h"
#include "core/InGameData.h"
#include "hazards/BeastBane.h"
#include "hazards/HazardFamilies.h"
#include "level/records/LevelJson.h"

namespace ri {
namespace {

using test::HazardScene;

// Spikes: copies of the mermaid kind, registered alone in place of the
// built-in families, tagged with a tag no other row names, deadly to rescuers
// and beasts alike.
constexpr std::string_view kSpikeTag = "Spike";

struct Spike : Hazard, IBeastBane {
  bool fromTemplate = false;
  int struck = 0;
  Spike() : Hazard(GimicType::mermaid) {}
  bool IsDanger() const override { return true; }
  void OnStruck(GameObject&, std::span<Rigidbody* const>) override { ++struck; }
  Vec3 StrikerPosition() const override { return Object().Position(); }
  std::string_view TypeName() const override { return "Spike"; }
};

void AddSpike(GameObject& root, GimicType) {
  root.SetTag(std::string(kSpikeTag));
  root.AddComponent<Spike>();
}

void RegisterSpikeTemplates(PrefabData& data) {
  if (Prefab* p = data.Find("mermaid"))
    p->build = [](World& w, GameObject* parent) {
      GameObject* o = w.CreateObject("mermaid", parent);
      AddSpike(*o, GimicType::mermaid);
      o->GetComponent<Spike>()->fromTemplate = true;
      return o;
    };
}

void OnSpike(Rescuer& self, const Contact& c) { KillRescuer(self, c.other->Position(), kBlowPush, "spike"); }

void BuildSpikeStand(World& w, const Vec3& at) { w.CreateObject("spikeStand")->SetPosition(at); }

constexpr std::array kSpikeKinds = {GimicType::mermaid};
constexpr std::array kSpikeRescuerRows = {
    RescuerContactRow{kSpikeTag, RescuerContactKind::triggerEnter, false, false, &OnSpike}};
constexpr std::array kSpikeBaneRows = {BaneRow{kSpikeTag, false, 0.5f, BaneBlow::blastUp, false, true, false}};

const HazardFamily kSpikes{
    .registerTemplates = &RegisterSpikeTemplates,
    .kinds = kSpikeKinds,
    .addComponent = &AddSpike,
    .rescuerRows = kSpikeRescuerRows,
    .baneRows = kSpikeBaneRows,
    .showcase = {.build = &BuildSpikeStand, .look = {0, 0.5f, -1}, .distance = 10},
};

constexpr const char* kSpikeLevel = R"({
  "gimics": [{"type": 14, "pos": {"x": 3, "y": 0, "z": -2}, "eulY": 0, "scale": {"x": 1, "y": 1, "z": 1}}]
})";

struct FamilyScene : HazardScene {
  void SetUp() override {
    HazardScene::SetUp();
    maker->gimmick = gm;
    ForgetHazardFamilies();
    RegisterHazardFamily(kSpikes);
  }
  Spike* OnlySpike() const {
    if (gm->list.size() != 1) return nullptr;
    return dynamic_cast<Spike*>(gm->list[0].Get());
  }
};

TEST_F(FamilyScene, AJsonLevelBuildsTheFamilysHazardFromItsTemplateOrAsAStandIn) {
  // The data load gives the family's template its builder, as the game's does.
  std::unique_ptr<InGameData> data = InGameDataLoad::LoadNow(RI_DEFAULT_DATA_DIR);
  ASSERT_NE(data, nullptr);
  for (const bool withData : {false, true}) {
    SCOPED_TRACE(withData ? "with the loaded templates" : "stand-in");
    G::prefab = withData ? &data->prefabData : nullptr;
    maker->LoadLevelJson(LevelJson::FromText(kSpikeLevel, "spikes"));
    const Spike* s = OnlySpike();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->fromTemplate, withData);
    EXPECT_EQ(s->Object().Tag(), kSpikeTag);
    EXPECT_EQ(s->Object().Position(), Vec3(3, 0, -2));
    ASSERT_EQ(maker->SaveLevelJson().gimics.size(), 1u);
    EXPECT_EQ(maker->SaveLevelJson().gimics[0].type, GimicType::mermaid);
  }
  G::prefab = &prefab;

  // Forgotten, the kind's stand-in is the plain hazard base.
  ForgetHazardFamilies();
  EXPECT_EQ(HazardFamilyOfKind(GimicType::mermaid), nullptr);
  maker->LoadLevelJson(LevelJson::FromText(kSpikeLevel, "spikes"));
  ASSERT_EQ(gm->list.size(), 1u);
  EXPECT_EQ(gm->list[0]->Type(), GimicType::mermaid);
  EXPECT_EQ(OnlySpike(), nullptr);
  RegisterHazardFamilies();
}

TEST_F(FamilyScene, ItsRowKillsARescuerOnlyWhileRegistered) {
  auto* r = CopyOf<Rescuer>("rescuer", {0, 0, 0});
  ASSERT_NE(r, nullptr);
  Frames(3);
  GameObject* spike = CreateTemplateCopy(w, "mermaid", nullptr);
  spike->SetPosition({0.4f, 0, 0.3f});
  const Contact c = Touching(spike);

  RegisterHazardFamilies();
  r->OnTriggerEnter(c);
  EXPECT_FALSE(r->isDead);

  RegisterHazardFamily(kSpikes);
  r->OnTriggerEnter(c);
  EXPECT_TRUE(r->isDead);
  EXPECT_EQ(r->deathCause, kSpikeTag);
  ASSERT_EQ(DeathLog::Entries().size(), 1u);
  EXPECT_EQ(DeathLog::Entries()[0].killer, "spike");
}

TEST_F(FamilyScene, ItsBaneRowKillsABeastThroughItsComponent) {
  Road(0, 0, 20, 20);
  Beast* b = MakeBeast(Cell(5, 5));
  GameObject* spike = CreateTemplateCopy(w, "mermaid", nullptr);
  spike->SetPosition(Cell(5, 6));
  Frames(2);
  b->OnTriggerEnter(Touching(spike));
  EXPECT_TRUE(b->isDead());
  EXPECT_EQ(spike->GetComponent<Spike>()->struck, 1);
  ASSERT_EQ(DeathLog::Entries().size(), 1u);
  EXPECT_EQ(DeathLog::Entries()[0].killer, kSpikeTag);
}

TEST(HazardFamilyShowcase, EachFamilysStandFollowsTheOnesBeforeIt) {
  test::ResetProcessStatics();
  RegisterHazardFamily(kSpikes);
  World w;
  BuildActorShowcase(w);
  const GameObject* stand = w.FindObject("spikeStand");
  ASSERT_NE(stand, nullptr);
  // The first stand is at z = 64, each next one 16 further: this one
  // follows every built-in family's.
  int before = 0;
  for (const HazardFamily* f : HazardFamilies())
    if (f != &kSpikes && f->showcase.build) ++before;
  EXPECT_GE(before, 1);
  EXPECT_EQ(stand->Position(), Vec3(0, 0, 64 + 16 * float(before)));
  test::ResetProcessStatics();
}

}  // namespace
}  // namespace ri
