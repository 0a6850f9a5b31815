/*
 * Keeps a map of keys to integers or strings in memory and mirrors its changes into one SQLite
 * table. Opening runs through OpenFile, Connect and Setup, which checks the file, prepares the
 * write statements and ends with LoadAll filling the map. Reads touch only the map. A write
 * changes the map first, then goes through RunWrite, which also checks that the files on disk are
 * still the ones opened and otherwise lets Reconnect write the map out again. Damage found on the
 * way sets damaged_, which decides whether OpenOrSetAside gives up or starts on a fresh file.
 */
#include "platform/save/PreferenceStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"
#include "platform/save/BrowserSaves.h"

namespace tk {
namespace {
constexpr std::string_view kModule = "save";
// These numbers are stored in the kind column, so changing one would make existing files read
// wrongly.
enum Kind : int { kKindInt = 0, kKindString = 1 };
constexpr int kRetryStepMs = 5;

// Returns a reference, so Current, SetCurrent and the destructor all work on the same slot.
PreferenceStore*& CurrentSlot() {
  static PreferenceStore* current = nullptr;
  return current;
}

// "text \"12abc\"", "nothing", ... for a log line about a stored value of the wrong type.
std::string SqlTypeName(sqlite3_stmt* stmt, int column) {
  // The type is asked before the text is fetched, because sqlite3_column_text may convert the
  // value and change the answer.
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_BLOB: return "binary data";
    case SQLITE_NULL: return "nothing";
    default: {
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      std::string text = t ? t : "";
      // A text of 30 bytes is logged as its first 24 followed by "...", which keeps a long value
      // from flooding the log.
      if (text.size() > 24) text = text.substr(0, 24) + "...";
      return "the text \"" + text + "\"";
    }
  }
}

// Binds a key as a parameter: keys and values never become SQL text.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // The length is passed because a string_view need not end in a zero byte. SQLITE_TRANSIENT makes
  // SQLite take its own copy, so the caller's text may go away before the statement runs.
  sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}
}  // namespace

void PreferenceStore::StatementDeleter::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

Result<std::unique_ptr<PreferenceStore>> PreferenceStore::Open(const std::filesystem::path& file) {
  return OpenFile(file, Options{}, nullptr);
}

Result<std::unique_ptr<PreferenceStore>> PreferenceStore::Open(const std::filesystem::path& file,
                                                               const Options& options) {
  return OpenFile(file, options, nullptr);
}

Result<std::unique_ptr<PreferenceStore>> PreferenceStore::OpenFile(const std::filesystem::path& file,
                                                                   const Options& options, bool* damaged) {
  const std::string name = file.string();
  // SQLite takes an empty name as a request for a temporary database, whose values would vanish on
  // close, so it is refused here.
  if (file.empty()) return Error{"", "", "preference store: no file given"};
  // 1. The folder.
  std::error_code ec;
  const auto folder = file.parent_path();
  if (!folder.empty()) {
    std::filesystem::create_directories(folder, ec);
    // The error code is tested and not the return value, which is also false when the folder
    // already exists.
    if (ec) return Error{name, "", "cannot create the data folder " + folder.string() + ": " + ec.message()};
  }
  // 2. The connection; the store closes on any failure.
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  store->file_ = file;
  store->options_ = options;
  if (Status s = store->Connect(options); !s) {
    // Copied out before the return destroys the store that holds the flag.
    if (damaged) *damaged = store->damaged_;
    Log::Error(kModule, s.error().ToString());
    return s.error();
  }
  // Runs after Connect, because Setup's committed write guarantees that the journal file exists
  // and has an identity to remember.
  store->RememberFiles();
  Log::Info(kModule, "opened " + name + " (" + std::to_string(store->values_.size()) + " keys)");
  return store;
}

Result<std::unique_ptr<PreferenceStore>> PreferenceStore::OpenOrSetAside(const std::filesystem::path& file) {
  return OpenOrSetAside(file, Options{});
}

