#pragma once
// Plain local files: whole-file reads, atomic replacement, wildcard listing
// and reads on a worker thread polled from the main loop. Paths are ordinary
// file-system paths (not URLs). Errors come back as false plus a one-line
// reason; nothing here throws.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ri {

// Largest file the readers accept (bigger files are refused, not loaded).
inline constexpr uint64_t kMaxReadFileBytes = 512ull << 20;

// Whole file; on failure returns false, leaves out untouched and puts the reason in *error.
// A file longer than maxBytes is refused unread.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, std::string* error = nullptr,
                   uint64_t maxBytes = kMaxReadFileBytes);
bool ReadFileText(const std::string& path, std::string& out, std::string* error = nullptr,
                  uint64_t maxBytes = kMaxReadFileBytes);

// Whole-file readers open without blocking and check the kind first: a FIFO,
// a device or a folder at the path is refused at once, never waited on.

// Replaces (or creates) the file so that it holds exactly these bytes or,
// after a crash at any moment, its previous content: writes a temporary file
// in the same folder, flushes it to disk, renames it over the target and
// flushes the folder. An existing file's permissions are kept. Only a plain
// file is replaced (CheckReplaceableFile): anything else at the path is
// refused and left as it is; a link to a plain file is written through.
bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error = nullptr);
bool WriteFileAtomic(const std::string& path, std::string_view text, std::string* error = nullptr);

// Whether a file can be written at `path` as given: the folder it goes in
// must already exist (it is not made), and the path must not name a folder.
// False with a one-line reason otherwise. Nothing is created.
bool CheckOutputFile(const std::string& path, std::string* error = nullptr);

// CheckOutputFile, and what is at the path, if anything, is a plain file or a
// link to one (in *resolved: the path that is then written, the link's
// file). A FIFO, a device, a socket, or a link to nothing or to any of them
// is refused with a one-line reason. Nothing is created.
bool CheckReplaceableFile(const std::string& path, std::string* error = nullptr, std::string* resolved = nullptr);

// Names (not paths) of the plain files in dir matching pattern, where '*'
// matches any run of characters and '?' any one; case-sensitive; sorted by
// byte value. Folders are left out. A missing folder gives an empty list
// (and false from the error form).
std::vector<std::string> ListFiles(const std::string& dir, std::string_view pattern);
bool ListFiles(const std::string& dir, std::string_view pattern, std::vector<std::string>& out, std::string* error);

// What tells one version of a file from the next without reading it: its
// modification time (nanoseconds) and size. A missing file has exists false.
struct FileStamp {
  bool exists = false;
  int64_t modifiedNs = 0;
  int64_t size = 0;
  bool operator==(const FileStamp&) const = default;
};
// One stat of path; allocates nothing.
FileStamp StampOfFile(const std::string& path);

// True when pattern ('*', '?') matches all of name.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// A bare file name that stays inside the folder it is joined to: not empty,
// not "." or "..", no '/', '\\', ".." or NUL.
bool IsPlainFileName(std::string_view name);

// The file name of path without its folder and its last extension
// ("a/Level3.png" gives "Level3").
std::string FileStem(std::string_view path);

// dir + "/" + name with exactly one separator between them; either may be empty.
std::string JoinPath(std::string_view dir, std::string_view name);

// Reads a whole file on a worker thread. Poll Done() from the main loop, then
// read Ok() and Bytes() or Error(). Cancel() (or destroying the object)
// abandons the read at once: the worker keeps only its own share of the
// state, so it never touches memory the caller has freed. Movable, not
// copyable. Main-thread use only (one thread polls).
class AsyncFileRead {
 public:
  AsyncFileRead() = default;
  explicit AsyncFileRead(std::string path, uint64_t maxBytes = kMaxReadFileBytes) { Start(std::move(path), maxBytes); }
  ~AsyncFileRead() { Cancel(); }
  AsyncFileRead(AsyncFileRead&&) noexcept = default;
  AsyncFileRead& operator=(AsyncFileRead&& other) noexcept;
  AsyncFileRead(const AsyncFileRead&) = delete;
  AsyncFileRead& operator=(const AsyncFileRead&) = delete;

  // Starts reading path, cancelling any read this object had running. A file
  // longer than maxBytes is refused unread. `beforeRead`, when given, runs on
  // the worker before the file is opened (a test holds a read open with it).
  void Start(std::string path, uint64_t maxBytes = kMaxReadFileBytes, std::function<void()> beforeRead = {});
  // Stops waiting for the read; Done() turns true with Error() "cancelled".
  // Nothing happens once the read is done.
  void Cancel();
  // Blocks until the read is done (headless runs and tests).
  void Wait() const;
  // Reads path here and now, on the calling thread (no worker is started):
  // what a blocking reader wants instead of Start() then Wait().
  void ReadNow(std::string path, uint64_t maxBytes = kMaxReadFileBytes);

  bool Started() const { return state_ != nullptr; }
  bool Done() const;
  bool Ok() const;
  // Empty until done, and when the read succeeded.
  const std::string& Error() const;
  // The file's bytes once done and Ok; empty otherwise.
  const std::vector<uint8_t>& Bytes() const;
  std::string Text() const;
  const std::string& Path() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace ri
