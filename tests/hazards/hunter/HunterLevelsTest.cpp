#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "platform/data/Files.h"
#include "platform/input/InputScript.h"

namespace ri {
namespace {

// The hunter level played headless with its scripts: the road round the
// end of the hunter's line gets past with the hunter never shooting; the
// straight road crosses its line and the spear kills the leader.
Json Play(int levelIdx, const std::string& scriptKind, float seconds) {
  AppOptions o;
  o.headless = true;
  o.level = levelIdx;
  Game g(o);
  std::string text, err;
  const std::string path = std::string(RI_DEFAULT_DATA_DIR) + "/LevelData/src/Level" + std::to_string(levelIdx) + "." +
                           scriptKind + ".json";
  EXPECT_TRUE(ReadFileText(path, text)) << path;
  InputScript s;
  EXPECT_TRUE(s.Parse(text, &err)) << err;
  g.SetScript(std::move(s));
  EXPECT_TRUE(g.Boot());
  for (int i = 0; i < int(seconds * 60); ++i) g.Frame(1.0f / 60.0f);
  return g.Report();
}

TEST(HunterLevels, TheRoadRoundItsLineWinsAndTheStraightRoadIsSpeared) {
  const Json solved = Play(41, "solution", 14);
  EXPECT_EQ(solved["outcome"], "won");
  EXPECT_TRUE(solved["deaths"].empty()) << solved["deaths"].dump();
  ASSERT_EQ(solved["hazards"].size(), 1u);
  EXPECT_EQ(solved["hazards"][0]["state"], "idle");
  EXPECT_EQ(solved["hazards"][0]["weapon"], "held");

  const Json naive = Play(41, "naive", 8);
  ASSERT_FALSE(naive["deaths"].empty());
  EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
  EXPECT_EQ(naive["deaths"][0]["killer"], "spear");
  EXPECT_GE(naive["retryCount"].get<int>(), 1);  // the loss led to a retry (the hunter is fresh again)
}

}  // namespace
}  // namespace ri
