#include "platform/data/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/Page.h"

namespace ri {
namespace fs = std::filesystem;

namespace {

// A database file is at least one page of 512 bytes; a shorter file that is
// not empty holds no store.
constexpr off_t kSmallestStore = 512;

// A write waits this long for another process's lock before it is kept in
// memory and retried later (Poll), so a locked file never stalls a frame.
constexpr int kWriteWaitMs = 20;
// Between retries of writes kept back by a lock.
constexpr auto kRetryEvery = std::chrono::milliseconds(250);
// What Close waits for a lock before the writes kept back are given up.
constexpr int kCloseWaitMs = 2000;

// Stored kinds of value.
enum Kind : int { kInt = 1, kFloat = 2, kText = 3 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

// Resets a statement (and drops its bindings) when it leaves scope, so a
// cached statement is always ready for its next use.
struct StmtUse {
  sqlite3_stmt* s;
  explicit StmtUse(sqlite3_stmt* st) : s(st) {}
  ~StmtUse() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

bool BindText(sqlite3_stmt* s, int i, std::string_view v) {
  if (v.size() > size_t(INT_MAX)) return false;
  return sqlite3_bind_text(s, i, v.data(), int(v.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// busy: another process holds the file locked. notDatabase: SQLite reads
// the file as no database, or as a damaged one. foreign: a sound database
// that is not a preferences store. failed: anything else (I/O, permissions).
enum class OpenResult { ok, busy, notDatabase, foreign, failed };

// What kind of node a file-system status names, for messages.
const char* NodeKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// True when nothing at all (not even a dangling link) has this name.
bool NothingAt(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// Renames from -> to, never replacing anything already at `to`. False with
// errno set (EEXIST when `to` is taken).
bool RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
  errno = ENOSYS;  // a browser's file system has no renameat2 (and no other process)
#else
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
#endif
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: check, then rename.
  if (!NothingAt(to)) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Moves a bad store file (and the journal files beside it) to the first of
// path.corrupt, path.corrupt-2, ... under which none of them exists. Never
// replaces or deletes anything. Returns the name used; empty on failure,
// with `why` filled.
std::string MoveAside(const std::string& path, std::string& why) {
  static constexpr const char* kSidecars[] = {"-journal", "-wal", "-shm"};
  for (int n = 1; n <= 1000; ++n) {
    const std::string aside = path + ".corrupt" + (n == 1 ? std::string() : "-" + std::to_string(n));
    bool free = NothingAt(aside);
    for (const char* suffix : kSidecars) free = free && NothingAt(aside + suffix);
    if (!free) continue;
    if (!RenameNoReplace(path, aside)) {
      if (errno == EEXIST) continue;  // taken in the meantime
      why = std::strerror(errno);
      return {};
    }
    // A left-over journal must not be replayed into the fresh store.
    for (const char* suffix : kSidecars)
      if (!NothingAt(path + suffix)) RenameNoReplace(path + suffix, aside + suffix);
    return aside;
  }
  why = "every name from .corrupt to .corrupt-1000 is taken";
  return {};
}

}  // namespace

struct PrefsStore::Impl {
  sqlite3* db = nullptr;
  std::string path;
  bool persistent = false;
  std::string refused;  // why the last Open left its path alone
  // The session's hold on its file: one game owns its save (an advisory
  // lock on a descriptor of our own, apart from SQLite's locks).
  int ownerFd = -1;
  bool sharedReadOnly = false;  // another game owns the file; this one saves nothing
  // Writes that met another process's lock: the last value of each key, in
  // one transaction when the lock is gone. Reads see them meanwhile.
  std::map<std::string, Batch::Op, std::less<>> pending;
  std::chrono::steady_clock::time_point nextRetry{};
  bool lockReported = false;  // the current run of kept-back writes was said
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  sqlite3_stmt* keys = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;

  ~Impl() { Close(); }

  void Close() {
    if (db && !pending.empty()) {
      sqlite3_busy_timeout(db, kCloseWaitMs);
      if (!FlushPending()) {
        log::ErrorF("Preferences file {} stayed locked by another process; {} value(s) of this session could not be "
                    "saved",
                    path, pending.size());
      }
    }
    pending.clear();
    lockReported = false;
    for (sqlite3_stmt** s : {&get, &put, &del, &delAll, &keys, &begin, &commit, &rollback}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    persistent = false;
    sharedReadOnly = false;
    // Only after SQLite has closed the file: closing a descriptor of it drops
    // this process's POSIX locks on it.
    if (ownerFd >= 0) ::close(ownerFd);
    ownerFd = -1;
  }

  // Takes the file for this session. False when another session has it.
  bool TakeOwnership(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return true;  // nothing to hold; SQLite's own locks still apply
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool taken = errno == EWOULDBLOCK;
      ::close(fd);
      return !taken;
    }
    ownerFd = fd;
    return true;
  }

  // Copies the open file store into memory and goes on there.
  bool SnapshotToMemory(std::string& why) {
    sqlite3* mem = nullptr;
    if (sqlite3_open_v2(":memory:", &mem, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      why = "no memory for a copy";
      sqlite3_close_v2(mem);
      return false;
    }
    sqlite3_backup* b = sqlite3_backup_init(mem, "main", db, "main");
    const int rc = b ? sqlite3_backup_step(b, -1) : SQLITE_ERROR;
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
      why = sqlite3_errmsg(mem);
      sqlite3_close_v2(mem);
      return false;
    }
    const std::string keep = path;
    Close();
    db = mem;
    path = keep;
    return PrepareStatements(why);
  }

  std::string Message() const { return db ? sqlite3_errmsg(db) : "not open"; }

  // Opens the database at `file` and checks it is a sound preferences
  // store (an empty or new file becomes one). Nothing is written before the
  // file has proved to be a sound database that holds no other program's
  // tables. On failure closes it again and says why.
  OpenResult TryOpen(const std::string& file, int busyTimeoutMs, bool readOnly, std::string& why) {
    Close();
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    auto failed = [&](int code) {
      why = db ? Message() : sqlite3_errstr(code);
      const int primary = code & 0xff;
      Close();
      if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return OpenResult::busy;
      if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return OpenResult::notDatabase;
      return OpenResult::failed;
    };
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // The structure check catches damage that opening alone does not.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    rc = sqlite3_step(check);
    std::string report;
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      report = text ? text : "no report";
    }
    const bool sound = rc == SQLITE_ROW && report == "ok";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failed(rc);
    if (!sound) {
      why = "damaged: " + report;
      Close();
      return OpenResult::notDatabase;
    }
    // A database of some other program is not ours to change or replace.
    sqlite3_stmt* tables = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT count(*), count(CASE WHEN name = 'prefs' THEN 1 END) FROM sqlite_master",
                            -1, &tables, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    rc = sqlite3_step(tables);
    const int entries = rc == SQLITE_ROW ? sqlite3_column_int(tables, 0) : 0;
    const bool hasPrefs = rc == SQLITE_ROW && sqlite3_column_int(tables, 1) == 1;
    sqlite3_finalize(tables);
    if (rc != SQLITE_ROW) return failed(rc);
    if (entries > 0 && !hasPrefs) {
      why = "it holds another program's tables";
      Close();
      return OpenResult::foreign;
    }
    if (hasPrefs) {
      // Ours has the key as its primary key: without it a write adds a row
      // beside the old one, and the old value is read for ever.
      sqlite3_stmt* shape = nullptr;
      rc = sqlite3_prepare_v2(db,
                              "SELECT count(CASE WHEN name = 'key' AND pk = 1 THEN 1 END), count(CASE WHEN pk > 0 "
                              "THEN 1 END), count(CASE WHEN name IN ('kind', 'value') THEN 1 END) "
                              "FROM pragma_table_info('prefs')",
                              -1, &shape, nullptr);
      if (rc != SQLITE_OK) return failed(rc);
      rc = sqlite3_step(shape);
      const bool ours = rc == SQLITE_ROW && sqlite3_column_int(shape, 0) == 1 && sqlite3_column_int(shape, 1) == 1 &&
                        sqlite3_column_int(shape, 2) == 2;
      sqlite3_finalize(shape);
      if (rc != SQLITE_ROW) return failed(rc);
      if (!ours) {
        why = "its prefs table is not a preferences store's (the key is not its primary key)";
        Close();
        return OpenResult::foreign;
      }
    }
    if (!readOnly) {
      // A rollback journal with full syncs: a write is on disk when its
      // transaction commits, and a crash mid-write rolls back on next open.
      for (const char* sql : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL", kSchema}) {
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
      }
    } else if (!hasPrefs) {
      why = "it is read-only and holds no preferences";
      Close();
      return OpenResult::failed;
    }
    if (!PrepareStatements(why)) return OpenResult::foreign;
    return OpenResult::ok;
  }

  bool PrepareStatements(std::string& why) {
    struct {
      sqlite3_stmt** s;
      const char* sql;
    } const statements[] = {
        {&get, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&put, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&del, "DELETE FROM prefs WHERE key = ?1"},
        {&delAll, "DELETE FROM prefs"},
        {&keys, "SELECT key FROM prefs ORDER BY key"},
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
    };
    for (const auto& st : statements) {
      if (sqlite3_prepare_v2(db, st.sql, -1, st.s, nullptr) != SQLITE_OK) {
        // A "prefs" table of another shape: some other program's too.
        why = "its prefs table is not a preferences store's (" + Message() + ")";
        Close();
        return false;
      }
    }
    return true;
  }

  // A kept-back value, handed to the read callback the way a stored one is:
  // as a one-row statement of (kind, value).
  template <class Read>
  bool LookupPending(const Batch::Op& op, Read& read) const {
    if (std::holds_alternative<Batch::Delete>(op.value)) return false;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT ?1, ?2", -1, &s, nullptr) != SQLITE_OK) return false;
    int kind = kText;
    if (const int* i = std::get_if<int>(&op.value)) {
      kind = kInt;
      sqlite3_bind_int64(s, 2, *i);
    } else if (const float* f = std::get_if<float>(&op.value)) {
      kind = kFloat;
      sqlite3_bind_double(s, 2, double(*f));
    } else if (const std::string* t = std::get_if<std::string>(&op.value)) {
      BindText(s, 2, *t);
    }
    sqlite3_bind_int(s, 1, kind);
    const bool row = sqlite3_step(s) == SQLITE_ROW;
    if (row) read(kind, s);
    sqlite3_finalize(s);
    return row;
  }

  bool Step(sqlite3_stmt* s) {
    StmtUse use(s);
    const int rc = sqlite3_step(s);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
  }

  bool PutOne(std::string_view key, const Batch::Op& op) {
    if (std::holds_alternative<Batch::Delete>(op.value)) {
      StmtUse use(del);
      if (!BindText(del, 1, key)) return false;
      return sqlite3_step(del) == SQLITE_DONE;
    }
    StmtUse use(put);
    if (!BindText(put, 1, key)) return false;
    bool bound = false;
    if (const int* i = std::get_if<int>(&op.value)) {
      bound = sqlite3_bind_int(put, 2, kInt) == SQLITE_OK && sqlite3_bind_int64(put, 3, *i) == SQLITE_OK;
    } else if (const float* f = std::get_if<float>(&op.value)) {
      bound = sqlite3_bind_int(put, 2, kFloat) == SQLITE_OK && sqlite3_bind_double(put, 3, double(*f)) == SQLITE_OK;
    } else if (const std::string* t = std::get_if<std::string>(&op.value)) {
      bound = sqlite3_bind_int(put, 2, kText) == SQLITE_OK && BindText(put, 3, *t);
    }
    return bound && sqlite3_step(put) == SQLITE_DONE;
  }

  static bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

  int StepCode(sqlite3_stmt* s) {
    StmtUse use(s);
    return sqlite3_step(s);
  }

  // Runs the writes in one transaction; on a failure rolls all of them back.
  // *busy (when given) is set when the failure was another process's lock;
  // the caller then keeps the writes and says so itself.
  template <class Each>
  bool Transaction(std::string_view what, Each&& each, bool* busy = nullptr) {
    if (!db) {
      log::ErrorF("Cannot save preferences ({}): the store is not open", what);
      return false;
    }
    int rc = StepCode(begin);
    if (rc != SQLITE_DONE) {
      if (busy && IsBusy(rc)) return !(*busy = true);
      log::ErrorF("Cannot save preferences ({}): {}", what, Message());
      return false;
    }
    if (each()) {
      rc = StepCode(commit);
      if (rc == SQLITE_DONE) {
        if (persistent) page::PersistSaves();
        return true;
      }
    } else {
      rc = sqlite3_extended_errcode(db);
    }
    const std::string message = Message();
    // COMMIT may have failed with the transaction still open: end it.
    if (!sqlite3_get_autocommit(db)) Step(rollback);
    if (busy && IsBusy(rc)) return !(*busy = true);
    log::ErrorF("Cannot save preferences ({}): {}; nothing was changed", what, message);
    return false;
  }

  // Writes the ops, or keeps them for later when the file is locked. True
  // when they are written or kept.
  bool WriteOps(std::string_view what, const std::vector<Batch::Op>& ops) {
    if (sharedReadOnly) return true;  // said once at open: this session saves nothing to the file
    if (!pending.empty()) {
      // Behind writes already kept back: keep these too, in order, and try all.
      for (const Batch::Op& op : ops) pending.insert_or_assign(op.key, op);
      FlushPending();
      return true;
    }
    bool busy = false;
    const bool ok = Transaction(what, [&] {
      for (const Batch::Op& op : ops)
        if (!PutOne(op.key, op)) return false;
      return true;
    }, &busy);
    if (ok || !busy) return ok;
    for (const Batch::Op& op : ops) pending.insert_or_assign(op.key, op);
    nextRetry = std::chrono::steady_clock::now() + kRetryEvery;
    if (!lockReported) {
      log::ErrorF("Preferences file {} is locked by another process; the save ({}) is kept and retried", path, what);
      lockReported = true;
    }
    return true;
  }

  // One attempt at the writes kept back. True when none is left.
  bool FlushPending() {
    if (pending.empty()) return true;
    bool busy = false;
    const bool ok = Transaction("kept back by a lock", [&] {
      for (const auto& [key, op] : pending)
        if (!PutOne(key, op)) return false;
      return true;
    }, &busy);
    if (ok) {
      log::DebugF("Preferences file {}: {} value(s) kept back by a lock are saved", path, pending.size());
      pending.clear();
      lockReported = false;
      return true;
    }
    if (!busy) {
      // Not a lock: reported by the transaction; keeping them would retry for ever.
      pending.clear();
      lockReported = false;
    }
    nextRetry = std::chrono::steady_clock::now() + kRetryEvery;
    return false;
  }

  // Looks the key up; calls read(kind, stmt) on a hit. False on a miss.
  template <class Read>
  bool Lookup(std::string_view key, Read&& read) const {
    if (!db) return false;
    if (const auto it = pending.find(key); it != pending.end()) return LookupPending(it->second, read);
    StmtUse use(get);
    if (!BindText(get, 1, key)) return false;
    const int rc = sqlite3_step(get);
    if (rc == SQLITE_ROW) {
      read(sqlite3_column_int(get, 0), get);
      return true;
    }
    if (rc != SQLITE_DONE) log::ErrorF("Cannot read preference {}: {}", key, Message());
    return false;
  }
};

PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>()) {}
PrefsStore::~PrefsStore() = default;
PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;

bool PrefsStore::CheckPath(const std::string& path, std::string* why) {
  auto no = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    const int err = errno;
    if (err == ENOENT) {
      // Nothing there yet (a new store), unless a link points at nothing:
      // the store would then appear wherever the link leads.
      struct stat link {};
      if (::lstat(path.c_str(), &link) == 0) return no("is a link to nothing");
      return true;
    }
    if (err == ENOTDIR) return true;  // a file in the way of the folder: reported when the folder is made
    return no(std::string("cannot be read: ") + std::strerror(err));
  }
  if (!S_ISREG(st.st_mode)) return no(std::string("is ") + NodeKind(st.st_mode) + ", not a preferences file");
  if (::access(path.c_str(), R_OK) != 0) return no(std::string("cannot be read: ") + std::strerror(errno));
  return true;
}

bool PrefsStore::Open(const std::string& path, int busyTimeoutMs) {
  if (!impl_) impl_ = std::make_unique<Impl>();
  Impl& m = *impl_;
  m.Close();
  m.refused.clear();
  m.path = path;
  auto inMemory = [&] {
    OpenInMemory();
    m.path = path;
    return false;
  };
  // Left exactly as it is: the store runs in memory and says why.
  auto refuse = [&](const std::string& why) {
    log::ErrorF("Preferences file {} {}; it is left as it is and preferences are not saved", path, why);
    inMemory();
    m.refused = why;
    return false;
  };

  std::string why;
  if (!CheckPath(path, &why)) return refuse(why);
  const fs::path parent = fs::path(path).parent_path();
  std::error_code ec;
  if (!parent.empty() && !fs::is_directory(parent, ec)) {
    fs::create_directories(parent, ec);
    if (ec) {
      log::ErrorF("Cannot make the folder {} for the preferences file: {}; preferences are kept in memory and not saved",
                  parent.string(), ec.message());
      return inMemory();
    }
  }

  // A file without write permission is only read, whoever runs the game.
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  const bool readOnly = exists && ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0);
  // Whatever the first wait, a write afterwards waits only briefly.
  auto opened = [&] {
    m.persistent = true;
    sqlite3_busy_timeout(m.db, kWriteWaitMs);
    if (m.TakeOwnership(path)) return true;
    // Another game has this save: read it, never write it.
    std::string copyWhy;
    if (!m.SnapshotToMemory(copyWhy)) {
      log::ErrorF("Preferences file {} is in use by another game, and cannot be copied ({}); this session starts from "
                  "defaults and saves nothing",
                  path, copyWhy);
      inMemory();
      return false;
    }
    m.sharedReadOnly = true;
    log::ErrorF("Preferences file {} is in use by another game; this session reads it and saves nothing", path);
    return false;
  };
  OpenResult r;
  if (exists && st.st_size > 0 && st.st_size < kSmallestStore) {
    // SQLite would take a few stray bytes for an empty database and write
    // over them: treated as the damaged file it is.
    why = "only " + std::to_string(st.st_size) + (st.st_size == 1 ? " byte" : " bytes") + ", too short for a store";
    r = OpenResult::notDatabase;
  } else {
    r = m.TryOpen(path, busyTimeoutMs, readOnly, why);
  }
  if (r == OpenResult::ok) {
    if (readOnly || sqlite3_db_readonly(m.db, "main") == 1)
      log::ErrorF("Preferences file {} is read-only; changes will not be saved", path);
    return opened();
  }
  if (r == OpenResult::busy) {
    log::ErrorF("Preferences file {} is locked by another process ({}); preferences are kept in memory and not saved",
                path, why);
    return inMemory();
  }
  if (r == OpenResult::foreign) return refuse("is not a preferences store: " + why);
  if (r == OpenResult::failed) return refuse("cannot be opened (" + why + ")");