Result<std::unique_ptr<PreferenceStore>> PreferenceStore::OpenOrSetAside(const std::filesystem::path& file,
                                                                         const Options& options) {
  bool damaged = false;
  auto store = OpenFile(file, options, &damaged);
  // Only damage leads further. A locked file or a full disk returns its error here and the file
  // stays where it is. The failed store is already destroyed, so its connection is closed before
  // the renames below.
  if (store || !damaged) return store;
  // The damaged file and its journal files move together, so the kept copy stays as it was.
  char stamp[32] = "unknown-time";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::error_code ec;
  std::filesystem::path aside = file.string() + ".damaged-" + stamp;
  // A second damaged file within the same second gets "-2" after the stamp, the next "-3", so an
  // earlier kept copy is not overwritten.
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = file.string() + ".damaged-" + stamp + "-" + std::to_string(n);
  std::filesystem::rename(file, aside, ec);
  // Without this stop the open below would meet the same damaged file again.
  if (ec)
    return Error{file.string(), "", "the preference store is damaged and cannot be moved aside to " + aside.string() +
                                        ": " + ec.message()};
  // SQLite finds a journal by the database's name plus the suffix, so each one takes the new name
  // of its database. Left behind, an old journal would sit beside the fresh file under the name
  // that file's own journal needs.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path journal = file.string() + suffix;
    if (std::filesystem::exists(journal, ec)) std::filesystem::rename(journal, aside.string() + suffix, ec);
  }
  Log::Warn(kModule, "the preference store " + file.string() + " is damaged: kept as " + aside.string() +
                         "; starting on a fresh store");
  // Passes no damage flag: a failure of the fresh store is returned as it is and nothing is set
  // aside a second time.
  store = OpenFile(file, options, nullptr);
  if (store) (*store)->setAside_ = aside;
  return store;
}

Status PreferenceStore::Connect(const Options& options) {
  // The flag sticks once set, so each new connection starts with it cleared.
  damaged_ = false;
  int rc = sqlite3_open_v2(file_.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands out a connection even when opening fails. db_ keeps it, so DbError can
  // read the message and the owner still closes it.
  if (rc != SQLITE_OK) return DbError("cannot open or create the preference store");
  return Setup(options);
}

Status PreferenceStore::Setup(const Options& options) {
  // A second game on the same file waits for its turn instead of failing at once.
  sqlite3_busy_timeout(db_, options.busyTimeoutMs);
  // Codes now carry details in their higher bits, which is why comparisons in this class mask with
  // 0xff: 261, a form of busy, gives 261 & 0xff = 5, which is SQLITE_BUSY.
  sqlite3_extended_result_codes(db_, 1);
  // SQLite may fall back to read-only access on a write-protected file although read-write was
  // asked for, so a successful open proves nothing yet.
  if (sqlite3_db_readonly(db_, "main") == 1)
    return Error{file_.string(), "", "the preference store can only be opened read-only; the game needs to write it"};
  // A corrupt or foreign file fails here ("file is not a database"): it is reported, never replaced.
  // Switching the journal does not wait on the busy handler: two games starting together on a
  // new file retry here until the same timeout has passed.
#ifdef __EMSCRIPTEN__
  // A browser page has no shared memory for the journal's index: one connection holds the file
  // alone, and the index lives in its own memory.
  if (Status s = Exec("PRAGMA locking_mode=EXCLUSIVE"); !s) return s;
#endif
  Statement mode;
  if (Status s = Prepare("PRAGMA journal_mode=WAL", mode); !s) return s;
  int rc;
  // Only the sleeps are counted. With a timeout of 3000 ms and steps of 5 ms the statement is
  // tried up to 601 times with 600 sleeps between; a timeout of 0 gives one try.
  for (int waited = 0;; waited += kRetryStepMs) {
    rc = sqlite3_step(mode.get());
    if ((rc & 0xff) != SQLITE_BUSY || waited >= options.busyTimeoutMs) break;
    sqlite3_reset(mode.get());
    std::this_thread::sleep_for(std::chrono::milliseconds(kRetryStepMs));
  }
  if (rc != SQLITE_ROW) return DbError("cannot read the preference store");
  const char* got = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
  if (!got || std::string_view(got) != "wal")
    return Error{file_.string(), "", std::string("the preference store refused its journal mode (got ") +
                                         (got ? got : "nothing") + ")"};
  mode.reset();
  // Checked before anything is written, so a damaged file is kept as it was found.
  {
    Statement check;
    if (Status s = Prepare("PRAGMA quick_check", check); !s) return s;
    if (sqlite3_step(check.get()) != SQLITE_ROW) return DbError("cannot check the preference store");
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") {
      damaged_ = true;
      return Error{file_.string(), "", std::string("the preference store is damaged (") + (verdict ? verdict : "?") +
                                           ")"};
    }
  }
  // This setting belongs to the connection and is not stored in the file, so every connect must
  // make it again.
  if (Status s = Exec("PRAGMA synchronous=FULL"); !s) return s;
#ifdef __EMSCRIPTEN__
  // Every write copies the changed files out to IndexedDB: the journal stays a few pages long.
  if (Status s = Exec("PRAGMA wal_autocheckpoint=8; PRAGMA journal_size_limit=65536"); !s) return s;
#endif
  if (Status s = Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                      "ivalue INTEGER, svalue TEXT)");
      !s)
    return s;
  // A real committed write, so a folder or file that cannot be written is caught now, not at
  // the first save. user_version records the layout of the table.
  if (Status s = Exec("BEGIN IMMEDIATE; PRAGMA user_version=1; COMMIT"); !s) {
    // If BEGIN succeeded and a later statement failed, the transaction is still open. The error
    // text was copied by Exec, so the rollback cannot change it.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return Error{file_.string(), "", "the preference store cannot be written: " + s.error().message};
  }
  // Preparing needs the table to exist, so this follows CREATE TABLE. On a known key all three
  // other columns are replaced, so a key can change between integer and string.
  if (Status s = Prepare("INSERT INTO prefs(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4) "
                         "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, ivalue=excluded.ivalue, "
                         "svalue=excluded.svalue",
                         upsert_);
      !s)
    return s;
  if (Status s = Prepare("DELETE FROM prefs WHERE key = ?1", delete_); !s) return s;
  if (Status s = Prepare("DELETE FROM prefs", deleteAll_); !s) return s;
  return LoadAll();
}

