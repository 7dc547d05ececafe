#include "platform/data/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/data/TempDir.h"

namespace ri {
namespace {

namespace fs = std::filesystem;

// A second, raw connection to a store's file: lets a test hold a lock or
// plant a fault the store itself cannot make.
class RawDb {
 public:
  explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* db_ = nullptr;
};

class PrefsTest : public testing::Test {
 protected:
  test::TempDir dir;
  std::string path = dir / "save/prefs.db";
  log::Capture logs;
};

TEST_F(PrefsTest, TypedValuesAndDefaults) {
  PrefsStore s;
  s.OpenInMemory();
  EXPECT_EQ(s.GetInt("CurrLevelIdx", 1), 1);  // missing key: the default
  EXPECT_FALSE(s.HasKey("CurrLevelIdx"));
  struct Case {
    const char* key;
    int i;
    float f;
    const char* text;
  } const cases[] = {
      {"CoinCount00", 500, 0.12f, "2024-05-01T10:00:00.0000000Z"},
      {"", INT32_MIN, -0.0f, ""},
      {"'; DROP TABLE prefs; --", INT32_MAX, 1e-30f, "Ünïcödé ✓"},
      {"key with \"quotes\" and ?1", -1, 3.4e38f, "multi\nline"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string k = c.key;
    ASSERT_TRUE(s.SetInt(k + "i", c.i));
    ASSERT_TRUE(s.SetFloat(k + "f", c.f));
    ASSERT_TRUE(s.SetString(k + "s", c.text));
    EXPECT_EQ(s.GetInt(k + "i", 7), c.i);
    EXPECT_EQ(s.GetFloat(k + "f", 7), c.f);
    EXPECT_EQ(s.GetString(k + "s", "x"), c.text);
    EXPECT_TRUE(s.HasKey(k + "s"));
  }
  const std::string withNul("a\0b", 3);
  ASSERT_TRUE(s.SetString(withNul, withNul));
  EXPECT_EQ(s.GetString(withNul), withNul);
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(PrefsTest, AnotherTypeReadsAsTheDefault) {
  PrefsStore s;
  s.OpenInMemory();
  s.SetString("a", "5");
  s.SetInt("b", 5);
  s.SetFloat("c", 5.0f);
  EXPECT_EQ(s.GetInt("a", -1), -1);
  EXPECT_EQ(s.GetFloat("a", -1), -1);
  EXPECT_EQ(s.GetString("b", "d"), "d");
  EXPECT_EQ(s.GetFloat("b", -1), -1);
  EXPECT_EQ(s.GetInt("c", -1), -1);
  EXPECT_EQ(s.GetString("c", "d"), "d");
  // Writing another type replaces the value.
  s.SetInt("a", 9);
  EXPECT_EQ(s.GetInt("a", -1), 9);
  EXPECT_EQ(s.GetString("a", "d"), "d");
}

TEST_F(PrefsTest, ValuesSurviveClosingAndReopening) {
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_TRUE(s.IsPersistent());
    s.SetInt("CoinCount00", 250);
    s.SetFloat("LevelSelectUI_ViewY", 0.25f);
    s.SetString("FreeHeliTime00", "2024-05-01T10:00:00.0000000Z");
    s.SetInt("gone", 1);
    s.DeleteKey("gone");
  }
  PrefsStore s;
  ASSERT_TRUE(s.Open(path));
  EXPECT_EQ(s.GetInt("CoinCount00"), 250);
  EXPECT_EQ(s.GetFloat("LevelSelectUI_ViewY", 1), 0.25f);
  EXPECT_EQ(s.GetString("FreeHeliTime00"), "2024-05-01T10:00:00.0000000Z");
  EXPECT_FALSE(s.HasKey("gone"));
  EXPECT_EQ(s.Keys(), (std::vector<std::string>{"CoinCount00", "FreeHeliTime00", "LevelSelectUI_ViewY"}));
  EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(PrefsTest, EveryWriteIsCommittedWhenItReturns) {
  PrefsStore writer;
  ASSERT_TRUE(writer.Open(path));
  writer.SetInt("CoinCount00", 42);
  // A second connection sees it at once: nothing waits in an open transaction.
  PrefsStore reader;
  ASSERT_TRUE(reader.Open(path));
  EXPECT_EQ(reader.GetInt("CoinCount00"), 42);
  writer.Write(PrefsStore::Batch().SetInt("CoinCount00", 43).SetInt("CoinCount01", 43));
  EXPECT_EQ(reader.GetInt("CoinCount01"), 43);
}

TEST_F(PrefsTest, BatchWritesAllOrNothing) {
  PrefsStore s;
  ASSERT_TRUE(s.Open(path));
  ASSERT_TRUE(s.Write(PrefsStore::Batch().SetInt("CoinCount00", 10).SetInt("CoinCount01", 10)));
  EXPECT_EQ(s.GetInt("CoinCount00"), 10);
  EXPECT_EQ(s.GetInt("CoinCount01"), 10);
  {
    // Fixture: the database refuses any write of the key "boom", so the
    // batch fails after its first write has gone through.
    RawDb raw(path);
    ASSERT_TRUE(raw.Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'boom' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  }
  PrefsStore::Batch b;
  b.SetInt("CoinCount00", 500).SetString("boom", "x").SetInt("CoinCount01", 500);
  EXPECT_FALSE(s.Write(b));
  EXPECT_TRUE(logs.HasError("nothing was changed"));
  // Both copies still agree on the old value.
  EXPECT_EQ(s.GetInt("CoinCount00"), 10);
  EXPECT_EQ(s.GetInt("CoinCount01"), 10);
  EXPECT_FALSE(s.HasKey("boom"));
  // The store goes on working.
  EXPECT_TRUE(s.SetInt("CoinCount00", 11));
  EXPECT_TRUE(s.Write(PrefsStore::Batch()));
}

TEST_F(PrefsTest, DeleteAll) {
  PrefsStore s;
  ASSERT_TRUE(s.Open(path));
  s.SetInt("a", 1);
  s.SetString("b", "2");
  ASSERT_TRUE(s.DeleteAll());
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_TRUE(s.Keys().empty());
  s.Close();
  PrefsStore again;
  again.Open(path);
  EXPECT_FALSE(again.HasKey("b"));
  EXPECT_TRUE(again.SetInt("a", 3));
}

TEST_F(PrefsTest, DamagedFileIsReportedMovedAsideAndReplaced) {
  // A real store, to damage in the middle.
  std::string sound;
  {
    PrefsStore s;
    s.Open(dir / "model.db");
    PrefsStore::Batch b;
    for (int i = 0; i < 400; ++i) b.SetString("key" + std::to_string(i), std::string(100, char('a' + i % 26)));
    s.Write(b);
    s.Close();
    sound = dir.Read("model.db");
  }
  ASSERT_GT(sound.size(), 8192u);
  std::string brokenPages = sound;
  for (size_t i = 4096; i < brokenPages.size(); ++i) brokenPages[i] = char(i * 37 + 11);

  struct Case {
    const char* name;
    std::string bytes;
    std::string journal;  // a left-over journal beside the file, if any
  } const cases[] = {
      {"garbage bytes", std::string("this is not a database at all, just text\x01\x02\x03", 44) + std::string(5000, 'x'),
       ""},
      {"sound header, damaged pages", brokenPages, ""},
      {"garbage with a stale journal", std::string(3000, '\xAB'), std::string(2048, '\xCD')},
      {"truncated header", sound.substr(0, 60), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir / "save");
    dir.Write("save/prefs.db", c.bytes);
    if (!c.journal.empty()) dir.Write("save/prefs.db-journal", c.journal);
    logs.Clear();

    PrefsStore s;
    EXPECT_TRUE(s.Open(path));
    EXPECT_TRUE(logs.HasError("is unreadable or corrupted")) << (logs.Errors().empty() ? "" : logs.Errors()[0]);
    EXPECT_TRUE(dir.Read("save/prefs.db.corrupt") == c.bytes);  // kept for inspection
    // No left-over journal may be replayed into the fresh store.
    EXPECT_FALSE(fs::exists(path + "-journal"));
    EXPECT_TRUE(s.IsPersistent());
    EXPECT_FALSE(s.HasKey("key1"));
    EXPECT_TRUE(s.SetInt("CoinCount00", 3));
    s.Close();

    logs.Clear();
    PrefsStore again;
    EXPECT_TRUE(again.Open(path));
    EXPECT_EQ(again.GetInt("CoinCount00"), 3);
    EXPECT_TRUE(logs.Errors().empty());
  }
}

TEST_F(PrefsTest, EmptyFileIsAFreshStoreNotAnError) {
  dir.Write("save/prefs.db", "");
  PrefsStore s;
  EXPECT_TRUE(s.Open(path));
  EXPECT_TRUE(logs.Errors().empty());
  EXPECT_TRUE(s.SetInt("a", 1));
  EXPECT_FALSE(fs::exists(path + ".corrupt"));
}

TEST_F(PrefsTest, ADatabaseOfAnotherShapeIsReplaced) {
  fs::create_directories(dir / "save");
  {
    RawDb raw(path);
    ASSERT_TRUE(raw.Exec("CREATE TABLE prefs (name TEXT, data BLOB)"));
  }
  PrefsStore s;
  EXPECT_TRUE(s.Open(path));
  EXPECT_TRUE(logs.HasError("is unreadable or corrupted"));
  EXPECT_TRUE(s.SetInt("a", 1));
  EXPECT_EQ(s.GetInt("a"), 1);
}

TEST_F(PrefsTest, LockedFileIsLeftAloneAndTheStoreRunsInMemory) {
  {
    PrefsStore first;
    first.Open(path);
    first.SetInt("CoinCount00", 77);
  }
  RawDb other(path);
  ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));  // another process in the middle of writing

  PrefsStore s;
  EXPECT_FALSE(s.Open(path, 50));
  EXPECT_TRUE(logs.HasError("is locked by another process"));
  EXPECT_FALSE(s.IsPersistent());
  EXPECT_FALSE(fs::exists(path + ".corrupt"));
  EXPECT_TRUE(s.SetInt("session", 1));  // usable for this session
  EXPECT_EQ(s.GetInt("session"), 1);

  ASSERT_TRUE(other.Exec("ROLLBACK"));
  PrefsStore later;
  EXPECT_TRUE(later.Open(path));
  EXPECT_EQ(later.GetInt("CoinCount00"), 77);  // nothing was lost
  EXPECT_FALSE(later.HasKey("session"));
}

TEST_F(PrefsTest, FoldersAreMadeAndAnImpossibleFolderFallsBackToMemory) {
  const std::string deep = dir / "a/b/c/prefs.db";
  PrefsStore s;
  EXPECT_TRUE(s.Open(deep));
  EXPECT_TRUE(fs::exists(deep));

  dir.Write("file", "x");
  PrefsStore blocked;
  EXPECT_FALSE(blocked.Open(dir / "file/prefs.db"));
  EXPECT_TRUE(logs.HasError("Cannot make the folder"));
  EXPECT_TRUE(blocked.SetInt("a", 2));
  EXPECT_EQ(blocked.GetInt("a"), 2);
}

TEST_F(PrefsTest, AFolderInThePlaceOfTheFileDoesNotStopTheGame) {
  fs::create_directories(path);
  PrefsStore s;
  s.Open(path);
  EXPECT_TRUE(logs.HasError("is unreadable or corrupted"));
  EXPECT_TRUE(s.IsOpen());
  EXPECT_TRUE(s.SetInt("a", 2));
  EXPECT_EQ(s.GetInt("a"), 2);
}

TEST_F(PrefsTest, AClosedStoreReadsDefaultsAndRefusesWrites) {
  PrefsStore s;
  EXPECT_FALSE(s.IsOpen());
  EXPECT_EQ(s.GetInt("a", 4), 4);
  EXPECT_EQ(s.GetString("a", "d"), "d");
  EXPECT_FALSE(s.SetInt("a", 1));
  EXPECT_TRUE(logs.HasError("not open"));
  PrefsStore moved = std::move(s);
  EXPECT_EQ(s.GetInt("a", 5), 5);  // NOLINT(bugprone-use-after-move): a moved-from store stays safe
  EXPECT_FALSE(s.SetInt("a", 1));
}

}  // namespace
}  // namespace ri
