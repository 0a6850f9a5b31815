/*
 * Exercises the preference store against real files in temporary folders, in memory, and through
 * the current-store pointer that the whole process shares. The durability tests write through one
 * store, destroy it, and read back through a second one, so the values checked come from the file
 * and not from memory. Where the store itself would not produce a situation, a raw SQLite
 * connection or plain file writes set it up: odd rows, a held write lock, damaged pages. Log
 * output is observed by swapping the shared log sink for the lifetime of a capture object, so the
 * place where a test creates that object decides which lines it sees.
 */
#include "platform/save/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "TempFolder.h"
#include "platform/core/Log.h"

using tk::PreferenceStore;

namespace {
// Collects warning and error lines while alive.
class LogCapture {
 public:
  // SetSink hands back the sink it replaces, which is kept for the destructor. The new sink holds
  // a pointer to this object, so the object must stay where it is while the sink is installed.
  LogCapture() {
    old_ = tk::Log::SetSink([this](tk::LogLevel level, std::string_view module, std::string_view text) {
      // The comparison relies on the log levels being declared in rising order of severity.
      if (level >= tk::LogLevel::Warn) lines.push_back("[" + std::string(module) + "] " + std::string(text));
    });
  }
  // The destructor body runs before the members are destroyed, so the sink that writes into lines
  // is gone before lines is. Nested captures must end in reverse order, or an outer one would put
  // back the wrong sink.
  ~LogCapture() { tk::Log::SetSink(std::move(old_)); }
  // Searches the stored form of each line, so a part may also match the "[module] " prefix.
  bool Contains(std::string_view part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // Public so that tests can count lines as well as search them.
  std::vector<std::string> lines;

 private:
  tk::Log::Sink old_;
};

// Binary mode keeps every byte as stored, zero bytes included, so two results can be compared
// exactly. A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. A failed
// open is recorded and gives null, so callers assert the pointer before using it.
std::unique_ptr<PreferenceStore> OpenOk(const std::filesystem::path& file) {
  auto r = PreferenceStore::Open(file);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().ToString());
  return r.ok() ? std::move(*r) : nullptr;
}
}  // namespace

TEST(PreferenceStore, ReopenKeepsEveryValueAndKind) {
  TempFolder dir;
  const auto file = dir / "nested/data/prefs.db";  // folders are created
  // The quote in this key would end an SQL string literal early, so the key only survives if it
  // reaches SQLite as data and not as statement text.
  const std::string oddKey = "a'); DROP TABLE prefs; --";
  // The length 19 is given because the text holds a zero byte after 14 characters; built from the
  // bare literal, the string would stop there. The non-English tail adds multi-byte characters.
  const std::string oddValue = std::string("quote ' \" nul \0 end", 19) + " Tiếng Việt 한국어";
  {
    auto store = OpenOk(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->SetInt("Coin", 120));
    EXPECT_TRUE(store->SetInt("Coin", -7));  // overwrite
    EXPECT_TRUE(store->SetInt("Max", INT32_MAX));
    EXPECT_TRUE(store->SetInt("Min", INT32_MIN));
    EXPECT_TRUE(store->SetString("Language", "kr"));
    EXPECT_TRUE(store->SetString("Empty", ""));
    EXPECT_TRUE(store->SetString(oddKey, oddValue));
    EXPECT_TRUE(store->SetInt("Gone", 1));
    EXPECT_TRUE(store->DeleteKey("Gone"));
    EXPECT_TRUE(store->SetString("Flip", "text"));
    EXPECT_TRUE(store->SetInt("Flip", 3));  // a key may change kind
  }
  auto store = OpenOk(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Coin", 0), -7);
  EXPECT_EQ(store->GetInt("Max", 0), INT32_MAX);
  EXPECT_EQ(store->GetInt("Min", 0), INT32_MIN);
  EXPECT_EQ(store->GetString("Language", "en"), "kr");
  EXPECT_TRUE(store->HasKey("Empty"));
  EXPECT_EQ(store->GetString("Empty", "x"), "");
  EXPECT_EQ(store->GetString(oddKey, ""), oddValue);
  EXPECT_FALSE(store->HasKey("Gone"));
  EXPECT_EQ(store->GetInt("Flip", 0), 3);
  // Eleven calls leave seven keys: Coin, Max, Min, Language, Empty, the odd key and Flip. Coin and
  // Flip were written twice but count once, and Gone was deleted.
  EXPECT_EQ(store->KeyCount(), 7u);
  EXPECT_TRUE(store->CheckIntegrity().ok());
}

TEST(PreferenceStore, DeleteAllIsDurable) {
  TempFolder dir;
  const auto file = dir / "prefs.db";
  {
    auto store = OpenOk(file);
    ASSERT_TRUE(store);
    store->SetInt("A", 1);
    store->SetString("B", "b");
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("A"));
    store->SetInt("C", 3);  // the store goes on after a clear
  }
  auto store = OpenOk(file);
  ASSERT_TRUE(store);
  // One key means that A and B did not come back from the file and that the write made after the
  // clear did reach it.
  EXPECT_EQ(store->KeyCount(), 1u);
  EXPECT_EQ(store->GetInt("C", 0), 3);
}