Status PreferenceStore::LoadAll() {
  Statement rows;
  if (Status s = Prepare("SELECT key, kind, ivalue, svalue FROM prefs", rows); !s) return s;
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
    // A row without a readable key cannot be looked up by anyone, so it is passed over.
    if (!key) continue;
    const int kind = sqlite3_column_int(rows.get(), 1);
    // A value stored as another SQL type would be converted silently ("12abc" as 12).
    if (kind == kKindInt && sqlite3_column_type(rows.get(), 2) != SQLITE_INTEGER) {
      Log::Warn(kModule, std::string("key ") + key + ": an integer key holding " + SqlTypeName(rows.get(), 2) +
                             "; treated as missing");
      // Skipping affects memory only: the row stays in the file until the key is written or
      // deleted.
      continue;
    }
    if (kind == kKindString && sqlite3_column_type(rows.get(), 3) != SQLITE_TEXT) {
      Log::Warn(kModule, std::string("key ") + key + ": a string key holding " + SqlTypeName(rows.get(), 3) +
                             "; treated as missing");
      continue;
    }
    if (kind == kKindInt) {
      const sqlite3_int64 v = sqlite3_column_int64(rows.get(), 2);
      // The column holds 64 bits. Without this test 2147483648 would be narrowed to -2147483648.
      if (v < INT32_MIN || v > INT32_MAX) {
        Log::Warn(kModule, std::string("key ") + key + ": integer out of range, ignored");
        continue;
      }
      values_[key] = int32_t(v);
    } else if (kind == kKindString) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 3));
      // Asked after the text was fetched, so it counts the bytes of that same text. Using the
      // count keeps zero bytes inside a string.
      const int n = sqlite3_column_bytes(rows.get(), 3);
      values_[key] = text ? std::string(text, size_t(n)) : std::string();
    } else {
      Log::Warn(kModule, std::string("key ") + key + ": unknown kind " + std::to_string(kind) + ", ignored");
    }
  }
  // The loop also ends on an error. Treating that as the end would open the store with some of its
  // values silently absent.
  if (rc != SQLITE_DONE) return DbError("cannot read the preference store");
  return {};
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

PreferenceStore::~PreferenceStore() {
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
  // The statements are finalized by hand because members are destroyed only after this body, and
  // sqlite3_close refuses a connection that still has statements.
  upsert_.reset();
  delete_.reset();
  deleteAll_.reset();
  if (db_) sqlite3_close(db_);
}

int PreferenceStore::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (const int32_t* v = std::get_if<int32_t>(&it->second)) return *v;
  WarnKind(key, "an integer");
  return def;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  WarnKind(key, "a string");
  return std::string(def);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PreferenceStore::SetInt(std::string_view key, int value) { return WriteValue(key, Value(int32_t(value))); }

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  return WriteValue(key, Value(std::string(value)));
}

bool PreferenceStore::WriteValue(std::string_view key, const Value& value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), value);
  else
    it->second = value;
  // A new value starts afresh: a later read as the wrong kind is logged again.
  if (auto w = warnedKeys_.find(key); w != warnedKeys_.end()) warnedKeys_.erase(w);
  // Keeps a key from being in both values_ and deletedKeys_, which Reconnect relies on to know
  // whether the key should exist.
  if (auto d = deletedKeys_.find(key); d != deletedKeys_.end()) deletedKeys_.erase(d);
  if (!db_) return true;
  const bool ok = RunWrite(BindUpsert(key, value), key, "save");
  // Reported only after success, since BrowserSaves keeps a list of writes the store has
  // committed.
  if (ok) BrowserSaves::Committed(file_, key, value);
  return ok;
}

