// The preference store: every saved value of the game, a persistent map from text keys to a
// 32-bit integer or a string, kept in one SQLite database in the player's data folder.
// Reads come from an in-memory copy loaded at open; every write is committed at once and is
// durable (WAL journal, synchronous FULL) when the call returns. Call from the game thread only.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/core/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tk {

class PreferenceStore {
 public:
  // The database file's name inside the data folder.
  static constexpr std::string_view kFileName = "prefs.db";

  struct Options {
    // How long a write waits for another process holding the file before it gives up (ms).
    int busyTimeoutMs = 3000;
  };

  // Opens (creating the folder and the file when missing) the store at `file` and loads every
  // value. Fails with an Error naming the file when the folder cannot be created or written, or
  // the file is not a sound database; the file is never deleted or replaced. The caller owns it.
  static Result<std::unique_ptr<PreferenceStore>> Open(const std::filesystem::path& file);
  static Result<std::unique_ptr<PreferenceStore>> Open(const std::filesystem::path& file, const Options& options);
  // As Open, but a file that is damaged or not a SQLite database is renamed aside (with its
  // journal files) to "<file>.damaged-<yyyymmdd-hhmmss>" and a fresh store is opened in its place;
  // TakeSetAsideNotice() then names the kept file once. Other failures are returned as by Open.
  static Result<std::unique_ptr<PreferenceStore>> OpenOrSetAside(const std::filesystem::path& file);
  static Result<std::unique_ptr<PreferenceStore>> OpenOrSetAside(const std::filesystem::path& file,
                                                                 const Options& options);
  // A store with no file: values live until it is destroyed (tests, the no-store fallback).
  static std::unique_ptr<PreferenceStore> OpenInMemory();

  // Closes the database; clears Current() when this store is current.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Reads from memory. A missing key, or a key holding the other kind of value, gives `def`
  // (the kind mismatch is logged once per key).
  int GetInt(std::string_view key, int def) const;
  std::string GetString(std::string_view key, std::string_view def) const;
  bool HasKey(std::string_view key) const;
  size_t KeyCount() const { return values_.size(); }

  // Writes change memory at once and commit to disk before returning. The result is false when
  // the disk write failed (logged with the key); the value in memory changes anyway.
  bool SetInt(std::string_view key, int value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Runs the database's full integrity check; an Error when it reports anything but "ok".
  // Always ok for a store with no file.
  Status CheckIntegrity() const;
  // The database file; empty for a store with no file.
  const std::filesystem::path& File() const { return file_; }
  // Where a damaged file was kept when this store was opened in its place; empty once taken
  // (the player is told once) or when nothing was set aside.
  std::filesystem::path TakeSetAsideNotice() { return std::exchange(setAside_, {}); }
  // How often the connection was reopened because its journal or file was replaced or deleted.
  int Reopens() const { return reopens_; }

  // The store the game reads and writes (not owned; set by whoever opened it). When none is set
  // this returns a store with no file, so reads give defaults and writes are kept in memory only.
  static PreferenceStore* Current();
  static void SetCurrent(PreferenceStore* store);

  // $XDG_DATA_HOME/tollkeep, else ~/.local/share/tollkeep; in the web build the folder the
  // browser keeps (BrowserSaves).
  static std::filesystem::path DefaultFolder();

 private:
  using Value = std::variant<int32_t, std::string>;
  struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  // Identity of a file on disk (0, 0 when it does not exist).
  struct FileId {
    unsigned long long device = 0, inode = 0;
    bool operator==(const FileId&) const = default;
  };

  PreferenceStore() = default;
  // Open's steps; `damaged` is set when the failure is a damaged or foreign file.
  static Result<std::unique_ptr<PreferenceStore>> OpenFile(const std::filesystem::path& file, const Options& options,
                                                           bool* damaged);
  Status Connect(const Options& options);  // opens db_ and runs Setup
  Status Setup(const Options& options);  // the steps of Open once the connection exists
  // After a write: when the journal or the database file on disk is no longer the one this
  // connection writes (deleted or replaced by hand), what was written may not survive a crash.
  // Reconnects and writes every value held in memory again; false when that failed.
  bool KeepJournalOnDisk();
  bool Reconnect();
  void RememberFiles();
  static FileId StatFile(const std::string& path);
  bool NoteDamage() const;  // marks damaged_ when the last error was NOTADB or CORRUPT
  Status Exec(const char* sql);
  Status Prepare(const char* sql, Statement& out);
  Status LoadAll();
  // Steps a bound write statement to completion and resets it; logs a failure with `key`.
  bool RunWrite(sqlite3_stmt* stmt, std::string_view key, const char* what);
  bool WriteValue(std::string_view key, const Value& value);
  sqlite3_stmt* BindUpsert(std::string_view key, const Value& value);
  bool RunStatement(sqlite3_stmt* stmt);  // steps and resets, without logging
  Error DbError(const std::string& what) const;
  void WarnKind(std::string_view key, const char* wanted) const;

  std::filesystem::path file_;
  std::filesystem::path setAside_;
  Options options_;
  FileId journalId_, databaseId_;
  int reopens_ = 0;
  mutable bool damaged_ = false;  // the last failure was a damaged or foreign file
  sqlite3* db_ = nullptr;
  Statement upsert_, delete_, deleteAll_;
  std::map<std::string, Value, std::less<>> values_;
  mutable std::set<std::string, std::less<>> warnedKeys_;
  std::set<std::string, std::less<>> deletedKeys_;  // deleted since open (written again on a reconnect)
};

}  // namespace tk
