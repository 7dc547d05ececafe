#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/G.h"
#include "meta/MetaTestSupport.h"
#include "meta/record/Record.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/services/LocalEventServices.h"
#include "platform/services/ServiceLog.h"
#include "services/AnalyticsManager.h"

namespace ri {
namespace {

// The analytics stand-in behind the wrapper, and the lines it wrote.
struct AnalyticsTest : test::PrefsFixture {
  ServiceLog log;
  // Declared after log, whose address it takes: members are destroyed in reverse order, so the log
  // outlives the service.
  LocalAnalyticsService service{&log};
  void SetUp() override {
    PrefsFixture::SetUp();
    AnalyticsManager::SetService(&service);
  }
  void TearDown() override {
    PrefsFixture::TearDown();
  }
  // Fails the test on a line that is not JSON and keeps the log's order. Tests index the result,
  // so element 0 is the Init line when the component was added first.
  std::vector<Json> Lines() const {
    std::vector<Json> out;
    for (const std::string& s : log.Recent()) {
      Json j;
      EXPECT_TRUE(ParseJson(s, j));
      if (j["service"] == "analytics") out.push_back(j);
    }
    return out;
  }
};

TEST(AnalyticsStageText, PadsToAtLeastThreeDigits) {
  struct Case {
    int n;
    const char* text;
  };
  // The width leaves out the minus sign: -5 becomes a sign and three digits, "-005". 1234 is
  // already wider and stays whole.
  const Case cases[] = {{7, "007"}, {0, "000"}, {40, "040"}, {123, "123"}, {1234, "1234"}, {-5, "-005"}};
  for (const Case& c : cases) EXPECT_EQ(AnalyticsManager::StageText(c.n), c.text) << c.n;
}

TEST_F(AnalyticsTest, AnEventBeforeTheComponentLogsAnErrorAndIsStillSent) {
  log::Capture cap;
  AnalyticsManager::SendEventOnStageStart(3);
  EXPECT_EQ(cap.CountErrors("AnalyticsManager is not initialised"), 1);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0]["parts"][1], "003");

  World w;
  w.CreateObject("Analytics")->AddComponent<AnalyticsManager>(AnalyticsManager::Keys{"game-key", "secret-key"});
  EXPECT_TRUE(service.Initialized());
  // Drops the error captured above, so the check below sees only what is logged once the component
  // exists.
  cap.Clear();
  AnalyticsManager::SendEventOnStageFail(3);
  EXPECT_TRUE(cap.Errors().empty());
  // The keys went to the service, never to its log.
  for (const std::string& line : log.Recent()) {
    EXPECT_EQ(line.find("game-key"), std::string::npos) << line;
    EXPECT_EQ(line.find("secret-key"), std::string::npos) << line;
  }
}

TEST_F(AnalyticsTest, EveryEventHasItsText) {
  World w;
  w.CreateObject("Analytics")->AddComponent<AnalyticsManager>(AnalyticsManager::Keys{});
  AnalyticsManager::SendEventOnStageStart(12);
  AnalyticsManager::SendEventOnStageClear(12);
  AnalyticsManager::SendEventOnStageFail(1234);
  AnalyticsManager::SendEventOnHintStart(7);
  AnalyticsManager::SendEventOnTreasureChance(7);
  AnalyticsManager::SendEventOnTreasureGetKeys(40);
  AnalyticsManager::SendEventOnTreasureNoThanks(101);
  const std::vector<Json> l = Lines();
  ASSERT_EQ(l.size(), 8u);  // Init first
  EXPECT_EQ(l[1]["event"], "ProgressionStart");
  EXPECT_EQ(l[1]["parts"], Json::parse(R"(["All","012","Level_Progress"])"));
  EXPECT_EQ(l[2]["event"], "ProgressionComplete");
  EXPECT_EQ(l[3]["event"], "ProgressionFail");
  EXPECT_EQ(l[3]["parts"][1], "1234");
  const char* design[] = {"hint:7", "Treasure:007", "Treasure_Get:040", "Treasure_No:101"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(l[size_t(4 + i)]["event"], "Design");
    EXPECT_EQ(l[size_t(4 + i)]["id"], design[i]);
  }
}

TEST_F(AnalyticsTest, TreasureEventsGoOutOncePerLevelIndex) {
  World w;
  w.CreateObject("Analytics")->AddComponent<AnalyticsManager>(AnalyticsManager::Keys{});
  Record record;
  record.Start();
  G::record = &record;
  // The reward button pressed twice on level 40.
  EXPECT_TRUE(AnalyticsManager::SendTreasureEventOnce(Record::TreasureEvent::getKeys, 40));
  EXPECT_FALSE(AnalyticsManager::SendTreasureEventOnce(Record::TreasureEvent::getKeys, 40));
  // Each kind counts on its own; an earlier level does not send again.
  EXPECT_TRUE(AnalyticsManager::SendTreasureEventOnce(Record::TreasureEvent::noThanks, 40));
  // 39 is refused although it was never sent: 40 is already stored for this kind, and a lower
  // index does not count as new.
  EXPECT_FALSE(AnalyticsManager::SendTreasureEventOnce(Record::TreasureEvent::getKeys, 39));
  std::vector<std::string> ids;
  for (const Json& j : Lines())
    if (j["event"] == "Design") ids.push_back(j["id"]);
  EXPECT_EQ(ids, (std::vector<std::string>{"Treasure_Get:040", "Treasure_No:040"}));
  // The index is stored: a new run of the record still knows it.
  Record again;
  // This is a second object, so the 40 can only come from what the first one stored, not from its
  // memory.
  again.Start();
  EXPECT_EQ(again.lastTreasureGetKeysLevelIdx, 40);
}

}  // namespace
}  // namespace ri
