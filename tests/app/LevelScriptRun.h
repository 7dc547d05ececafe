#pragma once
// A built-in level played headless with one of its scripts (the level's
// "solution" or "naive" road from data/LevelData/src/), for the tests that
// judge whole levels: the report after `seconds` of game time.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "platform/data/Files.h"
#include "platform/input/InputScript.h"

namespace ri::test {

inline Json PlayLevelScript(int levelIdx, const std::string& scriptKind, float seconds) {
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

}  // namespace ri::test
