#include "platform/data/Prefs.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/Page.h"

namespace ri {
namespace fs = std::filesystem;

namespace {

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
    for (sqlite3_stmt** s : {&get, &put, &del, &delAll, &keys, &begin, &commit, &rollback}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    persistent = false;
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
      rc = sqlite3_prepare_v2(db, st.sql, -1, st.s, nullptr);
      if (rc != SQLITE_OK) {
        // A "prefs" table of another shape: some other program's too.
        why = "its prefs table is not a preferences store's (" + Message() + ")";
        Close();
        return OpenResult::foreign;
      }
    }
    return OpenResult::ok;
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

  // Runs the writes in one transaction; on a failure rolls all of them back.
  template <class Each>
  bool Transaction(std::string_view what, Each&& each) {
    if (!db) {
      log::ErrorF("Cannot save preferences ({}): the store is not open", what);
      return false;
    }
    if (!Step(begin)) {
      log::ErrorF("Cannot save preferences ({}): {}", what, Message());
      return false;
    }
    if (each() && Step(commit)) {
      if (persistent) page::PersistSaves();
      return true;
    }
    const std::string message = Message();
    // COMMIT may have failed with the transaction still open: end it.
    if (!sqlite3_get_autocommit(db)) Step(rollback);
    log::ErrorF("Cannot save preferences ({}): {}; nothing was changed", what, message);
    return false;
  }

  // Looks the key up; calls read(kind, stmt) on a hit. False on a miss.
  template <class Read>
  bool Lookup(std::string_view key, Read&& read) const {
    if (!db) return false;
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
  OpenResult r = m.TryOpen(path, busyTimeoutMs, readOnly, why);
  if (r == OpenResult::ok) {
    m.persistent = true;
    if (readOnly || sqlite3_db_readonly(m.db, "main") == 1)
      log::ErrorF("Preferences file {} is read-only; changes will not be saved", path);
    return true;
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
  m.persistent = true;
  return true;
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

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  int result = defaultValue;
  if (impl_) {
    impl_->Lookup(key, [&](int kind, sqlite3_stmt* s) {
      if (kind != kInt || sqlite3_column_type(s, 1) != SQLITE_INTEGER) return;
      const sqlite3_int64 v = sqlite3_column_int64(s, 1);
      if (v >= INT_MIN && v <= INT_MAX) result = int(v);
    });
  }
  return result;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  float result = defaultValue;
  if (impl_) {
    impl_->Lookup(key, [&](int kind, sqlite3_stmt* s) {
      if (kind == kFloat && sqlite3_column_type(s, 1) == SQLITE_FLOAT) result = float(sqlite3_column_double(s, 1));
    });
  }
  return result;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::string result(defaultValue);
  if (impl_) {
    impl_->Lookup(key, [&](int kind, sqlite3_stmt* s) {
      if (kind != kText || sqlite3_column_type(s, 1) != SQLITE_TEXT) return;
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
  return impl_->Transaction("delete all", [&] { return impl_->Step(impl_->delAll); });
}

bool PrefsStore::Write(const Batch& batch) {
  if (!impl_) return false;
  if (batch.Empty()) return true;
  const std::string what = batch.Size() == 1 ? batch.ops_[0].key : batch.ops_[0].key + " and others";
  return impl_->Transaction(what, [&] {
    for (const Batch::Op& op : batch.ops_)
      if (!impl_->PutOne(op.key, op)) return false;
    return true;
  });
}

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> out;
  if (!impl_ || !impl_->db) return out;
  StmtUse use(impl_->keys);
  while (sqlite3_step(impl_->keys) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(impl_->keys, 0));
    out.emplace_back(text ? text : "", size_t(sqlite3_column_bytes(impl_->keys, 0)));
  }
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
