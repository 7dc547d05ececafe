#pragma once
// A built-in level played headless with one of its scripts (its solution or
// its naive road), by the level's number; the run report after `seconds`.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/input/InputScript.h"

namespace ri::test {

// The level's place in the built-in table (what --level takes); 0 when absent.
inline int TablePosition(int levelNumber) {
  std::string text;
  if (!ReadFileText(std::string(RI_DEFAULT_DATA_DIR) + "/InGameData/LevelData.json", text)) return 0;
  const Json table = Json::parse(text, nullptr, false);
  if (!table.is_object() || !table.contains("datas")) return 0;
  int pos = 0;
  for (const Json& e : table["datas"]) {
    ++pos;
    if (e.value("levelIdx", -1) == levelNumber) return pos;
  }
  return 0;
}

inline Json PlayLevel(int levelNumber, const std::string& scriptKind, float seconds) {
  AppOptions o;
  o.headless = true;
  o.level = TablePosition(levelNumber);
  EXPECT_GT(o.level, 0) << "Level" << levelNumber << " is not in the table";
  Game g(o);
  std::string text, err;
  const std::string path = std::string(RI_DEFAULT_DATA_DIR) + "/LevelData/src/Level" + std::to_string(levelNumber) +
                           "." + scriptKind + ".json";
  EXPECT_TRUE(ReadFileText(path, text)) << path;
  InputScript s;
  EXPECT_TRUE(s.Parse(text, &err)) << err;
  g.SetScript(std::move(s));
  EXPECT_TRUE(g.Boot());
  for (int i = 0; i < int(seconds * 60); ++i) g.Frame(1.0f / 60.0f);
  return g.Report();
}

// The states of the report's hazards of `kind`, in container order, joined by spaces.
inline std::string StatesOf(const Json& report, std::string_view kind) {
  std::string out;
  for (const Json& h : report["hazards"])
    if (h["kind"] == kind) out += (out.empty() ? "" : " ") + h["state"].get<std::string>();
  return out;
}

}  // namespace ri::test