TEST(PreferenceStore, WrongKindReadsGiveTheDefaultAndAreLogged) {
  auto store = PreferenceStore::OpenInMemory();
  store->SetString("Language", "vi");
  store->SetInt("Coin", 5);
  LogCapture log;
  // The stored kind decides, not the content: a mismatch returns the caller's default, and nothing
  // is converted between text and number.
  EXPECT_EQ(store->GetInt("Language", 7), 7);
  EXPECT_EQ(store->GetString("Coin", "none"), "none");
  EXPECT_EQ(store->GetInt("Missing", 9), 9);
  EXPECT_EQ(store->GetString("Missing", "d"), "d");
  EXPECT_TRUE(log.Contains("Language"));
  EXPECT_TRUE(log.Contains("Coin"));
  EXPECT_FALSE(log.Contains("Missing"));  // a missing key is normal, not odd data
  // The values themselves are untouched.
  EXPECT_EQ(store->GetString("Language", ""), "vi");
  EXPECT_EQ(store->GetInt("Coin", 0), 5);
}

TEST(PreferenceStore, OddRowsWrittenByOthersAreSkippedNotFatal) {
  TempFolder dir;
  const auto file = dir / "prefs.db";
  { ASSERT_TRUE(OpenOk(file)); }
  // The store opened and closed above has created the prefs table; this raw handle then adds rows
  // without passing through the store's own checks.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // The second column is the kind: 0 reads the integer in the third column, 1 reads the text in
  // the fourth. 'Big' is beyond the 32-bit maximum of 2147483647, and 7 is not a kind the store
  // accepts. SQLite's own column conversion would turn '12abc' into 12, 2.5 into 2 and 'abc' into
  // 0, so reading without checking the type would yield plausible wrong numbers.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO prefs VALUES('Big', 0, 9999999999, NULL);"
                         "INSERT INTO prefs VALUES('Strange', 7, 1, 'x');"
                         "INSERT INTO prefs VALUES('Good', 0, 4, NULL);"
                         // Values of another SQL type than their kind: never converted.
                         "INSERT INTO prefs VALUES('Text', 0, 'abc', NULL);"
                         "INSERT INTO prefs VALUES('Partial', 0, '12abc', NULL);"
                         "INSERT INTO prefs VALUES('Real', 0, 2.5, NULL);"
                         "INSERT INTO prefs VALUES('NoInt', 0, NULL, NULL);"
                         "INSERT INTO prefs VALUES('NoText', 1, NULL, NULL);"
                         "INSERT INTO prefs VALUES('Bytes', 1, NULL, x'00ff');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  // Installed before the open, so the count below covers lines logged while opening as well as
  // those logged by reads.
  LogCapture log;
  auto store = OpenOk(file);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->HasKey("Big"));
  EXPECT_FALSE(store->HasKey("Strange"));
  EXPECT_EQ(store->GetInt("Good", 0), 4);
  for (const char* key : {"Big", "Strange", "Text", "Partial", "Real", "NoInt", "NoText", "Bytes"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(store->HasKey(key));
    EXPECT_EQ(store->GetInt(key, -1), -1);
    EXPECT_EQ(store->GetString(key, "d"), "d");
    int lines = 0;
    // The leading "key " and the closing colon pin the whole name: "key Text:" does not match a
    // line about NoText. Three lookups of the key have run by now, so a total of one shows that
    // repeated reads add no lines.
    for (const auto& l : log.lines) lines += l.find(std::string("key ") + key + ":") != std::string::npos;
    EXPECT_EQ(lines, 1) << "logged once per key";
  }
}

