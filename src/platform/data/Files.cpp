#include "platform/data/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <system_error>
#include <filesystem>
#include <mutex>
#include <thread>

#include <fmt/format.h>

namespace ri {
namespace fs = std::filesystem;

namespace {

// (std::generic_category is safe on the worker thread; strerror is not.)
std::string ErrnoText(int e) { return std::generic_category().message(e); }

// Returns false so a failing path can report and return in one statement; a null error drops the
// text.
bool SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Closes a descriptor when it leaves scope.
struct Fd {
  // -1 means nothing to close; WriteFileAtomic puts it back to -1 when it takes over the closing
  // itself.
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// What kind of node a file-system status names, for messages.
const char* NodeKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a link";
  return "not a plain file";
}

// Opens a plain file for reading. The open itself never waits: a FIFO (or a
// device) at the path would block open() until a writer comes, so the file
// is opened without blocking and its kind checked before anything is read.
bool OpenForReading(const std::string& path, int& fd, struct stat& st, std::string& error) {
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = fmt::format("Cannot open {}: {}", path, ErrnoText(errno));
    return false;
  }
  if (::fstat(fd, &st) != 0) {
    error = fmt::format("Cannot read {}: {}", path, ErrnoText(errno));
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = fmt::format("Cannot read {}: it is {}, not a plain file", path, NodeKind(st.st_mode));
    return false;
  }
  // A plain file: ordinary blocking reads from here on.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return true;
}

// Reads the whole file into out in chunks, checking `stop` between chunks.
// Returns false with the reason in error.
template <class Buffer>
bool ReadAll(const std::string& path, Buffer& out, std::string& error, const std::atomic<bool>* stop,
             uint64_t maxBytes) {
  Fd f;
  struct stat st {};
  if (!OpenForReading(path, f.fd, st, error)) return false;
  if (uint64_t(st.st_size) > maxBytes) {
    error = fmt::format("Cannot read {}: {} bytes is more than the {} accepted", path, uint64_t(st.st_size),
                        maxBytes);
    return false;
  }
  // The size the file says, plus one byte to see it end in the same read;
  // small reads after that for a file that grows, or to meet the end.
  // (Big fixed chunks would be zero-filled on every read.)
  constexpr size_t kChunk = 4096;
  const size_t expected = size_t(st.st_size);
  Buffer data;
  try {
    data.reserve(expected + 1);
  } catch (const std::bad_alloc&) {
    error = fmt::format("Cannot read {}: out of memory", path);
    return false;
  }
  for (;;) {
    if (stop && stop->load(std::memory_order_relaxed)) {
      error = "cancelled";
      return false;
    }
    if (data.size() > maxBytes) {
      error = fmt::format("Cannot read {}: it grew past the {} bytes accepted", path, maxBytes);
      return false;
    }
    const size_t at = data.size();
    const size_t want = at < expected ? expected - at + 1 : kChunk;
    data.resize(at + want);
    const ssize_t n = ::read(f.fd, data.data() + at, want);
    if (n < 0) {
      data.resize(at);
      if (errno == EINTR) continue;
      error = fmt::format("Cannot read {}: {}", path, ErrnoText(errno));
      return false;
    }
    data.resize(at + size_t(n));
    if (n == 0) break;
  }
  out = std::move(data);
  return true;
}

// write may take fewer bytes than offered: with n = 10 and 4 taken, p moves on 4 and 6 remain. On
// failure errno is left for the caller to report.
bool WriteAll(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= size_t(w);
  }
  return true;
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, std::string* error, uint64_t maxBytes) {
  std::string why;
  if (!ReadAll(path, out, why, nullptr, maxBytes)) return SetError(error, std::move(why));
  return true;
}

bool ReadFileText(const std::string& path, std::string& out, std::string* error, uint64_t maxBytes) {
  std::string why;
  if (!ReadAll(path, out, why, nullptr, maxBytes)) return SetError(error, std::move(why));
  return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view text, std::string* error) {
  return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

bool CheckReplaceableFile(const std::string& path, std::string* error, std::string* resolved) {
  if (!CheckOutputFile(path, error)) return false;
  std::string where = path;
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
      return SetError(error, fmt::format("it is a link to nothing ({})", ErrnoText(errno)));
    if (!S_ISREG(st.st_mode))
      return SetError(error, fmt::format("it is a link to {}, not to a plain file", NodeKind(st.st_mode)));
    // A link to a plain file: the file it leads to is written, the link kept.
    std::error_code ec;
    const fs::path real = fs::canonical(path, ec);
    if (ec) return SetError(error, fmt::format("cannot follow the link: {}", ec.message()));
    where = real.string();
  } else if (::lstat(path.c_str(), &link) == 0 && !S_ISREG(link.st_mode)) {
    return SetError(error, fmt::format("it is {}, not a plain file; it is not replaced", NodeKind(link.st_mode)));
  }
  if (resolved) *resolved = std::move(where);
  return true;
}

