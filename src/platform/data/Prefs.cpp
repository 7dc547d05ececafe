#include "platform/data/Prefs.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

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

enum class OpenResult { ok, busy, bad };

}  // namespace

struct PrefsStore::Impl {
  sqlite3* db = nullptr;
  std::string path;
  bool persistent = false;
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
  // store. On failure closes it again and says why.
  OpenResult TryOpen(const std::string& file, int busyTimeoutMs, std::string& why) {
    Close();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    auto failed = [&](int code) {
      why = db ? Message() : sqlite3_errstr(code);
      const int primary = code & 0xff;
      Close();
      return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? OpenResult::busy : OpenResult::bad;
    };
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // A rollback journal with full syncs: a write is on disk when its
    // transaction commits, and a crash mid-write rolls back on next open.
    for (const char* sql : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL", kSchema}) {
      rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return failed(rc);
    }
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
      return OpenResult::bad;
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
      if (rc != SQLITE_OK) return failed(rc);  // e.g. a database of some other shape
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
    if (each() && Step(commit)) return true;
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

bool PrefsStore::Open(const std::string& path, int busyTimeoutMs) {
  if (!impl_) impl_ = std::make_unique<Impl>();
  Impl& m = *impl_;
  m.Close();
  m.path = path;
  auto inMemory = [&] {
    OpenInMemory();
    m.path = path;
    return false;
  };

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

  std::string why;
  OpenResult r = m.TryOpen(path, busyTimeoutMs, why);
  if (r == OpenResult::ok) {
    m.persistent = true;
    if (sqlite3_db_readonly(m.db, "main") == 1)
      log::ErrorF("Preferences file {} is read-only; changes will not be saved", path);
    return true;
  }
  if (r == OpenResult::busy) {
    log::ErrorF("Preferences file {} is locked by another process ({}); preferences are kept in memory and not saved",
                path, why);
    return inMemory();
  }

  // Unreadable or corrupted: keep the bad file (and any journal beside it,
  // which must not be replayed into the fresh store) for inspection.
  const std::string aside = path + ".corrupt";
  log::ErrorF("Preferences file {} is unreadable or corrupted ({}); moving it to {} and starting a fresh store", path,
              why, aside);
  fs::remove_all(aside, ec);
  fs::rename(path, aside, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    log::ErrorF("Cannot move {} aside: {}; preferences are kept in memory and not saved", path, ec.message());
    return inMemory();
  }
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::error_code ignored;
    if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
  }
  r = m.TryOpen(path, busyTimeoutMs, why);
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
  if (impl_->TryOpen(":memory:", 0, why) != OpenResult::ok) log::ErrorF("Cannot make an in-memory preferences store: {}", why);
  impl_->path.clear();
}

void PrefsStore::Close() {
  if (impl_) impl_->Close();
}

bool PrefsStore::IsOpen() const { return impl_ && impl_->db; }
bool PrefsStore::IsPersistent() const { return impl_ && impl_->persistent; }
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
