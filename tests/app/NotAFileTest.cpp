// Paths that name something other than a plain file: readers refuse them at
// once instead of waiting in open() on a FIFO, and writers never replace a
// FIFO, a device or a link with a file of their own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "app/App.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/TempDir.h"
#include "app/RunGame.h"

namespace ri {
namespace {

namespace fs = std::filesystem;

// Runs `body`; should it still be waiting after a few seconds, the FIFOs are
// opened from the other end so that it returns, and the case fails.
bool ReturnsWithoutWaiting(const std::vector<std::string>& fifos, const std::function<void()>& body) {
  // The mutex guards `done`, which the watchdog and the calling thread share; `body` itself runs
  // on the calling thread, so its assertions and traces stay with the test.
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  std::atomic<bool> rescued{false};
  std::thread watchdog([&] {
    std::unique_lock lock(m);
    // The predicate wait returns the value of `done`, so a spurious wakeup doesn't end it and a
    // body finishing right at the limit still counts as in time.
    if (cv.wait_for(lock, std::chrono::seconds(5), [&] { return done; })) return;
    rescued = true;
    // Released before the loop, or the caller could never take the lock to set `done`.
    lock.unlock();
    while (true) {
      for (const std::string& f : fifos) {
        // On Linux a read-write open of a FIFO succeeds without a peer and counts as both ends, so
        // it frees an open() waiting in either direction. The loop repeats because the body may go
        // on to block on another FIFO.
        const int fd = ::open(f.c_str(), O_RDWR | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
      }
      std::lock_guard again(m);
      if (done) return;
    }
  });
  body();
  {
    // Setting `done` under the lock keeps the notification from falling between the watchdog's
    // check and its sleep.
    std::lock_guard lock(m);
    done = true;
  }
  cv.notify_all();
  // The thread holds references to these locals, so it must end before they do; after the join
  // `rescued` is final.
  watchdog.join();
  return !rescued;
}

std::string Kind(const std::string& path) {
  struct stat st {};
  // lstat looks at the path itself, so a link reads as "link" even when its target is a FIFO or
  // missing.
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  if (S_ISLNK(st.st_mode)) return "link";
  if (S_ISFIFO(st.st_mode)) return "fifo";
  if (S_ISCHR(st.st_mode)) return "device";
  if (S_ISREG(st.st_mode)) return "file";
  return "other";
}

TEST(NotAFile, ReadersRefuseAFifoAtOnce) {
  test::TempDir dir;
  const std::string fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directories(dir / "levels");
  ASSERT_EQ(::mkfifo((dir / "levels/Level1.png").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir / "levels/Level1.txt").c_str(), 0600), 0);
  const std::string level = std::string(RI_DEFAULT_DATA_DIR) + "/LevelData/Level1.png";
  struct Case {
    const char* name;
    std::vector<std::string> args;
  } const cases[] = {
      {"--file", {"sim", "--frames", "5", "--file", fifo}},
      {"--txt", {"sim", "--frames", "5", "--file", level, "--txt", fifo}},
      {"--json", {"sim", "--frames", "5", "--json", fifo}},
      {"--input", {"sim", "--frames", "5", "--input", fifo}},
      {"inspect picture", {"inspect", fifo}},
      {"inspect --txt", {"inspect", level, "--txt", fifo}},
      {"--levels", {"sim", "--frames", "30", "--levels", dir / "levels"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log::Capture logs;
    int code = -1;
    // All three FIFOs go to every case, so the watchdog can free whichever one the command waits
    // on.
    EXPECT_TRUE(ReturnsWithoutWaiting({fifo, dir / "levels/Level1.png", dir / "levels/Level1.txt"},
                                      [&] { code = test::RunGameInProcess(c.args); }));
    EXPECT_EQ(Kind(fifo), "fifo");
  }
  // The readers themselves, for a FIFO and a device alike.
  for (const std::string& path : {fifo, std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    std::vector<uint8_t> bytes;
    std::string why;
    EXPECT_TRUE(ReturnsWithoutWaiting({fifo}, [&] { EXPECT_FALSE(ReadFileBytes(path, bytes, &why)); }));
    EXPECT_NE(why.find("not a plain file"), std::string::npos) << why;
  }
}

TEST(NotAFile, WritersReplaceOnlyPlainFiles) {
  test::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  // Making a device node takes privilege, so the "null" case runs only as root.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  }
  dir.Write("plain.json", "old");
  fs::create_symlink(dir / "pipe", dir / "to-pipe");
  fs::create_symlink(dir / "nowhere", dir / "to-nothing");
  fs::create_symlink(dir / "plain.json", dir / "to-plain");
  // `kindAfter` describes the target path itself after the run, not what a link leads to.
  struct Case {
    const char* target;
    int exit;
    const char* kindAfter;
  } const cases[] = {
      {"pipe", 2, "fifo"},
      {"null", 2, "device"},  // only where device nodes can be made
      {"to-pipe", 2, "link"},
      {"to-nothing", 2, "link"},
      {"to-plain", 0, "link"},  // written through: the link stays
      {"new.json", 0, "file"},
  };
  for (const Case& c : cases) {
    if (std::string(c.target) == "null" && !root) continue;
    // Each command ends in the option that takes the output path, so appending the target
    // completes it. For new.json, export creates the file and sim then replaces it.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"export", "--level", "1", "--out"},
          std::vector<std::string>{"sim", "--frames", "2", "--report"}}) {
      SCOPED_TRACE(command[0] + " " + c.target);
      // Reset before each command: export through to-plain changes this file, and sim must then be
      // seen to change "old" by itself.
      dir.Write("plain.json", "old");
      std::vector<std::string> args = command;
      args.push_back(dir / c.target);
      std::string err;
      log::Capture logs;
      int code = -1;
      EXPECT_TRUE(ReturnsWithoutWaiting({dir / "pipe"}, [&] { code = test::RunGameInProcess(args, &err); }));
      EXPECT_EQ(code, c.exit) << err;
      EXPECT_EQ(Kind(dir / c.target), c.kindAfter);
      if (c.exit == 2) {
        EXPECT_NE(err.find("not"), std::string::npos) << err;
        EXPECT_EQ(dir.Read("plain.json"), "old");
      }
      if (std::string(c.target) == "to-plain") {
        EXPECT_NE(dir.Read("plain.json"), "old");
      }
    }
  }
  // A link's own kind can't show whether the FIFO behind to-pipe was replaced, so the pipe is
  // checked directly.
  EXPECT_EQ(Kind(dir / "pipe"), "fifo");
}

// WriteFileAtomic itself holds to the same rule, whoever calls it.
TEST(NotAFile, AtomicWriteLeavesAFifoAlone) {
  test::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::string why;
  EXPECT_FALSE(WriteFileAtomic(dir / "pipe", std::string_view("x"), &why));
  EXPECT_NE(why.find("a FIFO"), std::string::npos) << why;
  EXPECT_EQ(Kind(dir / "pipe"), "fifo");
  // The pipe is still in the folder, so a count of 0 also relies on ListFiles passing over FIFOs.
  EXPECT_EQ(ListFiles(dir.Path(), "*").size(), 0u) << "no temporary file is left";
}

}  // namespace
}  // namespace ri