bool WriteFileAtomic(const std::string& givenPath, std::span<const uint8_t> bytes, std::string* error) {
  if (givenPath.empty()) return SetError(error, "Cannot write a file without a name");
  // Only a plain file is ever replaced: a FIFO, a device or a folder at the
  // path is refused, and a link to a plain file is written through.
  std::string path;
  if (std::string why; !CheckReplaceableFile(givenPath, &why, &path))
    return SetError(error, fmt::format("Cannot write {}: {}", givenPath, why));
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // mkstemp fills in the X's with a unique suffix.
  std::string temp = (folder / ("." + target.filename().string() + ".tmpXXXXXX")).string();
  Fd f;
  f.fd = ::mkstemp(temp.data());
  if (f.fd < 0) return SetError(error, fmt::format("Cannot write {}: {}", path, ErrnoText(errno)));
  auto failWith = [&](int e) {
    ::unlink(temp.c_str());
    return SetError(error, fmt::format("Cannot write {}: {}", path, ErrnoText(e)));
  };
  // Keep the permissions of the file being replaced; new files get rw-r--r--.
  struct stat st {};
  const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  if (::fchmod(f.fd, mode) != 0) return failWith(errno);
  if (!WriteAll(f.fd, bytes.data(), bytes.size())) return failWith(errno);
  if (::fsync(f.fd) != 0) return failWith(errno);
  const int fd = f.fd;
  f.fd = -1;
  if (::close(fd) != 0) return failWith(errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return failWith(errno);
  // Make the rename itself durable.
  Fd dir;
  dir.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir.fd >= 0) ::fsync(dir.fd);
  return true;
}

// Without a '/' the npos + 1 wraps to 0 and the whole path is the name. Only the last extension
// goes ("a.tar.gz" gives "a.tar"), and ".x" gives an empty stem.
std::string FileStem(std::string_view path) {
  std::string_view n = path.substr(path.find_last_of('/') + 1);
  return std::string(n.substr(0, n.rfind('.')));
}

FileStamp StampOfFile(const std::string& path) {
  FileStamp st;
  struct stat sb {};
  if (::stat(path.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode)) return st;
  st.exists = true;
  st.modifiedNs = int64_t(sb.st_mtim.tv_sec) * 1000000000 + int64_t(sb.st_mtim.tv_nsec);
  st.size = int64_t(sb.st_size);
  return st;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // Greedy match with one backtrack point (the last '*'): linear in practice,
  // never exponential.
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // Mismatch: let the last star take one more character and retry after it. With "a*bc" and
      // "abbc", 'c' fails against the second 'b', so the star takes the first 'b' and "bc" then
      // matches the rest.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool ListFiles(const std::string& dir, std::string_view pattern, std::vector<std::string>& out, std::string* error) {
  out.clear();
  std::error_code ec;
  fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), ec);
  if (ec) return SetError(error, fmt::format("Cannot list {}: {}", dir, ec.message()));
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::error_code typeEc;
    // A separate error code, so an entry whose type cannot be read is skipped without ending the
    // listing. Links to plain files count as files.
    if (!it->is_regular_file(typeEc)) continue;
    std::string name = it->path().filename().string();
    if (WildcardMatch(pattern, name)) out.push_back(std::move(name));
  }
  std::sort(out.begin(), out.end());
  // An error while stepping ends the loop early; the names found before it stay in out, sorted,
  // although the result is false.
  if (ec) return SetError(error, fmt::format("Cannot list {}: {}", dir, ec.message()));
  return true;
}

std::vector<std::string> ListFiles(const std::string& dir, std::string_view pattern) {
  std::vector<std::string> out;
  ListFiles(dir, pattern, out, nullptr);
  return out;
}

// Looks only at what exists on the path; permissions and free space are not tested, so a later
// write can still fail.
bool CheckOutputFile(const std::string& path, std::string* error) {
  auto no = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return false;
  };
  if (path.empty()) return no("no path given");
  std::error_code ec;
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  const fs::file_status fst = fs::status(folder, ec);
  if (!fs::exists(fst)) return no(fmt::format("the folder {} does not exist (folders are not made for it)", folder.string()));
  if (!fs::is_directory(fst)) return no(fmt::format("{} is not a folder", folder.string()));
  if (fs::is_directory(fs::status(path, ec))) return no("it is a folder");
  return true;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == ".") return false;
  // The explicit length 3 keeps the NUL in the set; a plain literal would end before it.
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
  return name.find("..") == std::string_view::npos;
}