  // Not a database, or a damaged one. Only a regular file of our own is
  // moved aside, never whatever a link points at.
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISREG(link.st_mode))
    return refuse("is unreadable or corrupted (" + why + ") and is a link, not a file of the game's own");
  std::string moveWhy;
  const std::string aside = MoveAside(path, moveWhy);
  if (aside.empty()) {
    log::ErrorF("Preferences file {} is unreadable or corrupted ({}) and cannot be moved aside: {}; preferences are "
                "kept in memory and not saved",
                path, why, moveWhy);
    return inMemory();
  }
  log::ErrorF("Preferences file {} is unreadable or corrupted ({}); moved it to {} and started a fresh store", path,
              why, aside);
  r = m.TryOpen(path, busyTimeoutMs, false, why);
  if (r != OpenResult::ok) {
    log::ErrorF("Cannot make a fresh preferences file {} ({}); preferences are kept in memory and not saved", path, why);
    return inMemory();
  }
  return opened();
}

void PrefsStore::OpenInMemory() {
  if (!impl_) impl_ = std::make_unique<Impl>();
  std::string why;
  if (impl_->TryOpen(":memory:", 0, false, why) != OpenResult::ok) log::ErrorF("Cannot make an in-memory preferences store: {}", why);
  impl_->path.clear();
}

void PrefsStore::Close() {
  if (impl_) impl_->Close();
}

bool PrefsStore::IsOpen() const { return impl_ && impl_->db; }
bool PrefsStore::IsPersistent() const { return impl_ && impl_->persistent; }
bool PrefsStore::Refused() const { return impl_ && !impl_->refused.empty(); }
const std::string& PrefsStore::Path() const {
  static const std::string kNone;
  return impl_ ? impl_->path : kNone;
}

namespace {
const char* KindName(int kind) {
  switch (kind) {
    case kInt: return "a whole number";
    case kFloat: return "a number";
    default: return "a text";
  }
}
const char* StoredName(sqlite3_stmt* s) {
  switch (sqlite3_column_type(s, 1)) {
    case SQLITE_INTEGER: return "a whole number";
    case SQLITE_FLOAT: return "a number";
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "binary data";
    default: return "empty";
  }
}
// The value is stored as `kind` (its kind column and its own type agree).
bool StoredAs(int kind, int wanted, sqlite3_stmt* s) {
  static constexpr int kSqlType[] = {0, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT};
  return kind == wanted && sqlite3_column_type(s, 1) == kSqlType[wanted];
}
// A stored value of another kind than asked for reads as the default, and
// says so (an edited or foreign store, never one the game wrote).
void WrongKind(std::string_view key, int wanted, int kind, sqlite3_stmt* s) {
  const char* stored = (kind == kInt || kind == kFloat || kind == kText) ? KindName(kind) : "of an unknown kind";
  if (kind == wanted) stored = StoredName(s);
  log::ErrorF("Stored preference {} is {}, not {}; reading its default", key, stored, KindName(wanted));
}
}  // namespace

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  int result = defaultValue;
  if (impl_) {
    impl_->Lookup(key, [&](int kind, sqlite3_stmt* s) {
      if (!StoredAs(kind, kInt, s)) return WrongKind(key, kInt, kind, s);
      const sqlite3_int64 v = sqlite3_column_int64(s, 1);
      if (v >= INT_MIN && v <= INT_MAX) result = int(v);
      else log::ErrorF("Stored preference {} ({}) is out of range; reading its default", key, int64_t(v));
    });
  }
  return result;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  float result = defaultValue;
  if (impl_) {
    impl_->Lookup(key, [&](int kind, sqlite3_stmt* s) {
      if (!StoredAs(kind, kFloat, s)) return WrongKind(key, kFloat, kind, s);
      result = float(sqlite3_column_double(s, 1));
    });
  }
  return result;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::string result(defaultValue);
  if (impl_) {
    impl_->Lookup(key, [&](int kind, sqlite3_stmt* s) {
      if (!StoredAs(kind, kText, s)) return WrongKind(key, kText, kind, s);
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      result.assign(text ? text : "", size_t(sqlite3_column_bytes(s, 1)));
    });
  }
  return result;
}

bool PrefsStore::HasKey(std::string_view key) const {
  return impl_ && impl_->Lookup(key, [](int, sqlite3_stmt*) {});
}

bool PrefsStore::SetInt(std::string_view key, int value) { return Write(Batch().SetInt(key, value)); }
bool PrefsStore::SetFloat(std::string_view key, float value) { return Write(Batch().SetFloat(key, value)); }
bool PrefsStore::SetString(std::string_view key, std::string_view value) { return Write(Batch().SetString(key, value)); }
bool PrefsStore::DeleteKey(std::string_view key) { return Write(Batch().DeleteKey(key)); }

bool PrefsStore::DeleteAll() {
  if (!impl_) return false;
  if (impl_->sharedReadOnly) return true;
  impl_->pending.clear();
  return impl_->Transaction("delete all", [&] { return impl_->Step(impl_->delAll); });
}

bool PrefsStore::Write(const Batch& batch) {
  if (!impl_) return false;
  if (batch.Empty()) return true;
  const std::string what = batch.Size() == 1 ? batch.ops_[0].key : batch.ops_[0].key + " and others";
  return impl_->WriteOps(what, batch.ops_);
}

void PrefsStore::Poll() {
  if (!impl_ || impl_->pending.empty() || !impl_->db) return;
  if (std::chrono::steady_clock::now() < impl_->nextRetry) return;
  // A try that never waits: the frame goes on whatever the other process does.
  sqlite3_busy_timeout(impl_->db, 0);
  impl_->FlushPending();
  sqlite3_busy_timeout(impl_->db, kWriteWaitMs);
}

size_t PrefsStore::PendingWrites() const { return impl_ ? impl_->pending.size() : 0; }
bool PrefsStore::IsSharedReadOnly() const { return impl_ && impl_->sharedReadOnly; }

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> out;
  if (!impl_ || !impl_->db) return out;
  StmtUse use(impl_->keys);
  while (sqlite3_step(impl_->keys) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(impl_->keys, 0));
    std::string key(text ? text : "", size_t(sqlite3_column_bytes(impl_->keys, 0)));
    if (!impl_->pending.contains(key)) out.push_back(std::move(key));
  }
  for (const auto& [key, op] : impl_->pending)
    if (!std::holds_alternative<Batch::Delete>(op.value)) out.push_back(key);
  std::sort(out.begin(), out.end());
  return out;
}

PrefsStore::Batch& PrefsStore::Batch::SetInt(std::string_view key, int value) {
  ops_.push_back({std::string(key), value});
  return *this;
}
PrefsStore::Batch& PrefsStore::Batch::SetFloat(std::string_view key, float value) {
  ops_.push_back({std::string(key), value});
  return *this;
}
PrefsStore::Batch& PrefsStore::Batch::SetString(std::string_view key, std::string_view value) {
  ops_.push_back({std::string(key), std::string(value)});
  return *this;
}
PrefsStore::Batch& PrefsStore::Batch::DeleteKey(std::string_view key) {
  ops_.push_back({std::string(key), Delete{}});
  return *this;
}

}  // namespace ri