// Fills the shared upsert statement, which must be run before the next key is bound. The column of
// the other kind is set to null: the integer 7 is stored as kind 0, ivalue 7, svalue null.
sqlite3_stmt* PreferenceStore::BindUpsert(std::string_view key, const Value& value) {
  sqlite3_stmt* s = upsert_.get();
  BindText(s, 1, key);
  if (const int32_t* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(s, 2, kKindInt);
    sqlite3_bind_int(s, 3, *i);
    sqlite3_bind_null(s, 4);
  } else {
    sqlite3_bind_int(s, 2, kKindString);
    sqlite3_bind_null(s, 3);
    BindText(s, 4, std::get<std::string>(value));
  }
  return s;
}

// The step for Reconnect's transaction. Unlike RunWrite it does not check the files on disk, which
// could start another Reconnect inside the running one.
bool PreferenceStore::RunStatement(sqlite3_stmt* stmt) {
  const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return ok;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  // Recorded even when the key was not in memory, because another process may have put it in the
  // file.
  deletedKeys_.emplace(key);
  if (!db_) return true;
  BindText(delete_.get(), 1, key);
  const bool ok = RunWrite(delete_.get(), key, "delete");
  if (ok) BrowserSaves::Committed(file_, key, std::nullopt);
  return ok;
}

bool PreferenceStore::DeleteAll() {
  // The names are taken before the map is cleared, so a later Reconnect can delete these keys
  // again.
  for (const auto& [key, value] : values_) deletedKeys_.insert(key);
  values_.clear();
  warnedKeys_.clear();
  if (!db_) return true;
  const bool ok = RunWrite(deleteAll_.get(), "(every key)", "clear");
  if (ok) BrowserSaves::Cleared(file_);
  return ok;
}

bool PreferenceStore::RunWrite(sqlite3_stmt* stmt, std::string_view key, const char* what) {
  const int rc = sqlite3_step(stmt);
  const bool ok = rc == SQLITE_DONE;
  // The message is read before the reset, because sqlite3_errmsg describes the latest call on the
  // connection.
  if (!ok)
    Log::Error(kModule, std::string("cannot ") + what + " key " + std::string(key) + " in " + file_.string() + ": " +
                            sqlite3_errmsg(db_) + " (the value is kept in memory only)");
  // Must come before KeepJournalOnDisk: a Reconnect there finalizes this statement, and stmt may
  // not be touched afterwards.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  // A committed write is durable only while the journal it went to is the one on disk.
  return KeepJournalOnDisk() && ok;
}

Status PreferenceStore::CheckIntegrity() const {
  if (!db_) return {};
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &raw, nullptr) != SQLITE_OK)
    return DbError("cannot check the preference store");
  Statement check(raw);
  std::string verdict;
  int rc;
  // Each problem is a row of its own and they are joined with "; ". A sound file gives the single
  // row "ok", so any other text below is a failure.
  while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
    const char* line = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict.empty()) verdict += "; ";
    verdict += line ? line : "?";
  }
  if (rc != SQLITE_DONE) return DbError("cannot check the preference store");
  if (verdict != "ok") return Error{file_.string(), "", "integrity check: " + verdict};
  return {};
}

Status PreferenceStore::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
  // Looks at the error code while it is still that of the failed statement.
  NoteDamage();
  Error e{file_.string(), "", message ? message : sqlite3_errmsg(db_)};
  sqlite3_free(message);
  return e;
}

// On success `out` owns the statement and finalizes whatever it held before; on failure it is left
// unchanged.
Status PreferenceStore::Prepare(const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
    return DbError("cannot open the preference store");
  out.reset(raw);
  return {};
}

// Call it directly after the failing SQLite call, since another call on the connection could
// replace the message and code it reads.
Error PreferenceStore::DbError(const std::string& what) const {
  if (!db_) return Error{file_.string(), "", what + ": out of memory"};
  std::string message = what + ": " + sqlite3_errmsg(db_);
  if (NoteDamage()) message += "; the file is damaged or is not a preference store";
  return Error{file_.string(), "", message};
}

bool PreferenceStore::NoteDamage() const {
  // The mask folds detailed codes into their family: 779, a corrupt index, gives 779 & 0xff = 11,
  // which is SQLITE_CORRUPT.
  const int code = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_OK;
  if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) damaged_ = true;
  return damaged_;
}