// A file that is not a SQLite database, and one whose pages were damaged: the game keeps it
// aside as it was, starts on a fresh store and says so once.
TEST(PreferenceStore, DamagedFileIsKeptAsideAndAFreshStoreOpened) {
  // The replacement text is exactly 20 characters, so the file stays 8192 bytes long, but its
  // start no longer matches the signature of a SQLite file.
  auto junkFile = [](const std::filesystem::path& file) {
    std::string junk(8192, 'x');
    junk.replace(0, 20, "this is not sqlite!!");
    std::ofstream(file, std::ios::binary) << junk;
  };
  // Here the header stays valid and the damage sits deeper. The 400 values of 100 bytes make the
  // file at least 40000 bytes long, so the overwritten range from 4106 to 7105 lies well inside
  // it. The store is closed first, so the pages are in the main file when they are overwritten.
  auto damagedPages = [](const std::filesystem::path& file) {
    {
      auto store = PreferenceStore::Open(file);
      ASSERT_TRUE(store.ok());
      for (int i = 0; i < 400; ++i) (*store)->SetString("Key" + std::to_string(i), std::string(100, 'v'));
    }
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096 + 10);  // inside the table's pages, past the header
    const std::string garbage(3000, '\x5a');
    f.write(garbage.data(), std::streamsize(garbage.size()));
  };
  // The unary plus turns each lambda into a plain function pointer; two lambdas have different
  // types and could not share one list otherwise.
  for (auto make : {+junkFile, +damagedPages}) {
    TempFolder dir;
    const auto file = dir / "prefs.db";
    make(file);
    // Taken before the plain open below, so the later comparison shows that neither that failed
    // open nor the move aside changed a byte.
    const std::string before = ReadBytes(file);
    EXPECT_FALSE(PreferenceStore::Open(file).ok()) << "a plain open never replaces the file";
    LogCapture log;
    auto r = PreferenceStore::OpenOrSetAside(file);
    ASSERT_TRUE(r.ok()) << r.error().ToString();
    auto& store = *r;
    EXPECT_EQ(store->KeyCount(), 0u);
    EXPECT_TRUE(store->SetInt("Coin", 3));
    // Taking the notice also clears it, so the path is kept in a local for the checks that follow.
    const std::filesystem::path aside = store->TakeSetAsideNotice();
    EXPECT_TRUE(store->TakeSetAsideNotice().empty()) << "told once";
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(aside.parent_path(), dir.path());
    // rfind with position 0 can only match at the very start, which makes this a prefix test; the
    // rest of the name is left open.
    EXPECT_EQ(aside.filename().string().rfind("prefs.db.damaged-", 0), 0u) << aside;
    // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of bytes.
    EXPECT_TRUE(ReadBytes(aside) == before) << "the kept file is as it was";
    EXPECT_TRUE(log.Contains(aside.string()));
    store.reset();
    auto again = OpenOk(file);  // the fresh store is a sound one: the next start is quiet
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("Coin", 0), 3);
    EXPECT_TRUE(again->TakeSetAsideNotice().empty());
  }
}

TEST(PreferenceStore, FolderThatCannotBeCreatedIsRefusedAtOpen) {
  TempFolder dir;
  // A regular file stands where a folder is needed, so "sub" cannot be created below it, whatever
  // rights the user has.
  const auto plainFile = dir / "file";
  std::ofstream(plainFile) << "not a folder";
  auto r = PreferenceStore::Open(plainFile / "sub" / "prefs.db");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().ToString().find((plainFile / "sub" / "prefs.db").string()), std::string::npos)
      << r.error().ToString();
}

// Root ignores file permissions, so as root the open runs in a child that has become "nobody".
// The child exits 0 when the open was refused naming the file, 1 when it succeeded, 2 when the
// check could not be set up.
TEST(PreferenceStore, ReadOnlyFolderIsRefusedAtOpen) {
  TempFolder dir;
  const auto folder = dir / "locked";
  std::filesystem::create_directory(folder);
  const auto withFile = dir / "lockedWithFile";
  std::filesystem::create_directory(withFile);
  { ASSERT_TRUE(OpenOk(withFile / "prefs.db")); }  // an existing store the player cannot write
  // The three folders cover different obstacles: no file and no right to create one, an existing
  // file without write access, and a writable file whose folder refuses the journal beside it.
  const auto writableFile = dir / "writableFileInLockedFolder";
  std::filesystem::create_directory(writableFile);
  { ASSERT_TRUE(OpenOk(writableFile / "prefs.db")); }
  std::filesystem::permissions(writableFile / "prefs.db", std::filesystem::perms::all);  // but no journal
  namespace fs = std::filesystem;
  // Read and enter for everyone, write for nobody: the child can reach the files but cannot create
  // anything next to them.
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  // The temporary folder needs this too, because mkdtemp gives access to its owner alone and
  // "nobody" could not even pass through it.
  fs::permissions(dir.path(), readOnly);
  fs::permissions(folder, readOnly);
  fs::permissions(withFile, readOnly);
  fs::permissions(writableFile, readOnly);
  for (const auto& file : {folder / "prefs.db", withFile / "prefs.db", writableFile / "prefs.db"}) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        // The group must change first: once the user id is no longer root, the process has lost
        // the right to switch groups.
        if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(2);
      }
      auto r = PreferenceStore::Open(file);
      if (r.ok()) _exit(1);
      // Exit code 3 means refused, but without naming the file. _exit skips destructors, so the
      // child does not remove the temporary folder that the parent is still using.
      _exit(r.error().ToString().find(file.string()) != std::string::npos ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot drop to an unprivileged user here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << file << (WEXITSTATUS(status) == 1 ? ": opened" : ": file not named");
  }
  // Write access has to return before TempFolder's destructor runs, since an ordinary user cannot
  // delete entries from a read-only folder, and that destructor ignores errors.
  fs::permissions(dir.path(), fs::perms::owner_all);
  fs::permissions(folder, fs::perms::owner_all);
  fs::permissions(withFile, fs::perms::owner_all);
  fs::permissions(writableFile, fs::perms::owner_all);
}

