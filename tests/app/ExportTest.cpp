// The export command end to end: a built-in level written as a JSON level,
// built again from that JSON on the same island, writes the same file. (A
// level with caves loses their empty entries on the way back, as the
// container reads them: "JsonObj is NULL".)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/data/Files.h"

namespace ri {
namespace {

TEST(ExportCommand, AJsonLevelBuiltAgainExportsTheSameFile) {
  const auto dir = std::filesystem::temp_directory_path() / ("ri-export-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string a = (dir / "a.json").string(), b = (dir / "b.json").string();
  const std::string bin = std::string("'") + RI_GAME_BINARY + "'";
  const std::string data = std::string(RI_DEFAULT_DATA_DIR);
  ASSERT_EQ(std::system((bin + " export --level 8 --out '" + a + "' 2>/dev/null").c_str()), 0);
  ASSERT_EQ(std::system((bin + " export --json '" + a + "' --file '" + data + "/LevelData/Level8.png' --out '" + b +
                         "' 2>/dev/null")
                            .c_str()),
            0);
  std::string ta, tb;
  ASSERT_TRUE(ReadFileText(a, ta));
  ASSERT_TRUE(ReadFileText(b, tb));
  EXPECT_GT(ta.size(), 100u);
  EXPECT_EQ(ta, tb);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ri
