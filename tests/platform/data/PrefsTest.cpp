/*
 * Tests a key-value preferences store kept in an SQLite file, from typed reads and atomic batches
 * to damaged, foreign, locked and shared files. Tests usually prepare the file, open a store on
 * it, then check the return value, the captured error log and the bytes on disk. A raw SQLite
 * connection plays the other program: it holds locks, plants rows and reads what was really
 * committed. Scopes matter throughout, because a store or connection must be closed before the
 * next one can have the file to itself.
 */
#include "platform/data/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/data/TempDir.h"

namespace ri {
namespace {

namespace fs = std::filesystem;

// A second, raw connection to a store's file: lets a test hold a lock or
// plant a fault the store itself cannot make.
class RawDb {
 public:
  // SQLite creates a missing file but not a missing folder, so tests that start from raw SQL make
  // the folder first.
  explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  // Closing also rolls back an open transaction, so destroying this object is one way for a test
  // to drop its lock.
  ~RawDb() { sqlite3_close(db_); }
  // The object owns its handle, and a copy would close it a second time.
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  // The stored value of a key, -1 when there is none.
  int64_t Value(const char* key) {
    // The pointer stays null if the query cannot be prepared, for example when the table does not
    // exist. The calls below then fail harmlessly and the answer is -1 as well.
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key, -1, SQLITE_TRANSIENT);
    const int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    // An unfinished statement could keep a read lock on the file and get in the way of the store
    // under test.
    sqlite3_finalize(s);
    return v;
  }

 private:
  sqlite3* db_ = nullptr;
};

class PrefsTest : public testing::Test {
 protected:
  // The path is built from the folder, so the folder must be declared first. The "save" subfolder
  // is not created here; opening a store has to make it, or the test does.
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
  // A suffix gives each kind its own key, so the three writes do not replace one another. The
  // empty key thus becomes "i", "f" and "s".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string k = c.key;
    ASSERT_TRUE(s.SetInt(k + "i", c.i));
    ASSERT_TRUE(s.SetFloat(k + "f", c.f));
    ASSERT_TRUE(s.SetString(k + "s", c.text));
    // The defaults 7 and "x" differ from all the stored values, so a read that falls back to its
    // default cannot pass by chance.
    EXPECT_EQ(s.GetInt(k + "i", 7), c.i);
    EXPECT_EQ(s.GetFloat(k + "f", 7), c.f);
    EXPECT_EQ(s.GetString(k + "s", "x"), c.text);
    EXPECT_TRUE(s.HasKey(k + "s"));
  }
  // The key and the value are three bytes with a NUL in the middle. If the key were cut there, the
  // lookup of "a" below would find it.
  const std::string withNul("a\0b", 3);
  ASSERT_TRUE(s.SetString(withNul, withNul));
  EXPECT_EQ(s.GetString(withNul), withNul);
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(PrefsTest, AnotherTypeReadsAsTheDefault) {
  PrefsStore s;
  s.OpenInMemory();
  // The text "5" looks like a number, yet reading it as one must give the default: values are not
  // converted between kinds, not even between whole numbers and floats.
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
    // A deletion has to survive the reopening just as the writes do.
    s.DeleteKey("gone");
  }
  PrefsStore s;
  ASSERT_TRUE(s.Open(path));
  EXPECT_EQ(s.GetInt("CoinCount00"), 250);
  EXPECT_EQ(s.GetFloat("LevelSelectUI_ViewY", 1), 0.25f);
  EXPECT_EQ(s.GetString("FreeHeliTime00"), "2024-05-01T10:00:00.0000000Z");
  EXPECT_FALSE(s.HasKey("gone"));
  // The keys come back sorted, not in the order in which they were written.
  EXPECT_EQ(s.Keys(), (std::vector<std::string>{"CoinCount00", "FreeHeliTime00", "LevelSelectUI_ViewY"}));
  EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(PrefsTest, EveryWriteIsCommittedWhenItReturns) {
  PrefsStore writer;
  ASSERT_TRUE(writer.Open(path));
  writer.SetInt("CoinCount00", 42);
  // A second connection sees it at once: nothing waits in an open transaction.
  RawDb reader(path);
  EXPECT_EQ(reader.Value("CoinCount00"), 42);
  // A batch must be committed on return too. Its second key did not exist before, so the raw
  // connection would read -1 if the transaction were still open.
  writer.Write(PrefsStore::Batch().SetInt("CoinCount00", 43).SetInt("CoinCount01", 43));
  EXPECT_EQ(reader.Value("CoinCount01"), 43);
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
  // The refused key sits in the middle on purpose: one write succeeds before it and one would
  // follow. CoinCount00 therefore has to go back from 500 to 10.
  b.SetInt("CoinCount00", 500).SetString("boom", "x").SetInt("CoinCount01", 500);
  EXPECT_FALSE(s.Write(b));
  EXPECT_TRUE(logs.HasError("nothing was changed"));
  // Both copies still agree on the old value.
  EXPECT_EQ(s.GetInt("CoinCount00"), 10);
  EXPECT_EQ(s.GetInt("CoinCount01"), 10);
  EXPECT_FALSE(s.HasKey("boom"));
  // The store goes on working.
  EXPECT_TRUE(s.SetInt("CoinCount00", 11));
  // A batch with nothing in it counts as a success.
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
  // The store is closed before another one opens the file, so the second check reads the disk and
  // not the first store's state.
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
    // 400 values of 100 characters come to at least 40000 bytes, enough to spread the table over
    // many pages and leave something to damage after the first.
    for (int i = 0; i < 400; ++i) b.SetString("key" + std::to_string(i), std::string(100, char('a' + i % 26)));
    s.Write(b);
    s.Close();
    sound = dir.Read("model.db");
  }
  ASSERT_GT(sound.size(), 8192u);
  std::string brokenPages = sound;
  // The first 4096 bytes, with the file header, stay intact, so a check of the header alone would
  // accept this file. The pattern is computed, which makes the damage the same on each run.
  for (size_t i = 4096; i < brokenPages.size(); ++i) brokenPages[i] = char(i * 37 + 11);

