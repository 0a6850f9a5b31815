// The store shared with other processes: killed writers and two games on one file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/save/PreferenceStore.h"

using tk::PreferenceStore;

namespace {
// Reads one reported value; false at the end of the pipe.
bool ReadValue(int fd, int& out) {
  char* p = reinterpret_cast<char*>(&out);
  size_t got = 0;
  while (got < sizeof out) {
    const ssize_t n = read(fd, p + got, sizeof out - got);
    if (n <= 0) return false;
    got += size_t(n);
  }
  return true;
}

// Child side: counts up from what is stored, reporting each value once SetInt has returned.
[[noreturn]] void CountForever(const std::filesystem::path& file, int reportFd) {
  auto r = PreferenceStore::Open(file);
  if (!r.ok()) _exit(2);
  PreferenceStore& store = **r;
  for (int v = store.GetInt("Counter", 0) + 1;; ++v) {
    if (!store.SetInt("Counter", v)) _exit(3);
    if (write(reportFd, &v, sizeof v) != sizeof v) _exit(4);
  }
}

// The log sink is shared with the parent's copy; children keep quiet.
class QuietLog {
 public:
  QuietLog() { old_ = tk::Log::SetSink([](tk::LogLevel, std::string_view, std::string_view) {}); }
  ~QuietLog() { tk::Log::SetSink(std::move(old_)); }

 private:
  tk::Log::Sink old_;
};
}  // namespace

TEST(PreferenceStoreProcess, KilledWriterNeverLosesAReportedValue) {
  TempFolder dir;
  const auto file = dir / "prefs.db";
  QuietLog quiet;
  std::mt19937 rng(12345);
  int lastReported = 0;
  for (int round = 0; round < 120; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      CountForever(file, fds[1]);
    }
    close(fds[1]);
    // A random moment: after some reported writes (none at times, so the open is hit too),
    // plus a random slice of the next write.
    const int wanted = int(rng() % 12);
    int v = 0;
    for (int i = 0; i < wanted && ReadValue(fds[0], v); ++i) lastReported = v;
    usleep(useconds_t(rng() % 3000));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    while (ReadValue(fds[0], v)) lastReported = v;  // what it reported before it died
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself, status "
                                     << WEXITSTATUS(status);

    auto r = PreferenceStore::Open(file);
    ASSERT_TRUE(r.ok()) << "round " << round << ": " << r.error().ToString();
    const tk::Status integrity = (*r)->CheckIntegrity();
    ASSERT_TRUE(integrity.ok()) << "round " << round << ": " << integrity.error().ToString();
    const int stored = (*r)->GetInt("Counter", 0);
    ASSERT_GE(stored, lastReported) << "round " << round;
    // At most the one write in flight when the kill came may be there unreported.
    ASSERT_LE(stored, lastReported + 1) << "round " << round;
    lastReported = stored;
  }
  EXPECT_GT(lastReported, 120);  // the rounds really wrote
}

TEST(PreferenceStoreProcess, TwoGamesWritingOneFileKeepBothSets) {
  TempFolder dir;
  const auto file = dir / "prefs.db";  // created by whichever child comes first
  constexpr int kKeys = 150;
  QuietLog quiet;
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  pid_t pids[2];
  const char* prefixes[2] = {"A", "B"};
  for (int c = 0; c < 2; ++c) {
    pids[c] = fork();
    ASSERT_GE(pids[c], 0);
    if (pids[c] == 0) {
      close(gate[1]);
      char byte;
      (void)!read(gate[0], &byte, 1);  // both start when the gate closes
      auto r = PreferenceStore::Open(file);
      if (!r.ok()) {
        fprintf(stderr, "open failed: %s\n", r.error().ToString().c_str());
        _exit(2);
      }
      for (int i = 0; i < kKeys; ++i) {
        const std::string key = std::string(prefixes[c]) + std::to_string(i);
        if (!(*r)->SetInt(key, i) || !(*r)->SetString(key + "_text", key)) _exit(3);
      }
      _exit(0);
    }
  }
  close(gate[0]);
  close(gate[1]);
  for (pid_t pid : pids) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: open failed, 3: a write failed";
  }
  auto r = PreferenceStore::Open(file);
  ASSERT_TRUE(r.ok()) << r.error().ToString();
  EXPECT_TRUE((*r)->CheckIntegrity().ok());
  EXPECT_EQ((*r)->KeyCount(), size_t(4 * kKeys));
  for (const char* prefix : prefixes)
    for (int i = 0; i < kKeys; ++i) {
      const std::string key = std::string(prefix) + std::to_string(i);
      EXPECT_EQ((*r)->GetInt(key, -1), i) << key;
      EXPECT_EQ((*r)->GetString(key + "_text", ""), key);
    }
}

// The journal deleted by hand between two writes of a running game: what the game was told is
// saved survives the game being killed, read back from another process.
TEST(PreferenceStoreProcess, DeletedJournalLosesNoAcknowledgedWrite) {
  TempFolder dir;
  const auto file = dir / "prefs.db";
  QuietLog quiet;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    auto r = PreferenceStore::Open(file);
    if (!r.ok()) _exit(2);
    PreferenceStore& store = **r;
    for (int i = 0; i < 3; ++i) {
      // Two writes, then the journal goes; the next write must notice.
      if (!store.SetInt("Before" + std::to_string(i), i) || !store.SetString("Text" + std::to_string(i), "t")) _exit(3);
      std::filesystem::remove(file.string() + "-wal");
      if (!store.SetInt("After" + std::to_string(i), i)) _exit(3);
      if (!store.DeleteKey("Text" + std::to_string(i))) _exit(3);
    }
    const int reopens = store.Reopens();
    if (write(fds[1], &reopens, sizeof reopens) != sizeof reopens) _exit(4);
    kill(getpid(), SIGKILL);  // no close, no checkpoint
    _exit(5);
  }
  close(fds[1]);
  int reopens = -1;
  ASSERT_TRUE(ReadValue(fds[0], reopens)) << "the writer failed before reporting";
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(reopens, 3);
  auto r = PreferenceStore::Open(file);
  ASSERT_TRUE(r.ok()) << r.error().ToString();
  EXPECT_TRUE((*r)->CheckIntegrity().ok());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ((*r)->GetInt("Before" + std::to_string(i), -1), i);
    EXPECT_EQ((*r)->GetInt("After" + std::to_string(i), -1), i);
    EXPECT_FALSE((*r)->HasKey("Text" + std::to_string(i))) << "a deletion is kept too";
  }
}