// "a//" and "/b" give "a/b". The root "/" keeps its one slash, so it joins with "b" as "/b".
std::string JoinPath(std::string_view dir, std::string_view name) {
  while (dir.size() > 1 && dir.back() == '/') dir.remove_suffix(1);
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  if (dir.empty()) return std::string(name);
  if (name.empty()) return std::string(dir);
  std::string r(dir);
  if (r.back() != '/') r += '/';
  r += name;
  return r;
}

// ---------------------------------------------------------------------------

struct AsyncFileRead::State {
  std::string path;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> done{false};
  // Written once, by whichever of the worker and Cancel() finishes first,
  // under the mutex, before `done` is set; read only after `done`.
  std::mutex m;
  std::condition_variable cv;
  bool ok = false;
  std::string error;
  std::vector<uint8_t> bytes;
};

namespace {
// The accessors return references, so they need lasting empty objects to refer to when there is no
// result.
const std::string kEmptyText;
const std::vector<uint8_t> kEmptyBytes;
}  // namespace

AsyncFileRead& AsyncFileRead::operator=(AsyncFileRead&& other) noexcept {
  if (this != &other) {
    // Without this the old worker would read on with no owner left to stop it.
    Cancel();
    state_ = std::move(other.state_);
  }
  return *this;
}

void AsyncFileRead::Start(std::string path, uint64_t maxBytes, std::function<void()> beforeRead) {
#ifdef __EMSCRIPTEN__
  // A browser build has no worker threads; its files are in memory already.
  if (beforeRead) beforeRead();
  ReadNow(std::move(path), maxBytes);
  return;
#endif
  Cancel();
  auto s = std::make_shared<State>();
  s->path = std::move(path);
  state_ = s;
  try {
    std::thread([s, maxBytes, beforeRead = std::move(beforeRead)] {
      if (beforeRead) beforeRead();
      std::vector<uint8_t> data;
      std::string error;
      const bool ok = ReadAll(s->path, data, error, &s->cancelled, maxBytes);
      {
        std::lock_guard lock(s->m);
        if (!s->done.load(std::memory_order_relaxed)) {
          s->ok = ok;
          s->error = std::move(error);
          s->bytes = std::move(data);
          s->done.store(true, std::memory_order_release);
        }
      }
      s->cv.notify_all();
    }).detach();
  } catch (const std::system_error& e) {
    std::lock_guard lock(s->m);
    s->error = fmt::format("Cannot read {}: no worker thread ({})", s->path, e.what());
    s->done.store(true, std::memory_order_release);
  }
}

void AsyncFileRead::ReadNow(std::string path, uint64_t maxBytes) {
  Cancel();
  auto s = std::make_shared<State>();
  s->path = std::move(path);
  // No lock is needed: no other thread knows this State.
  s->ok = ReadAll(s->path, s->bytes, s->error, nullptr, maxBytes);
  s->done.store(true, std::memory_order_release);
  state_ = std::move(s);
}

void AsyncFileRead::Cancel() {
  if (!state_) return;
  {
    std::lock_guard lock(state_->m);
    // A finished result is kept. Otherwise the outcome is filled in here, so Done() turns true at
    // once instead of when the worker notices the flag.
    if (!state_->done.load(std::memory_order_relaxed)) {
      state_->cancelled.store(true, std::memory_order_relaxed);
      state_->ok = false;
      state_->error = "cancelled";
      state_->done.store(true, std::memory_order_release);
    }
  }
  state_->cv.notify_all();
}

void AsyncFileRead::Wait() const {
  if (!state_) return;
  std::unique_lock lock(state_->m);
  // The predicate covers a read that finished before the wait began as well as spurious wake-ups.
  state_->cv.wait(lock, [&] { return state_->done.load(std::memory_order_relaxed); });
}

bool AsyncFileRead::Done() const { return state_ && state_->done.load(std::memory_order_acquire); }
bool AsyncFileRead::Ok() const { return Done() && state_->ok; }
const std::string& AsyncFileRead::Error() const { return Done() ? state_->error : kEmptyText; }
// The reference points into the current State, so it must not be kept across Start(), ReadNow() or
// a move assignment.
const std::vector<uint8_t>& AsyncFileRead::Bytes() const { return Done() ? state_->bytes : kEmptyBytes; }
std::string AsyncFileRead::Text() const {
  const auto& b = Bytes();
  return std::string(b.begin(), b.end());
}
const std::string& AsyncFileRead::Path() const { return state_ ? state_->path : kEmptyText; }

}  // namespace ri
