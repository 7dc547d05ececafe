/*
 * Runs volcanoes in a small test scene and checks how many rocks they fire, where those land, how
 * rocks are reused and what a saved record keeps. Make turns a Setup into a trap record and hands
 * it to a fresh volcano; the firing tests then run frames up to a chosen moment of its cycle and
 * read its counters and targets. Several of those moments lie just before or just after a burst,
 * so changing a time or a frame length can change the expected count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/Rescuer.h"
#include "core/DeathLog.h"
#include "hazards/HazardsTestSupport.h"
#include "hazards/vulcano/Vulcano.h"
#include "hazards/vulcano/VulcanoTemplates.h"

namespace ri {
namespace {

struct VulcanoScene : test::HazardScene {
  void SetUp() override {
    HazardScene::SetUp();
    RegisterVulcanoTemplates(prefab);
  }
  // With pattern 0, zero for amount and erupt selects the trap's defaults, 6 rocks every 2 s. With
  // pattern 1, both times at zero fire nothing.
  struct Setup {
    Vec3 pos{0};
    float yaw = 0;
    int pattern = 0;
    float amount = 0, erupt = 0, sleep = 0;
    float rmin = 2, rmax = 3, amin = 0, amax = 360;
  };
  Vulcano* Make(const Setup& s) {
    GameObject* o = CreateTemplateCopy(w, "vulcano", gm->parent.Get());
    auto* v = o->GetComponent<Vulcano>();
    TrapJata j;
    j.pos = Vector3Ser(s.pos);
    j.rotation = s.yaw;
    j.scale = 1;
    j.pattern = s.pattern;
    j.rockAmount = s.amount;
    j.interval0 = s.erupt;
    j.interval1 = s.sleep;
    j.radiusMin = s.rmin;
    j.radiusMax = s.rmax;
    j.angleMin = s.amin;
    j.angleMax = s.amax;
    v->SetJata(j);
    return v;
  }
  void Run(float seconds, float dt) {
    // Rounds to the nearest frame count, because the float quotient may fall just below a whole
    // number and a plain cast would then lose a frame. 2.9 s at 0.03 s per frame gives 97 frames,
    // which is 2.91 s.
    for (int i = 0, n = int(std::lround(seconds / dt)); i < n; ++i) w.RunFrame(dt);
  }
};

TEST_F(VulcanoScene, BurstsAndStreamsFireAsManyRocksAsTheirTimesSay) {
  GimicJson noExtends;
  noExtends.type = GimicType::vulcano;
  // A burst's amount is cut to a whole number: 3.7 gives 3 rocks, and three bursts within 3.05 s
  // make 9. A continuous cycle lasts erupt plus sleep, 1 + 2 = 3 s, so 9 s holds three cycles of 2
  // rocks.
  const struct {
    const char* name;
    Setup setup;
    bool fromJson;  // read back from a record without settings (period 0)
    float seconds, dt;
    int fired;
  } kCases[] = {
      {"trap defaults: 6 rocks every 2 s, none before", {}, false, 1.9f, 1.0f / 60, 0},
      {"trap defaults after 2 s", {}, false, 2.05f, 1.0f / 60, 6},
      {"trap defaults after 4 s", {}, false, 4.05f, 1.0f / 60, 12},
      {"a burst of 3 every 1 s", {.amount = 3.7f, .erupt = 1}, false, 3.05f, 1.0f / 60, 9},
      {"period 0 from a record: every 2 s, not every frame", {}, true, 2.05f, 1.0f / 60, 0},
      {"continuous: 2 rocks per 3 s cycle", {.pattern = 1, .amount = 3, .erupt = 1, .sleep = 2}, false, 9.0f, 0.03f, 6},
      {"continuous: none while sleeping", {.pattern = 1, .amount = 3, .erupt = 1, .sleep = 2}, false, 2.9f, 0.03f, 2},
      {"continuous with both times 0: fires nothing, spins on nothing", {.pattern = 1, .amount = 3}, false, 2.0f, 1.0f / 60, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Vulcano* v = Make(c.setup);
    // Reading the record replaces what Make has set, so the default period comes back while the
    // rock count per burst becomes 0.
    if (c.fromJson) v->FromJson(JsonRecord(noExtends));
    Run(c.seconds, c.dt);
    EXPECT_EQ(v->rocksFired, c.fired);
    if (c.fromJson) {
      EXPECT_EQ(v->eruptTime, Vulcano::kDefaultEruptTime);
      EXPECT_EQ(v->rockAmountPerTime, 0);  // as read: the record names no rocks
    }
    w.Destroy(&v->Object());
    Frames(1);
  }
}

TEST_F(VulcanoScene, RocksLandInTheirRingAndWorldSectorWhateverTheVolcanosYaw) {
  const struct {
    float yaw, amin, amax, rmin, rmax;
  } kCases[] = {{0, 0, 90, 2, 3}, {135, 0, 90, 2, 3}, {-60, 180, 270, 1.5f, 1.5f}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.yaw);
    Vulcano* v = Make({.pos = {5, 0, 5}, .yaw = c.yaw, .amount = 40, .erupt = 0.5f, .rmin = c.rmin, .rmax = c.rmax,
                       .amin = c.amin, .amax = c.amax});
    // 31 frames, about 0.517 s: just past the burst at 0.5 s, so all 40 rocks are still in flight
    // and their targets can be read.
    Run(0.52f, 1.0f / 60);
    ASSERT_EQ(v->RocksOut(), 40);
    for (int i = 0; i < 40; ++i) {
      const Vec3 d = v->Target(i) - Vec3(5, 0, 5);
      EXPECT_NEAR(d.y, 0, 1e-5f);
      const float r = std::sqrt(d.x * d.x + d.z * d.z);
      EXPECT_GE(r, c.rmin - 1e-4f);
      EXPECT_LE(r, c.rmax + 1e-4f);
      float a = std::atan2(d.x, d.z) * kRad2Deg;  // world yaw: 0 along +z, 90 along +x
      // atan2 answers in -180..180, while the sector may run past 180. For the sector 180..270 a
      // rock at 270 reads as -90 and is turned back to 270 here.
      if (a < c.amin - 1e-3f) a += 360;
      EXPECT_GE(a, c.amin - 1e-3f);
      EXPECT_LE(a, c.amax + 1e-3f);
    }
    w.Destroy(&v->Object());
    Frames(1);
  }
}

TEST_F(VulcanoScene, ThePoolHoldsOnlyThePeakInFlightAndItsHiddenRocksTouchNobody) {
  DeathLog::Clear();
  // A ring of no width and a sector of no width send all rocks to one point, (0, 0, 2), where the
  // rescuer is put later.
  Vulcano* v = Make({.amount = 6, .erupt = 2, .rmin = 2, .rmax = 2, .amin = 0, .amax = 0});
  Seconds(11.2f);  // five bursts, each back in the pool before the next
  EXPECT_EQ(v->rocksFired, 30);
  EXPECT_EQ(v->rocksMade, 6);
  EXPECT_EQ(v->RocksOut(), 0);
  // The pooled rocks lie hidden where they fell: a rescuer standing there lives.
  auto* r = CopyOf<Rescuer>("rescuer", {0, 0, 2});
  // Ends near 11.9 s, still before the sixth burst at 12 s.
  Seconds(0.7f);
  EXPECT_FALSE(r->isDead);
  // The next burst's rocks, moved by position, strike it.
  Seconds(1.2f);
  EXPECT_TRUE(r->isDead);
  ASSERT_FALSE(DeathLog::Entries().empty());
  EXPECT_EQ(DeathLog::Entries()[0].killer, "volcano rock");
  EXPECT_EQ(v->rocksMade, 6);
}

TEST_F(VulcanoScene, TheRecordKeepsItsNineSettings) {
  Vulcano* v = Make({.pattern = 1, .amount = 2.5f, .erupt = 1.5f, .sleep = 3, .rmin = 1, .rmax = 4, .amin = 10, .amax = 80});
  // Setup has no field for this setting, so it is set directly. The volcano read into below starts
  // with another pattern, ring and sector, so matching values must come from the record.
  v->rockAmountPerTime = 4;
  const JsonRecord rec = v->ToJson();
  Vulcano* u = Make({});
  u->FromJson(rec);
  EXPECT_EQ(u->pattern, Vulcano::Pattern::continuous);
  EXPECT_EQ(u->rockAmount, 2.5f);
  EXPECT_EQ(u->eruptTime, 1.5f);
  EXPECT_EQ(u->sleepTime, 3.0f);
  EXPECT_EQ(u->rangeMin, 1.0f);
  EXPECT_EQ(u->rangeMax, 4.0f);
  EXPECT_EQ(u->angleStart, 10.0f);
  EXPECT_EQ(u->angleEnd, 80.0f);
  EXPECT_EQ(u->rockAmountPerTime, 4);
}

}  // namespace
}  // namespace ri