  // The cases differ in how early the damage can be noticed. An SQLite header is 100 bytes long,
  // so the cut at 60 leaves a genuine beginning that is still incomplete.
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
    // Starting afresh frees the .corrupt name. If the previous case's file were still there, the
    // damaged file would be moved to another name and the check below would fail.
    fs::remove_all(dir / "save");
    dir.Write("save/prefs.db", c.bytes);
    // SQLite looks for a rollback journal under exactly this name and may replay it into the
    // database beside it.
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

    // The second opening shows that the replacement is a complete store on disk which loads
    // without any error.
    logs.Clear();
    PrefsStore again;
    EXPECT_TRUE(again.Open(path));
    EXPECT_EQ(again.GetInt("CoinCount00"), 3);
    EXPECT_TRUE(logs.Errors().empty());
  }
}

// Edge cases of the file: a few stray bytes are moved aside like any other
// damage, a prefs table whose key is not its primary key is another
// program's, and a value stored as another kind says so when read.
TEST_F(PrefsTest, ShortFilesAndForeignShapesAreNotTakenForAStore) {
  // A case with SQL has its file made through a raw connection, and a case without SQL writes its
  // bytes directly. SQLite pages are at least 512 bytes, so 511 bytes cannot hold even one.
  struct Case {
    const char* name;
    std::string bytes;  // written as the file, or
    const char* sql;    // made with this SQL
    const char* says;
    bool movedAside;
  } const cases[] = {
      {"1 byte", "x", nullptr, "1 byte, too short", true},
      {"2 bytes", "xy", nullptr, "is unreadable or corrupted", true},
      {"511 bytes", std::string(511, '\0'), nullptr, "too short", true},
      {"prefs without a primary key", "", "CREATE TABLE prefs (key TEXT NOT NULL, kind INTEGER NOT NULL, value)",
       "is not a preferences store", false},
      {"prefs keyed by another column", "",
       "CREATE TABLE prefs (key TEXT NOT NULL, kind INTEGER PRIMARY KEY, value)", "is not a preferences store", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir / "save");
    if (c.sql) {
      fs::create_directories(dir / "save");
      // The connection lives only in this branch, so it is closed before the bytes are read and
      // the store is opened.
      RawDb raw(path);
      ASSERT_TRUE(raw.Exec(c.sql));
    } else {
      dir.Write("save/prefs.db", c.bytes);
    }
    const std::string before = dir.Read("save/prefs.db");
    logs.Clear();
    PrefsStore s;
    // One flag serves both outcomes. Damage is moved away and a fresh store takes its place, so
    // opening succeeds; another program's table stays where it is and opening fails.
    EXPECT_EQ(s.Open(path), c.movedAside);
    EXPECT_TRUE(logs.HasError(c.says)) << (logs.Errors().empty() ? "no error" : logs.Errors()[0]);
    if (c.movedAside) {
      EXPECT_EQ(dir.Read("save/prefs.db.corrupt"), before);
      EXPECT_TRUE(s.IsPersistent());
    } else {
      EXPECT_TRUE(s.Refused());
      EXPECT_EQ(dir.Read("save/prefs.db"), before);
      EXPECT_FALSE(fs::exists(path + ".corrupt"));
    }
  }
}

