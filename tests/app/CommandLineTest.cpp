// The command line refuses what it cannot do before anything runs: an
// option that needs another, an output path in a missing folder (no folder
// is ever made for one), a preferences path that is no preferences file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/core/Log.h"
#include "platform/data/TempDir.h"
#include "app/RunGame.h"

namespace ri {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, WhatCannotBeDoneIsRefusedWithExit2BeforeAnythingRuns) {
  test::TempDir dir;
  const std::string missing = dir / "missing";
  fs::create_directories(dir / "afolder");
  // Another program's database: only opening it tells it apart.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "notes.db").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE notes (body TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } const cases[] = {
      {{"play", "--at-frame", "5"}, "--screenshot"},
      {{"play", "--screenshot", missing + "/shot.png"}, "does not exist"},
      {{"sim", "--frames", "1", "--report", missing + "/report.json"}, "does not exist"},
      {{"sim", "--frames", "1", "--report", dir / "afolder"}, "is a folder"},
      {{"sim", "--frames", "1", "--log-file", missing + "/run.log"}, "does not exist"},
      {{"sim", "--frames", "1", "--service-log", missing + "/services.log"}, "does not exist"},
      {{"sim", "--frames", "1", "--prefs", missing + "/prefs.db"}, "does not exist"},
      {{"export", "--out", missing + "/level.json"}, "does not exist"},
      {{"sim", "--frames", "1", "--prefs", dir / "afolder"}, "is a folder"},
      {{"sim", "--frames", "1", "--prefs", dir / "notes.db"}, "is not a preferences store"},
  };
  const std::string notesBefore = [&] {
    std::ifstream in(dir / "notes.db", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    std::string err;
    log::Capture logs;  // the refusal from inside the game goes to the error log
    EXPECT_EQ(test::RunGameInProcess(c.args, &err), 2);
    const bool said = err.find(c.says) != std::string::npos || logs.HasError(c.says);
    EXPECT_TRUE(said) << err;
    EXPECT_FALSE(fs::exists(missing));  // no folder is made for an output
    EXPECT_TRUE(fs::is_empty(dir / "afolder"));
  }
  std::ifstream in(dir / "notes.db", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), notesBefore);
}

TEST(CommandLine, OutputsInExistingFoldersAreWritten) {
  test::TempDir dir;
  log::Capture logs;
  EXPECT_EQ(test::RunGameInProcess({"sim", "--frames", "2", "--report", dir / "report.json", "--prefs", dir / "prefs.db"}), 0);
  EXPECT_TRUE(fs::is_regular_file(dir / "report.json"));
  EXPECT_TRUE(fs::is_regular_file(dir / "prefs.db"));
}

}  // namespace
}  // namespace ri
