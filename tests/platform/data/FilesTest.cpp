/*
 * Exercises the file helpers against real files in a temporary folder made for each test:
 * whole-file reads and atomic writes, wildcard listing, name checks, path joining and background
 * reads. Most tests write a file, call one helper, then compare both the result and what the
 * helper must leave untouched. The background-read tests with a gate hold worker threads at a
 * condition variable, so cancelling, restarting, moving and destroying happen while a read is
 * certainly unfinished. There the gate must be opened only after the step being tested.
 */
#include "platform/data/Files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <filesystem>
#include <thread>

#include "platform/data/TempDir.h"

namespace ri {
namespace {

namespace fs = std::filesystem;

TEST(Files, WriteThenReadBytesAndText) {
  test::TempDir dir;
  // Zeros at the start, middle and end would expose code that stops at a NUL, and 10 and 13 would
  // expose line-ending translation.
  const std::vector<uint8_t> bytes = {0, 1, 2, 255, 0, 10, 13, 0};
  std::string error;
  ASSERT_TRUE(WriteFileAtomic(dir / "a.bin", bytes, &error)) << error;
  std::vector<uint8_t> back;
  ASSERT_TRUE(ReadFileBytes(dir / "a.bin", back, &error)) << error;
  EXPECT_EQ(back, bytes);

  ASSERT_TRUE(WriteFileAtomic(dir / "Level3.json", std::string_view("{\"a\":1}\n")));
  std::string text;
  ASSERT_TRUE(ReadFileText(dir / "Level3.json", text));
  EXPECT_EQ(text, "{\"a\":1}\n");

  // An empty file is a successful read. The variable still holds the JSON text from the read
  // before, so this also shows that old content is replaced and not kept.
  ASSERT_TRUE(WriteFileAtomic(dir / "empty", std::string_view()));
  ASSERT_TRUE(ReadFileText(dir / "empty", text));
  EXPECT_EQ(text, "");

  // Larger than one read chunk.
  std::string big(3 << 20, 'q');
  // One odd byte among equal ones makes a shifted or repeated chunk visible, which a uniform
  // string would hide behind a correct length.
  big[12345] = 'z';
  ASSERT_TRUE(WriteFileAtomic(dir / "big", big));
  ASSERT_TRUE(ReadFileText(dir / "big", text));
  // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of 3 MiB each.
  EXPECT_TRUE(text == big);
}

TEST(Files, AtomicWriteReplacesWholeFileKeepsModeAndLeavesNoTemporaries) {
  test::TempDir dir;
  dir.Write("Level1.txt", std::string(1000, 'o'));
  // The mode is set by hand because a replacement file made with default permissions would usually
  // be readable by others, so a lost mode shows up below.
  ASSERT_EQ(::chmod((dir / "Level1.txt").c_str(), 0600), 0);
  ASSERT_TRUE(WriteFileAtomic(dir / "Level1.txt", std::string_view("new")));
  EXPECT_EQ(dir.Read("Level1.txt"), "new");  // no tail of the longer old content
  struct stat st {};
  ASSERT_EQ(::stat((dir / "Level1.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A temporary left beside the target would raise this count to 2.
  size_t entries = 0;
  for (const auto& e : fs::directory_iterator(dir.Path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
}

TEST(Files, FailuresReportTheReasonAndLeaveOutputAlone) {
  test::TempDir dir;
  std::string error;
  // The parent folders do not exist, and the write is expected to fail rather than create them.
  EXPECT_FALSE(WriteFileAtomic(dir / "missing/dir/file.txt", std::string_view("x"), &error));
  EXPECT_NE(error.find("missing/dir/file.txt"), std::string::npos) << error;
  EXPECT_FALSE(WriteFileAtomic("", std::string_view("x"), &error));

  // The 9 is a marker: a failed read must neither clear nor partly fill the caller's buffer.
  std::vector<uint8_t> bytes = {9};
  EXPECT_FALSE(ReadFileBytes(dir / "nope.png", bytes, &error));
  EXPECT_NE(error.find("nope.png"), std::string::npos) << error;
  EXPECT_EQ(bytes, std::vector<uint8_t>{9});

  fs::create_directories(dir / "folder");
  std::string text = "keep";
  EXPECT_FALSE(ReadFileText(dir / "folder", text, &error));
  EXPECT_EQ(text, "keep");
  EXPECT_NE(error.find("not a plain file"), std::string::npos) << error;

  // Past the caller's limit a file is refused unread; at it, read whole.
  dir.Write("record.txt", std::string(100, 'r'));
  // The file holds 100 bytes, so limits of 99 and 100 test both sides of the bound and show that
  // the limit itself is still accepted.
  EXPECT_FALSE(ReadFileText(dir / "record.txt", text, &error, 99));
  EXPECT_EQ(text, "keep");
  EXPECT_NE(error.find("100 bytes is more than the 99 accepted"), std::string::npos) << error;
  EXPECT_TRUE(ReadFileText(dir / "record.txt", text, &error, 100));
  EXPECT_EQ(text.size(), 100u);
}

TEST(Files, ListFilesByWildcardSortedPlainFilesOnly) {
  test::TempDir dir;
  // The names are chosen for their byte order: '.' sorts before '1', so Level.png comes first;
  // Level10 precedes Level2 because there is no numeric sorting; and lower-case level3.png comes
  // last. It is also absent from the Level* results, since matching respects case.
  for (const char* name : {"Level10.png", "Level2.png", "Level1.png", "level3.png", "Level4.txt", "LevelX.png",
                           "Thumb1.png", "Level.png"})
    dir.Write(name, "x");
  fs::create_directories(dir / "Level5.png");  // a folder, not a file

  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  } const cases[] = {
      {"Level*.png", {"Level.png", "Level1.png", "Level10.png", "Level2.png", "LevelX.png"}},
      {"Level?.png", {"Level1.png", "Level2.png", "LevelX.png"}},
      {"*.txt", {"Level4.txt"}},
      {"Thumb1.png", {"Thumb1.png"}},
      {"*", {"Level.png", "Level1.png", "Level10.png", "Level2.png", "Level4.txt", "LevelX.png", "Thumb1.png",
             "level3.png"}},
      {"Nothing*", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ListFiles(dir.Path(), c.pattern), c.names) << c.pattern;

  // Unlike the file readers, a failed listing must empty the caller's vector, so that stale names
  // are not taken for a result.
  std::vector<std::string> out = {"stale"};
  std::string error;
  EXPECT_FALSE(ListFiles(dir / "absent", "*", out, &error));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(ListFiles(dir / "absent", "*").empty());
}

TEST(Files, WildcardMatch) {
  // A star may match nothing, as in "a*b" against "ab", while a question mark needs exactly one
  // character. The long run of a's without a b has very many ways to split among the stars, so a
  // matcher that tries them all would take far too long.
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } const cases[] = {
      {"*", "", true},           {"", "", true},           {"", "a", false},         {"?", "", false},
      {"a*b", "ab", true},       {"a*b", "axxb", true},    {"a*b", "axxbc", false},  {"*b*", "abc", true},
      {"Level*.png", "Level12.png", true}, {"Level*.png", "Level12.png.bak", false},
      {"Level?.png", "Level12.png", false}, {"a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
      {"**a", "ba", true},
  };
  for (const Case& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

TEST(Files, PlainFileNamesAndJoin) {
  // Both slash kinds count as separators, and ".." is refused even inside a name such as "x..y".
  // The entry with a NUL gives its length of 3 explicitly, because building the view from a plain
  // literal would stop after the "a".
  struct Name {
    std::string_view name;
    bool plain;
  } const names[] = {
      {"Level3.png", true}, {"a.b.c", true},  {"", false},        {".", false},          {"..", false},
      {"../x", false},      {"a/b", false},   {"a\\b", false},    {"x..y", false},       {"/etc", false},
      {std::string_view("a\0b", 3), false},
  };
  for (const Name& n : names) EXPECT_EQ(IsPlainFileName(n.name), n.plain) << n.name;

  // The seam gets exactly one slash however many either side brings: "data//" and "/x" give
  // "data/x". An empty side adds no slash, and a lone "/" stays as the root.
  struct Join {
    const char *a, *b, *joined;
  } const joins[] = {
      {"data", "Level1.png", "data/Level1.png"}, {"data/", "x", "data/x"},  {"data//", "/x", "data/x"},
      {"", "x", "x"},                            {"data", "", "data"},      {"/", "x", "/x"},
  };
  for (const Join& j : joins) EXPECT_EQ(JoinPath(j.a, j.b), j.joined) << j.a << " + " << j.b;
}

TEST(AsyncFileRead, ReadsOnAWorkerAndIsPolled) {
  test::TempDir dir;
  dir.Write("Level7.txt", "picture-level text");
  AsyncFileRead read(dir / "Level7.txt");
  EXPECT_TRUE(read.Started());
  // Waiting first makes the Done check below certain instead of dependent on thread timing.
  read.Wait();
  ASSERT_TRUE(read.Done());
  EXPECT_TRUE(read.Ok());
  EXPECT_EQ(read.Text(), "picture-level text");
  EXPECT_EQ(read.Error(), "");
  EXPECT_EQ(read.Path(), dir / "Level7.txt");

  // The failing read is followed by polling alone, so completion must become visible without a
  // call to Wait.
  AsyncFileRead missing(dir / "Level8.txt");
  while (!missing.Done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(missing.Ok());
  EXPECT_NE(missing.Error().find("Level8.txt"), std::string::npos) << missing.Error();
  EXPECT_TRUE(missing.Bytes().empty());

  // Read here and now, on the calling thread, with the same answers.
  AsyncFileRead now;
  now.ReadNow(dir / "Level7.txt");
  EXPECT_TRUE(now.Done());
  EXPECT_EQ(now.Text(), "picture-level text");
  // The same object is used again after a success. The text is 18 bytes long, over the limit of 5,
  // and the bytes of the earlier read must not remain visible.
  now.ReadNow(dir / "Level7.txt", 5);
  EXPECT_FALSE(now.Ok());
  EXPECT_TRUE(now.Bytes().empty());

  AsyncFileRead idle;
  EXPECT_FALSE(idle.Started());
  EXPECT_FALSE(idle.Done());
  idle.Wait();  // returns at once
}

// Fixture: reads held on their worker until the test lets them go, so the
// read is reliably still running. (A FIFO no longer serves: readers refuse
// one at once.)
class StuckRead : public testing::Test {
 protected:
  // The flag is read and written only under the mutex. Workers share ownership of the gate, since
  // one can still be waiting when the test body has ended.
  struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
  };
  void SetUp() override { dir.Write("pipe", "held"); }
  // A read of the held file that waits on the gate before it starts.
  AsyncFileRead Held() {
    AsyncFileRead r;
    // The shared pointer is copied into the callback. Capturing the fixture instead would leave a
    // late worker with a dangling pointer.
    r.Start(fifo, kMaxReadFileBytes, [g = gate] {
      std::unique_lock lock(g->m);
      // The predicate covers spurious wake-ups and also a gate opened before the worker gets here,
      // in which case the wait returns at once.
      g->cv.wait(lock, [&] { return g->open; });
    });
    return r;
  }
  // Lets every held worker go on.
  void Release() {
    {
      // Changing the flag under the lock stops a worker from checking it, missing the notification
      // and then sleeping for good.
      std::lock_guard lock(gate->m);
      gate->open = true;
    }
    gate->cv.notify_all();
  }
  test::TempDir dir;
  // Members are initialised in declaration order, so the folder has to be declared before this
  // path that is built from it.
  std::string fifo = dir / "pipe";
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
};

TEST_F(StuckRead, PollingDoesNotBlockAndCancelEndsTheRead) {
  AsyncFileRead read = Held();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(read.Done());
  EXPECT_TRUE(read.Bytes().empty());
  // The gate is still shut here, so Cancel must settle the result by itself without waiting for
  // the worker.
  read.Cancel();
  EXPECT_TRUE(read.Done());
  EXPECT_FALSE(read.Ok());
  EXPECT_EQ(read.Error(), "cancelled");
  Release();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(read.Error(), "cancelled");  // the late worker changes nothing
}

TEST_F(StuckRead, DestroyedOrRestartedWhileRunningIsSafe) {
  dir.Write("other.txt", "other");
  {
    AsyncFileRead read = Held();
    AsyncFileRead second = Held();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // both workers now wait at the gate
    second.Start(dir / "other.txt");  // restarting cancels the first read
    second.Wait();
    EXPECT_EQ(second.Text(), "other");
    // The running read changes owner without finishing. The emptied object is then given a new
    // read, which the end of the scope destroys without any wait.
    AsyncFileRead moved = std::move(read);
    EXPECT_FALSE(moved.Done());
    read = AsyncFileRead(dir / "other.txt");
  }  // both held reads are abandoned here, still waiting
  Release();
  // The workers finish after their owners are gone; run under the address
  // sanitiser this shows they touch only their own state.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

}  // namespace
}  // namespace ri
