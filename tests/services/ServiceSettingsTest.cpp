/*
 * Checks how ServiceSettings reads its JSON: the Services.json of the default data directory must
 * load without an error, while bad text or a missing file must log one and leave defaults.
 * LoadServiceSettings takes a path and returns the settings, and ReadText fills an existing
 * object, so the bad cases need no files. A log::Capture is created before each read to collect
 * its errors.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "services/ServiceSettings.h"

namespace ri {
namespace {

TEST(ServiceSettings, TheBundledFileReadsCleanWithTestDataOnAndPlaceholderKeys) {
  log::Capture cap;
  const ServiceSettings s = LoadServiceSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Services.json");
  // The message is only built when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(cap.Errors().empty()) << cap.Errors().front();
  EXPECT_TRUE(s.adSettings.IsUseTestAppData());
  EXPECT_EQ(s.adSettings.GetAndroidBannerDownOffset(), -50);
  EXPECT_EQ(s.adSettings.GetIosBannerDownOffset(), 40);
  // The keys are only checked for being filled, so their values can change without touching this
  // test.
  EXPECT_FALSE(s.adManager._appKeyAndroid.empty());
  EXPECT_FALSE(s.adStandIn.testAppKey.empty());
  EXPECT_EQ(s.adManager._showInterstitialPerCount, 1);
  EXPECT_FALSE(s.analytics.gameKey.empty());
  EXPECT_FALSE(s.attribution.apiKey.empty());
  EXPECT_FALSE(s.activityStandIn.applicationId.empty());
}

TEST(ServiceSettings, BadTextLogsAndKeepsTheDefaults) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Goes from the outside in: text that does not parse, a wrong top-level type, a wrong section
  // type, then single values. The range [10, 10] is refused because its ends are equal, and [-5,
  // 100] for its negative start.
  const Case cases[] = {
      {"{", "Wrong Format : Services"},
      {"[]", "Wrong Format : Services"},
      {R"({"ads": 5})", "Wrong Type : Services.ads"},
      {R"({"ads": {"manager": {"showInterstitialPerCount": 0}}})", "showInterstitialPerCount"},
      {R"({"ads": {"manager": {"bannerType": 7}}})", "bannerType"},
      {R"({"ads": {"standIn": {"loadFrames": "soon"}}})", "Wrong Type : Services.ads.standIn.loadFrames"},
      {R"({"activityStandIn": {"autoAnswerWith": "maybe"}})", "Wrong Format : Services.activityStandIn.autoAnswerWith"},
      {R"({"vibrationPanel": {"androidFreq": [10, 10]}})", "Wrong Format : Services.vibrationPanel.androidFreq"},
      {R"({"vibrationPanel": {"iosFreq": [-5, 100]}})", "Wrong Format : Services.vibrationPanel.iosFreq"},
      {R"({"analytics": "key"})", "Wrong Type : Services.analytics"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new capture and new settings for each row, so an error or value from one row cannot
    // satisfy the next.
    log::Capture cap;
    ServiceSettings s;
    s.ReadText(c.text);
    EXPECT_TRUE(cap.HasError(c.error)) << (cap.Errors().empty() ? "no error" : cap.Errors().front());
    const ServiceSettings defaults;
    // Each row is compared on all these fields, so a bad value must not disturb its neighbours
    // either.
    EXPECT_EQ(s.adManager._showInterstitialPerCount, defaults.adManager._showInterstitialPerCount);
    EXPECT_EQ(s.adManager._bannerType, defaults.adManager._bannerType);
    EXPECT_EQ(s.adStandIn.loadFrames, defaults.adStandIn.loadFrames);
    EXPECT_EQ(s.activityStandIn.autoAnswerWith, defaults.activityStandIn.autoAnswerWith);
    EXPECT_EQ(s.vibrationPanel.androidFreqMax, defaults.vibrationPanel.androidFreqMax);
    EXPECT_EQ(s.vibrationPanel.iosFreqMin, defaults.vibrationPanel.iosFreqMin);
  }
  // A missing file: one error, defaults.
  log::Capture cap;
  const ServiceSettings s = LoadServiceSettings("/nonexistent/Services.json");
  EXPECT_TRUE(cap.HasError("Cannot read service settings"));
  EXPECT_TRUE(s.adManager._isNotDisable);
}

}  // namespace
}  // namespace ri