TEST(PreferenceStore, CorruptFileIsReportedAndLeftUntouched) {
  TempFolder dir;
  const auto file = dir / "prefs.db";
  std::string junk(8192, 'x');
  junk.replace(0, 20, "this is not sqlite!!");
  std::ofstream(file, std::ios::binary) << junk;
  LogCapture log;
  auto r = PreferenceStore::Open(file);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().file, file.string());
  EXPECT_FALSE(r.error().message.empty());
  EXPECT_FALSE(log.lines.empty());
  // Compared with the bytes first written, so a partial repair, a truncation or a new header would
  // show.
  EXPECT_EQ(ReadBytes(file), junk);
}

TEST(PreferenceStore, WriteLockedTooLongIsLoggedAndKeptInMemory) {
  TempFolder dir;
  const auto file = dir / "prefs.db";
  PreferenceStore::Options quick;
  // The blocked write below gives up after 50 milliseconds, which keeps the test short.
  quick.busyTimeoutMs = 50;
  auto r = PreferenceStore::Open(file, quick);
  ASSERT_TRUE(r.ok()) << r.error().ToString();
  auto& store = *r;
  ASSERT_TRUE(store->SetInt("Coin", 1));
  // Another writer holds the file.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait until the first
  // write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    // The false result speaks only of the file: memory already holds 2, as the next line shows, so
    // the running game goes on with the new value.
    EXPECT_FALSE(store->SetInt("Coin", 2));
    EXPECT_EQ(store->GetInt("Coin", 0), 2);
    EXPECT_TRUE(log.Contains("Coin"));
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Once free again, writes succeed (the failed statement was reset properly).
  EXPECT_TRUE(store->SetInt("Coin", 3));
  store.reset();
  auto again = OpenOk(file);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetInt("Coin", 0), 3);
}

TEST(PreferenceStore, CurrentFallsBackToMemoryAndIsClearedWithItsStore) {
  PreferenceStore::SetCurrent(nullptr);
  // With no store set, Current still returns a usable one; its empty File marks it as living in
  // memory only.
  PreferenceStore* fallback = PreferenceStore::Current();
  ASSERT_NE(fallback, nullptr);
  EXPECT_TRUE(fallback->File().empty());
  EXPECT_TRUE(fallback->SetInt("FallbackKey", 4));
  EXPECT_EQ(PreferenceStore::Current()->GetInt("FallbackKey", 0), 4);
  {
    auto store = PreferenceStore::OpenInMemory();
    // SetCurrent takes a bare pointer and the unique_ptr stays the owner. Nothing resets the
    // pointer before the scope ends, so the store's own destruction has to do it.
    PreferenceStore::SetCurrent(store.get());
    EXPECT_EQ(PreferenceStore::Current(), store.get());
    EXPECT_FALSE(PreferenceStore::Current()->HasKey("FallbackKey"));
  }
  // Destroying the current store never leaves a dangling current.
  EXPECT_EQ(PreferenceStore::Current(), fallback);
  // The fallback outlives this test, so its key is removed to keep it from showing up in a later
  // test of the same process.
  fallback->DeleteAll();
}

TEST(PreferenceStore, DefaultFolderFollowsXdgThenHome) {
  // Copies the value, because a later setenv may invalidate the pointer from getenv. An unset
  // variable gives nullopt, which keeps it apart from one set to an empty text.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(PreferenceStore::DefaultFolder(), std::filesystem::path("/data/xdg/tollkeep"));
  // A relative path is treated as if the variable were unset, so the result is the same as after
  // the unsetenv below.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(PreferenceStore::DefaultFolder(), std::filesystem::path("/home/player/.local/share/tollkeep"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(PreferenceStore::DefaultFolder(), std::filesystem::path("/home/player/.local/share/tollkeep"));
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v) setenv(name, v->c_str(), 1); else unsetenv(name);
  };
  // The environment belongs to the whole process, so both variables go back to their earlier
  // state, including being unset.
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}
