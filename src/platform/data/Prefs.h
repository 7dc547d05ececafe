#pragma once
// Stored preferences: typed values (32-bit int, float, text) under text keys,
// kept in an SQLite file. Every write is on disk when it returns: each one
// runs in its own transaction with full synchronous writes, and a Batch
// writes several keys in one transaction (all or nothing), which is how a
// value kept in two copies stays consistent.
//
// The store never touches what is not its own. Only a regular file that
// SQLite reads as no database (or a damaged one) is moved aside, to the first
// free name of path + ".corrupt", ".corrupt-2", ..., and a fresh store takes
// its place; nothing is ever deleted or replaced. A folder, device, FIFO or
// socket, a link to one or to nothing, an unreadable file and another
// program's database are refused: reported, left exactly as they are, and
// the store runs in memory (Refused() tells the caller, who may stop). A file
// another process holds locked past Open's wait, or a folder that cannot be
// made, is reported and the store runs in memory for this session. A file
// without write permission is opened read-only.
//
// One game session owns its file (an advisory lock held while it is open):
// a second session on the same file says so in one line, reads a copy of it
// and never writes to it, so two games never push each other's progress back.
//
// Keys may be any text (they are always bound as SQL parameters). Reading a
// key stored with another type gives the default. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ri {

class PrefsStore {
 public:
  // Several writes applied together by Write(): all of them or none.
  class Batch {
   public:
    Batch& SetInt(std::string_view key, int value);
    Batch& SetFloat(std::string_view key, float value);
    Batch& SetString(std::string_view key, std::string_view value);
    Batch& DeleteKey(std::string_view key);
    bool Empty() const { return ops_.empty(); }
    size_t Size() const { return ops_.size(); }

   private:
    friend class PrefsStore;
    struct Delete {};
    struct Op {
      std::string key;
      std::variant<int, float, std::string, Delete> value;
    };
    std::vector<Op> ops_;
  };

  PrefsStore();
  ~PrefsStore();
  PrefsStore(PrefsStore&&) noexcept;
  PrefsStore& operator=(PrefsStore&&) noexcept;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens (creating folders and the file as needed) the store at path.
  // Always leaves a usable store; returns true when it is backed by the file
  // at path, false when it fell back to memory. busyTimeoutMs: how long to
  // wait for another process's lock before giving up; only start-up waits
  // this long (a lock that ends within it loses nothing), later writes wait
  // briefly and are kept back (Poll).
  bool Open(const std::string& path, int busyTimeoutMs = 10000);
  // True when the last Open refused its path (see above).
  bool Refused() const;
  // Whether `path` may be used as a store without opening it: a regular,
  // readable file or nothing yet. False with a one-line reason otherwise.
  static bool CheckPath(const std::string& path, std::string* why);
  // A store that lives only in memory.
  void OpenInMemory();
  void Close();

  bool IsOpen() const;
  // True when values outlive the process (the store is backed by its file).
  bool IsPersistent() const;
  const std::string& Path() const;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  // Each returns false (and logs the reason) when the value could not be stored.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Applies every write of the batch in one transaction; on any failure none
  // of them is kept.
  bool Write(const Batch& batch);

  // Every key, sorted (developer tools and tests).
  std::vector<std::string> Keys() const;

  // Writes that met another process's lock on the file are not waited for:
  // after a brief wait they are kept (reads see them, the write returns true)
  // and said once on the error log; Poll, from the main loop, retries them
  // every quarter second without waiting, and Close waits for them a little
  // longer and reports any it still could not write.
  void Poll();
  size_t PendingWrites() const;
  // Another game session owns the file: this one read it at open and writes
  // nothing to it (said once at open).
  bool IsSharedReadOnly() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ri
