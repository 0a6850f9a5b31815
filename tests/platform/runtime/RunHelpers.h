// Helpers for tests that run the game: a fresh data folder and the game binary as a process.
#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "platform/core/Assets.h"
#include "platform/runtime/Runtime.h"

namespace tktest {

inline std::filesystem::path FreshFolder(const std::string& tag) {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("tollkeep-" + tag + "-" + std::to_string(rd()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

struct RunResult {
  int status = -1;
  std::string out;
};

// Runs the game binary with arguments (shell-quoted by the caller) and collects standard output.
inline RunResult RunGame(const std::string& args) {
  RunResult r;
  std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + TK_GAME_BINARY + "' " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// A headless runtime on a fresh data folder (and, when given, another assets folder); puts the
// assets folder back and removes the data folder when it goes.
class HeadlessRun {
 public:
  explicit HeadlessRun(const std::string& tag, const std::string& assets = "") : savedAssets_(tk::Assets::Root()) {
    data_ = FreshFolder(tag);
    tk::RuntimeOptions o;
    o.headless = true;
    o.dataDir = data_;
    o.assetsDir = assets;
    auto rt = tk::Runtime::Create(o);
    if (rt) runtime_ = std::move(*rt);
    else error_ = rt.error().ToString();
  }
  ~HeadlessRun() {
    runtime_.reset();
    tk::Assets::SetRoot(savedAssets_);
    std::filesystem::remove_all(data_);
  }
  tk::Runtime* operator->() { return runtime_.get(); }
  tk::Runtime& operator*() { return *runtime_; }
  explicit operator bool() const { return runtime_ != nullptr; }
  const std::string& error() const { return error_; }
  const std::filesystem::path& data() const { return data_; }

 private:
  std::filesystem::path savedAssets_, data_;
  std::unique_ptr<tk::Runtime> runtime_;
  std::string error_;
};

}  // namespace tktest