TEST_F(PrefsTest, AValueOfAnotherKindIsLoggedByKey) {
  fs::create_directories(dir / "save");
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    ASSERT_TRUE(s.SetInt("fine", 1));
  }
  {
    RawDb raw(path);
    // The rows are planted directly so that the kind column and the stored value disagree. Kind 1
    // is read below with GetInt and kind 3 with GetString, 9 is a kind the store does not know,
    // and 9000000000 exceeds the 32-bit maximum of 2147483647.
    ASSERT_TRUE(raw.Exec("INSERT INTO prefs VALUES ('CoinCount00', 1, 'lots'), ('Level', 3, 7), "
                         "('ViewY', 1, 2.5), ('Big', 1, 9000000000), ('Odd', 9, 1)"));
  }
  PrefsStore s;
  ASSERT_TRUE(s.Open(path));
  struct Case {
    const char* key;
    std::function<bool()> readsDefault;
    const char* says;
  } const cases[] = {
      {"CoinCount00", [&] { return s.GetInt("CoinCount00", -1) == -1; }, "CoinCount00 is a text, not a whole number"},
      {"Level", [&] { return s.GetString("Level", "d") == "d"; }, "Level is a whole number, not a text"},
      {"ViewY", [&] { return s.GetInt("ViewY", -1) == -1; }, "ViewY is a number, not a whole number"},
      {"Big", [&] { return s.GetInt("Big", -1) == -1; }, "Big (9000000000) is out of range"},
      {"Odd", [&] { return s.GetInt("Odd", -1) == -1; }, "Odd is of an unknown kind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    logs.Clear();
    EXPECT_TRUE(c.readsDefault());
    // Exactly one line per read: the mismatch must be reported, but not several times over.
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_TRUE(logs.HasError(c.says)) << logs.Errors()[0];
  }
  logs.Clear();
  // A matching value and a missing key both stay silent, so only a real mismatch is logged.
  EXPECT_EQ(s.GetInt("fine", -1), 1);
  EXPECT_EQ(s.GetInt("missing", -1), -1);
  EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(PrefsTest, EmptyFileIsAFreshStoreNotAnError) {
  // SQLite treats a file of zero bytes as a new, empty database, so this differs from the file of
  // one byte, which is moved aside.
  dir.Write("save/prefs.db", "");
  PrefsStore s;
  EXPECT_TRUE(s.Open(path));
  EXPECT_TRUE(logs.Errors().empty());
  EXPECT_TRUE(s.SetInt("a", 1));
  EXPECT_FALSE(fs::exists(path + ".corrupt"));
}

TEST_F(PrefsTest, AnotherProgramsDatabaseIsLeftAlone) {
  // The first database has no prefs table at all, while the second has one with other columns.
  // Recognising the table's name is therefore not enough.
  struct Case {
    const char* name;
    const char* sql;
  } const cases[] = {
      {"other tables only", "CREATE TABLE notes (id INTEGER, body TEXT); INSERT INTO notes VALUES (1, 'mine')"},
      {"a prefs table of another shape", "CREATE TABLE prefs (name TEXT, data BLOB)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir / "save");
    fs::create_directories(dir / "save");
    {
      RawDb raw(path);
      ASSERT_TRUE(raw.Exec(c.sql));
    }
    // Comparing the bytes afterwards shows that the attempt to open wrote nothing into the foreign
    // file, not even an extra table.
    const std::string before = dir.Read("save/prefs.db");
    logs.Clear();
    PrefsStore s;
    EXPECT_FALSE(s.Open(path));
    EXPECT_TRUE(s.Refused());
    EXPECT_TRUE(logs.HasError("is not a preferences store"));
    EXPECT_EQ(dir.Read("save/prefs.db"), before);
    EXPECT_FALSE(fs::exists(path + ".corrupt"));
    EXPECT_TRUE(s.SetInt("a", 1));  // the session goes on in memory
  }
}

TEST_F(PrefsTest, LockedFileIsLeftAloneAndTheStoreRunsInMemory) {
  {
    PrefsStore first;
    first.Open(path);
    first.SetInt("CoinCount00", 77);
  }
  RawDb other(path);
  // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first statement that
  // needs it.
  ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));  // another process in the middle of writing

  PrefsStore s;
  // The short wait limit keeps the test quick, since the lock is not released until after this
  // call has given up.
  EXPECT_FALSE(s.Open(path, 50));
  EXPECT_TRUE(logs.HasError("is locked by another process"));
  EXPECT_FALSE(s.IsPersistent());
  EXPECT_FALSE(fs::exists(path + ".corrupt"));
  EXPECT_TRUE(s.SetInt("session", 1));  // usable for this session
  EXPECT_EQ(s.GetInt("session"), 1);

  ASSERT_TRUE(other.Exec("ROLLBACK"));
  // The store that fell back to memory is still open here, so it must not have kept any claim on
  // the file.
  PrefsStore later;
  EXPECT_TRUE(later.Open(path));
  EXPECT_EQ(later.GetInt("CoinCount00"), 77);  // nothing was lost
  EXPECT_FALSE(later.HasKey("session"));
}

