#include "platform/save/PreferenceStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"

namespace tk {
namespace {
constexpr std::string_view kModule = "save";
enum Kind : int { kKindInt = 0, kKindString = 1 };
constexpr int kRetryStepMs = 5;

PreferenceStore*& CurrentSlot() {
  static PreferenceStore* current = nullptr;
  return current;
}

// Binds a key as a parameter: keys and values never become SQL text.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}
}  // namespace

void PreferenceStore::StatementDeleter::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

Result<std::unique_ptr<PreferenceStore>> PreferenceStore::Open(const std::filesystem::path& file) {
  return Open(file, Options{});
}

Result<std::unique_ptr<PreferenceStore>> PreferenceStore::Open(const std::filesystem::path& file,
                                                               const Options& options) {
  const std::string name = file.string();
  if (file.empty()) return Error{"", "", "preference store: no file given"};
  // 1. The folder.
  std::error_code ec;
  const auto folder = file.parent_path();
  if (!folder.empty()) {
    std::filesystem::create_directories(folder, ec);
    if (ec) return Error{name, "", "cannot create the data folder " + folder.string() + ": " + ec.message()};
  }
  // 2. The connection; everything else is in Setup so the store closes on any failure.
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  store->file_ = file;
  int rc = sqlite3_open_v2(name.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    Error e = store->DbError("cannot open or create the preference store");
    Log::Error(kModule, e.ToString());
    return e;
  }
  if (Status s = store->Setup(options); !s) {
    Log::Error(kModule, s.error().ToString());
    return s.error();
  }
  Log::Info(kModule, "opened " + name + " (" + std::to_string(store->values_.size()) + " keys)");
  return store;
}

Status PreferenceStore::Setup(const Options& options) {
  // A second game on the same file waits for its turn instead of failing at once.
  sqlite3_busy_timeout(db_, options.busyTimeoutMs);
  sqlite3_extended_result_codes(db_, 1);
  if (sqlite3_db_readonly(db_, "main") == 1)
    return Error{file_.string(), "", "the preference store can only be opened read-only; the game needs to write it"};
  // A corrupt or foreign file fails here ("file is not a database"): it is reported, never replaced.
  // Switching the journal does not wait on the busy handler: two games starting together on a
  // new file retry here until the same timeout has passed.
  Statement mode;
  if (Status s = Prepare("PRAGMA journal_mode=WAL", mode); !s) return s;
  int rc;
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
  if (Status s = Exec("PRAGMA synchronous=FULL"); !s) return s;
  if (Status s = Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                      "ivalue INTEGER, svalue TEXT)");
      !s)
    return s;
  // A real committed write, so a folder or file that cannot be written is caught now, not at
  // the first save. user_version records the layout of the table.
  if (Status s = Exec("BEGIN IMMEDIATE; PRAGMA user_version=1; COMMIT"); !s) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return Error{file_.string(), "", "the preference store cannot be written: " + s.error().message};
  }
  {
    Statement check;
    if (Status s = Prepare("PRAGMA quick_check", check); !s) return s;
    if (sqlite3_step(check.get()) != SQLITE_ROW) return DbError("cannot check the preference store");
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok")
      return Error{file_.string(), "", std::string("the preference store is damaged (") + (verdict ? verdict : "?") +
                                           "); it was left untouched, move it away to start afresh"};
  }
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
    if (!key) continue;
    const int kind = sqlite3_column_int(rows.get(), 1);
    if (kind == kKindInt) {
      const sqlite3_int64 v = sqlite3_column_int64(rows.get(), 2);
      if (v < INT32_MIN || v > INT32_MAX) {
        Log::Warn(kModule, std::string("key ") + key + ": integer out of range, ignored");
        continue;
      }
      values_[key] = int32_t(v);
    } else if (kind == kKindString) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 3));
      const int n = sqlite3_column_bytes(rows.get(), 3);
      values_[key] = text ? std::string(text, size_t(n)) : std::string();
    } else {
      Log::Warn(kModule, std::string("key ") + key + ": unknown kind " + std::to_string(kind) + ", ignored");
    }
  }
  if (rc != SQLITE_DONE) return DbError("cannot read the preference store");
  return {};
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

PreferenceStore::~PreferenceStore() {
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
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
  if (auto w = warnedKeys_.find(key); w != warnedKeys_.end()) warnedKeys_.erase(w);
  if (!db_) return true;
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
  return RunWrite(s, key, "save");
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  if (!db_) return true;
  BindText(delete_.get(), 1, key);
  return RunWrite(delete_.get(), key, "delete");
}

bool PreferenceStore::DeleteAll() {
  values_.clear();
  warnedKeys_.clear();
  if (!db_) return true;
  return RunWrite(deleteAll_.get(), "(every key)", "clear");
}

bool PreferenceStore::RunWrite(sqlite3_stmt* stmt, std::string_view key, const char* what) {
  const int rc = sqlite3_step(stmt);
  const bool ok = rc == SQLITE_DONE;
  if (!ok)
    Log::Error(kModule, std::string("cannot ") + what + " key " + std::string(key) + " in " + file_.string() + ": " +
                            sqlite3_errmsg(db_) + " (the value is kept in memory only)");
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return ok;
}

Status PreferenceStore::CheckIntegrity() const {
  if (!db_) return {};
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &raw, nullptr) != SQLITE_OK)
    return DbError("cannot check the preference store");
  Statement check(raw);
  std::string verdict;
  int rc;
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
  Error e{file_.string(), "", message ? message : sqlite3_errmsg(db_)};
  sqlite3_free(message);
  return e;
}

Status PreferenceStore::Prepare(const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
    return DbError("cannot open the preference store");
  out.reset(raw);
  return {};
}

Error PreferenceStore::DbError(const std::string& what) const {
  if (!db_) return Error{file_.string(), "", what + ": out of memory"};
  std::string message = what + ": " + sqlite3_errmsg(db_);
  const int code = sqlite3_errcode(db_) & 0xff;
  if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
    message += "; the file is damaged or is not a preference store and was left as it is (move it away to start afresh)";
  return Error{file_.string(), "", message};
}

void PreferenceStore::WarnKind(std::string_view key, const char* wanted) const {
  if (!warnedKeys_.emplace(key).second) return;
  Log::Warn(kModule, "key " + std::string(key) + " does not hold " + wanted + "; the default is used");
}

PreferenceStore* PreferenceStore::Current() {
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
  // XDG asks that a relative value be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "tollkeep";
  const char* home = std::getenv("HOME");
  std::filesystem::path base;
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
