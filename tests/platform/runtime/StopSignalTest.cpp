// The game binary, stuck in a long headless run, ends promptly on SIGTERM and SIGINT with the
// shell's status for the signal, and its save folder opens afterwards with what it wrote.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/save/PreferenceStore.h"
#include "tests/platform/runtime/RunHelpers.h"

namespace {
// Starts the game on the script; returns its pid and the read end of its standard output.
pid_t StartGame(const std::filesystem::path& data, int& out) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string dir = data.string();
    execl(TK_GAME_BINARY, TK_GAME_BINARY, "--headless", "--data-dir", dir.c_str(), "--script",
          TK_FIXTURES "/badinput/long-run.txt", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  out = fds[0];
  return pid;
}

// Reads the child's output until `word` shows or the time runs out.
bool WaitForOutput(int fd, const std::string& word, std::chrono::seconds limit) {
  std::string seen;
  const auto end = std::chrono::steady_clock::now() + limit;
  while (seen.find(word) == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[512];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, size_t(n));
  }
  return seen.find(word) != std::string::npos;
}

// The exit status, or -1 when the process is still running after the limit (then it is killed).
int WaitForExit(pid_t pid, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}
}  // namespace

TEST(StopSignal, EndsALongHeadlessRunPromptlyAndKeepsTheSaves) {
  struct Case { int signal; int status; };
  for (const Case c : {Case{SIGTERM, 143}, Case{SIGINT, 130}}) {
    auto data = tktest::FreshFolder("stop");
    int out = -1;
    const pid_t pid = StartGame(data, out);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForOutput(out, "running", std::chrono::seconds(60))) << "the game did not start its script";
    const auto sent = std::chrono::steady_clock::now();
    kill(pid, c.signal);
    EXPECT_EQ(WaitForExit(pid, std::chrono::seconds(10)), c.status) << "signal " << c.signal;
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
    close(out);
    auto store = tk::PreferenceStore::Open(data / tk::PreferenceStore::kFileName);
    ASSERT_TRUE(store) << store.error().ToString();
    EXPECT_EQ((*store)->GetInt("Coin", 0), 77);
    store->reset();
    std::filesystem::remove_all(data);
  }
}