PreferenceStore::FileId PreferenceStore::StatFile(const std::string& path) {
  struct stat st {};
  // A missing file gives 0, 0, which differs from the identity of a file that existed when it was
  // remembered.
  if (stat(path.c_str(), &st) != 0) return {};
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

void PreferenceStore::RememberFiles() {
  databaseId_ = StatFile(file_.string());
  journalId_ = StatFile(file_.string() + "-wal");
}

bool PreferenceStore::KeepJournalOnDisk() {
  // While this connection is open the journal is never removed by SQLite itself (only the last
  // connection to close does that), so a missing or different file was deleted or replaced.
  if (StatFile(file_.string()) == databaseId_ && StatFile(file_.string() + "-wal") == journalId_) return true;
  Log::Warn(kModule, "the journal or the file of " + file_.string() +
                         " was deleted or replaced while the game ran; reopening it and writing every value again");
  return Reconnect();
}

// Opens the file anew and merges it with memory. With a=1, b=2 in memory, c deleted, and a=5, c=3,
// d=4 in the file, both end up with a=1, b=2, d=4.
bool PreferenceStore::Reconnect() {
  upsert_.reset();
  delete_.reset();
  deleteAll_.reset();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  ++reopens_;
  // Moved away because Connect ends in LoadAll, which fills values_ with what the file holds.
  auto mine = std::move(values_);
  values_.clear();
  Status s = Connect(options_);
  if (!s) {
    Log::Error(kModule, s.error().ToString() + " (values are kept in memory only from now on)");
    // Setup may have failed after preparing some statements, and those must go before the
    // connection can close.
    upsert_.reset();
    delete_.reset();
    deleteAll_.reset();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    values_ = std::move(mine);
    return false;
  }
  // What this game holds wins over what the file kept; keys only in the file (another game's)
  // stay, and keys this game deleted are deleted again.
  auto onDisk = std::move(values_);
  values_ = std::move(mine);
  // One transaction covers all the writes, so the file gets the whole set or none of it.
  bool ok = Exec("BEGIN IMMEDIATE").ok();
  for (const std::string& key : deletedKeys_) {
    if (!ok) break;
    BindText(delete_.get(), 1, key);
    ok = RunStatement(delete_.get());
  }
  for (const auto& [key, value] : values_) {
    if (!ok) break;
    ok = RunStatement(BindUpsert(key, value));
  }
  if (ok) ok = Exec("COMMIT").ok();
  if (!ok) {
    Log::Error(kModule, "cannot write the values again to " + file_.string() + ": " + sqlite3_errmsg(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  // Adds only keys that memory lacks, as emplace leaves an existing entry alone. Deleted keys are
  // filtered out because onDisk was read before they were deleted again.
  for (auto& [key, value] : onDisk)
    if (!deletedKeys_.count(key)) values_.emplace(key, std::move(value));
  // The reopened files have new identities; with the old ones the next write would reconnect
  // again.
  RememberFiles();
  return ok;
}

void PreferenceStore::WarnKind(std::string_view key, const char* wanted) const {
  // The set remembers which keys were reported, so a read repeated every frame logs one line.
  if (!warnedKeys_.emplace(key).second) return;
  Log::Warn(kModule, "key " + std::string(key) + " does not hold " + wanted + "; the default is used");
}

PreferenceStore* PreferenceStore::Current() {
  // Values written to the fallback stay there: setting a store later does not carry them over.
  if (PreferenceStore* store = CurrentSlot()) return store;
  // Never destroyed, so it is never cleared from the slot it does not occupy.
  static PreferenceStore* fallback = [] {
    Log::Warn(kModule, "no preference store is open: values are kept in memory only");
    return OpenInMemory().release();
  }();
  return fallback;
}

void PreferenceStore::SetCurrent(PreferenceStore* store) { CurrentSlot() = store; }

std::filesystem::path PreferenceStore::DefaultFolder() {
#ifdef __EMSCRIPTEN__
  return BrowserSaves::Folder();
#endif
  // XDG asks that a relative value be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "tollkeep";
  const char* home = std::getenv("HOME");
  std::filesystem::path base;
  // An empty HOME counts as unset. The user database is asked next, and the working directory is
  // the last resort.
  if (home && home[0] != '\0') {
    base = home;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
    base = pw->pw_dir;
  } else {
    base = ".";
  }
  return base / ".local" / "share" / "tollkeep";
}

}  // namespace tk