// One game owns its save: a second session on the same file reads it, says
// so once, and never pushes the first one's progress back.
TEST_F(PrefsTest, ASecondSessionReadsTheSaveAndNeverWritesIt) {
  PrefsStore first;
  ASSERT_TRUE(first.Open(path));
  ASSERT_TRUE(first.SetInt("CurrLevelIdx00", 38));
  logs.Clear();
  // The first store stays open on purpose. Both live in one process, so the check for another
  // owner has to work between two objects and not just between two programs.
  PrefsStore second;
  EXPECT_FALSE(second.Open(path));
  // Opening returned false, but this is not a refusal: the saved values remain readable, whereas a
  // refused file is not used at all.
  EXPECT_FALSE(second.Refused());
  EXPECT_TRUE(second.IsSharedReadOnly());
  EXPECT_FALSE(second.IsPersistent());
  ASSERT_EQ(logs.Errors().size(), 1u);
  EXPECT_TRUE(logs.HasError("is in use by another game; this session reads it and saves nothing"));
  EXPECT_EQ(second.GetInt("CurrLevelIdx00"), 38);  // what the first had saved
  struct Case {
    const char* who;
    std::function<bool()> write;
  } const cases[] = {
      {"one value", [&] { return second.SetInt("CurrLevelIdx00", 16); }},
      {"a batch", [&] { return second.Write(PrefsStore::Batch().SetInt("CurrLevelIdx00", 16).SetInt("x", 1)); }},
      {"delete all", [&] { return second.DeleteAll(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    // Writes report success although nothing reaches the disk, so a caller cannot learn from the
    // return value that a shared session is not saving.
    EXPECT_TRUE(c.write());
    RawDb raw(path);
    EXPECT_EQ(raw.Value("CurrLevelIdx00"), 38);
    // The batch also tried to add "x", and -1 shows that no part of it was stored.
    EXPECT_EQ(raw.Value("x"), -1);
  }
  EXPECT_EQ(logs.Errors().size(), 1u) << "said once, at open";
  // The first goes on saving; once it is gone the file is anyone's again.
  EXPECT_TRUE(first.SetInt("CurrLevelIdx00", 39));
  // The reader closes while the first store still owns the file. Had it flushed its 16 on closing,
  // the third store would not find 39.
  second.Close();
  first.Close();
  PrefsStore third;
  EXPECT_TRUE(third.Open(path));
  EXPECT_FALSE(third.IsSharedReadOnly());
  EXPECT_EQ(third.GetInt("CurrLevelIdx00"), 39);
}

// Another program's lock: at start-up it is waited for (one that ends soon
// loses nothing); during play a save never stalls the frame, is kept (reads
// see it) and retried, and one still kept at the end is reported.
TEST_F(PrefsTest, ALockedFileDelaysSavesWithoutLosingThem) {
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    ASSERT_TRUE(s.SetInt("CoinCount00", 77));
  }
  {
    // Held for a moment at start-up.
    RawDb other(path);
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
    // The lock is dropped from another thread because the main one is blocked inside Open. The
    // connection is captured by reference, so the thread must be joined before the scope ends.
    std::thread release([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      other.Exec("ROLLBACK");
    });
    PrefsStore s;
    // The limit of 5000 leaves ample room for a lock held for 300 milliseconds, so opening has to
    // wait and then succeed on the file.
    EXPECT_TRUE(s.Open(path, 5000));
    release.join();
    EXPECT_TRUE(s.IsPersistent());
    EXPECT_EQ(s.GetInt("CoinCount00"), 77);
  }
  // In the first case the newest value, 79, reaches the disk once the lock ends. In the second the
  // lock is still held at closing, so the disk keeps the 77 from the start.
  struct Case {
    const char* name;
    bool releaseBeforeClose;
    int64_t stored;  // CoinCount00 on disk at the end
    const char* says;
  } const cases[] = {
      {"lock ends during play", true, 79, "is locked by another process; the save (CoinCount00) is kept and retried"},
      {"lock outlasts the session", false, 77, "could not be saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    // Held through a pointer so that each case can choose when to destroy the connection and with
    // it the lock.
    auto other = std::make_unique<RawDb>(path);
    ASSERT_TRUE(other->Exec("BEGIN EXCLUSIVE"));
    const auto before = std::chrono::steady_clock::now();
    // Two saves of one key leave a single pending write that holds the later value, 79. The store
    // must answer reads from it, as the file still says 77.
    EXPECT_TRUE(s.SetInt("CoinCount00", 78));
    EXPECT_TRUE(s.SetInt("CoinCount00", 79));
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_LT(took, std::chrono::milliseconds(200)) << "a save never stalls the frame";
    EXPECT_EQ(s.GetInt("CoinCount00"), 79);
    EXPECT_EQ(s.PendingWrites(), 1u);
    EXPECT_TRUE(logs.HasError("is locked by another process"));
    // The second save meets the same lock but adds no further line to the log.
    EXPECT_EQ(logs.Errors().size(), 1u);
    s.Poll();  // still locked: nothing waits, nothing is lost
    EXPECT_EQ(s.PendingWrites(), 1u);
    if (c.releaseBeforeClose) {
      other.reset();
      // A retry need not succeed on the first poll, so this tries up to 100 times at intervals of
      // 10 milliseconds. The bound turns a save that never lands into a failure instead of a hang.
      for (int i = 0; i < 100 && s.PendingWrites() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        s.Poll();
      }
      EXPECT_EQ(s.PendingWrites(), 0u);
      s.Close();
    } else {
      // The order matters: closing has to happen while the lock is still held, or the last attempt
      // would succeed and nothing would be reported.
      s.Close();  // waits a little, then says what was lost
      other.reset();
    }
    EXPECT_TRUE(logs.HasError(c.says)) << (logs.Errors().empty() ? "" : logs.Errors().back());
    // Opened only after the lock has gone, since otherwise this read would fail and give -1.
    RawDb raw(path);
    EXPECT_EQ(raw.Value("CoinCount00"), c.stored);
    if (c.releaseBeforeClose) {
      // Puts the disk back to 77, the value that the next case expects to find unchanged at its
      // end.
      ASSERT_TRUE(raw.Exec("UPDATE prefs SET value = 77 WHERE key = 'CoinCount00'"));
    }
  }
}

TEST_F(PrefsTest, FoldersAreMadeAndAnImpossibleFolderFallsBackToMemory) {
  const std::string deep = dir / "a/b/c/prefs.db";
  PrefsStore s;
  EXPECT_TRUE(s.Open(deep));
  EXPECT_TRUE(fs::exists(deep));

  // A plain file stands where the folder would have to be, which blocks the path whatever
  // permissions the test runs with.
  dir.Write("file", "x");
  PrefsStore blocked;
  EXPECT_FALSE(blocked.Open(dir / "file/prefs.db"));
  EXPECT_TRUE(logs.HasError("Cannot make the folder"));
  EXPECT_TRUE(blocked.SetInt("a", 2));
  EXPECT_EQ(blocked.GetInt("a"), 2);
}

// Everything under a folder: type, and the bytes of files or the target of
// links (never followed).
std::map<std::string, std::string> Snapshot(const std::string& root) {
  // Entries are keyed by relative path, so two snapshots can be compared as whole maps and any
  // added, missing or changed entry shows up.
  std::map<std::string, std::string> out;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string rel = fs::relative(it->path(), root).string();
    // Asks about the entry itself. A status call that follows links would report a link to a file
    // as a plain file.
    const fs::file_status st = fs::symlink_status(it->path());
    if (fs::is_symlink(st)) {
      out[rel] = "link to " + fs::read_symlink(it->path()).string();
    } else if (fs::is_regular_file(st)) {
      std::ifstream in(it->path(), std::ios::binary);
      out[rel] = "file " + std::string(std::istreambuf_iterator<char>(in), {});
    } else if (fs::is_directory(st)) {
      out[rel] = "folder";
    } else {
      // Pipes and other special entries are only named, not opened, because reading a pipe without
      // a writer would block.
      out[rel] = "node";
    }
  }
  return out;
}

TEST_F(PrefsTest, WhatIsNotAPreferencesFileIsNeverRenamedOrDeleted) {
  // The bytes of a valid store holding 41 are kept in memory, to be planted later as the read-only
  // file.
  std::string sound;
  {
    PrefsStore s;
    s.Open(dir / "model.db");
    s.SetInt("CoinCount00", 41);
    s.Close();
    sound = dir.Read("model.db");
  }
  const std::string garbage = std::string(3000, '\xAB');
  // One case links to this device, so its identity is recorded now and compared at the end.
  struct stat nullBefore {};
  ASSERT_EQ(::stat("/dev/null", &nullBefore), 0);

  // There are three outcomes: run in memory, read the file without saving, or move the damaged
  // file aside under the second name.
  enum class Expect { refused, readOnly, movedToCorrupt2 };
  struct Case {
    const char* name;
    // Each function runs after the save folder has been made anew, so it only adds its own
    // entries.
    std::function<void(const std::string& save)> make;  // makes save/prefs.db and what lies around it
    Expect expect;
    const char* error;
  } const cases[] = {
      {"a folder",
       [&](const std::string& save) {
         fs::create_directories(save + "/prefs.db/inner");
         dir.Write("save/prefs.db/inner/keep.txt", "keep");
       },
       Expect::refused, "is a folder"},
      {"a FIFO", [](const std::string& save) { ASSERT_EQ(::mkfifo((save + "/prefs.db").c_str(), 0600), 0); },
       Expect::refused, "is a FIFO"},
      {"a link to a device", [](const std::string& save) { fs::create_symlink("/dev/null", save + "/prefs.db"); },
       Expect::refused, "is a device"},
      {"a link to nothing", [](const std::string& save) { fs::create_symlink(save + "/gone", save + "/prefs.db"); },
       Expect::refused, "is a link to nothing"},
      {"a link to a damaged file",
       [&](const std::string& save) {
         dir.Write("save/real.db", garbage);
         fs::create_symlink(save + "/real.db", save + "/prefs.db");
       },
       Expect::refused, "is a link"},
      {"a damaged file beside an earlier .corrupt tree",
       [&](const std::string&) {
         dir.Write("save/prefs.db", garbage);
         dir.Write("save/prefs.db.corrupt/old/notes.txt", "earlier");
         dir.Write("save/prefs.db.corrupt-journal", "earlier journal");
       },
       Expect::movedToCorrupt2, "moved it to"},
      {"a read-only store",
       [&](const std::string& save) {
         dir.Write("save/prefs.db", sound);
         fs::permissions(save + "/prefs.db", fs::perms::owner_read | fs::perms::group_read);
       },
       Expect::readOnly, "is read-only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string save = dir / "save";
    fs::remove_all(save);
    fs::create_directories(save);
    // An unrelated neighbour, present in each case, would reveal a clean-up that takes too much.
    dir.Write("save/other.txt", "not the game's");
    c.make(save);
    // Taken after the case has been set up and before the store is opened, so differences can only
    // come from the store.
    const auto before = Snapshot(dir.Path());
    logs.Clear();

    PrefsStore s;
    const bool onFile = s.Open(path, 50);
    EXPECT_TRUE(logs.HasError(c.error)) << (logs.Errors().empty() ? "no error" : logs.Errors()[0]);
    EXPECT_EQ(logs.Errors().size(), 1u);  // one clear line
    switch (c.expect) {
      case Expect::refused:
        EXPECT_FALSE(onFile);
        EXPECT_TRUE(s.Refused());
        EXPECT_TRUE(s.SetInt("a", 1));  // usable in memory for the session
        break;
      case Expect::readOnly:
        // Opening succeeds because the saved values can be used, yet writes report failure. A
        // session that shares another game's file behaves the opposite way in both respects.
        EXPECT_TRUE(onFile);
        EXPECT_FALSE(s.Refused());
        EXPECT_EQ(s.GetInt("CoinCount00"), 41);
        EXPECT_FALSE(s.SetInt("CoinCount00", 1));
        break;
      case Expect::movedToCorrupt2:
        EXPECT_TRUE(onFile);
        EXPECT_TRUE(s.SetInt("a", 1));
        break;
    }
    // The second snapshot is taken after closing, so files that exist only while a store is open
    // do not count, but anything left behind does.
    s.Close();
    auto after = Snapshot(dir.Path());
    if (c.expect == Expect::movedToCorrupt2) {
      // The bad file under the first free name, a fresh store in its place.
      EXPECT_EQ(after["save/prefs.db.corrupt-2"], "file " + garbage);
      after.erase("save/prefs.db.corrupt-2");
      // The fresh store must differ from the garbage. Its entry is then set back to the old bytes,
      // so that the single comparison below covers everything else.
      EXPECT_NE(after["save/prefs.db"], before.at("save/prefs.db"));
      after["save/prefs.db"] = before.at("save/prefs.db");
    }
    // Nothing else was renamed, replaced, made or deleted.
    EXPECT_EQ(after, before);
  }
  struct stat nullAfter {};
  ASSERT_EQ(::stat("/dev/null", &nullAfter), 0);
  // It must still be a character device with the same inode, which shows that nothing followed the
  // link and replaced its target.
  EXPECT_TRUE(S_ISCHR(nullAfter.st_mode));
  EXPECT_EQ(nullAfter.st_ino, nullBefore.st_ino);
}

TEST_F(PrefsTest, AClosedStoreReadsDefaultsAndRefusesWrites) {
  PrefsStore s;
  EXPECT_FALSE(s.IsOpen());
  EXPECT_EQ(s.GetInt("a", 4), 4);
  EXPECT_EQ(s.GetString("a", "d"), "d");
  // Before any opening there is not even a store in memory, so a write fails here, unlike after a
  // refused file.
  EXPECT_FALSE(s.SetInt("a", 1));
  EXPECT_TRUE(logs.HasError("not open"));
  PrefsStore moved = std::move(s);
  // The moved-from store has to behave like one that was never opened: reads give the default and
  // writes are refused.
  EXPECT_EQ(s.GetInt("a", 5), 5);  // NOLINT(bugprone-use-after-move): a moved-from store stays safe
  EXPECT_FALSE(s.SetInt("a", 1));
}

}  // namespace
}  // namespace ri
