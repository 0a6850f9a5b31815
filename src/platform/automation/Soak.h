// A random-input soak: seeded taps, swipes, long presses and back presses driven into the running
// game frame by frame, with checks after every frame. It stops at the first fault:
//   - a slow frame: one frame (with its drawing) took more than slowFrameSeconds of real time;
//   - a dead screen: the game's "what is shown" reading stayed empty for more than deadSeconds
//     of game time (the loader and short transitions fit inside that).
// Crashes and sanitizer reports end the process; scripts/soak watches for those. Every input and
// every change of what is shown is printed as a JSON line on `out` as it happens, so the last
// lines before a crash tell what led to it; a human report goes to `err` at the end.
//
// Taps aim at what the player could press: a mix of uniform random points, points inside the
// interactable buttons shown, and colliders in the world (mostly those the game takes presses on). The same seed on the same save gives
// the same run (the game's frames are fixed in headless runs).
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/AutomationHost.h"

namespace tk {

struct SoakOptions {
  uint64_t seed = 1;
  long frames = 0;                // stop after this many frames (0: no frame limit)
  double seconds = 0;             // stop after this much real time (0: no limit)
  float deadSeconds = 3;          // game time with nothing shown that makes a dead screen
  double slowFrameSeconds = 1;    // real time of one frame that makes a slow frame
  // Colliders the game takes presses on (pins, platforms): chosen three times in four when any
  // is there. Unset: every collider alike.
  std::function<bool(const GameObject&)> pressable;
  int drawEvery = 3;              // draw every Nth frame, as a window would (0: never)

  // "600" (frames), "90s" or "5m" (real time) into frames or seconds; an error names the text.
  static std::optional<SoakOptions> WithDuration(SoakOptions base, std::string_view text, std::string& error);
};

class Soak {
 public:
  static constexpr int kOk = 0, kFault = 1;
  static constexpr int kRecentInputs = 12;
  using ShownFn = std::function<std::vector<std::string>()>;
  using ClockFn = std::function<double()>;  // seconds of real time

  // `shown` reads what the player sees now (empty: nothing). The clock defaults to the steady
  // clock; tests give their own.
  Soak(AutomationHost& host, SoakOptions options, ShownFn shown, std::ostream& out, std::ostream& err,
       ClockFn clock = {});

  // Runs until the duration is used up, the game asks to quit or a fault is found. kOk or kFault.
  int Run();

  long frame() const { return frame_; }
  const std::string& fault() const { return fault_; }
  const std::set<std::string>& screensSeen() const { return seen_; }
  bool quit() const { return quit_; }

 private:
  struct Target {
    Vec2 point;  // screen pixels
    std::string path;
  };
  bool Step();  // one frame and its checks; false: stop
  bool Wait(int frames);
  bool Tap(Vec2 at, int holdFrames);
  bool Swipe(Vec2 from, Vec2 to, int steps);
  bool NextInput();
  std::vector<Target> Buttons();
  std::vector<Target> Colliders(bool pressableOnly);
  Vec2 UniformPoint();
  int Between(int a, int b);  // uniform over a..b
  void Record(const std::string& kind, const std::string& json, const std::string& text);
  bool Stopping() const;
  void Report(int status);

  AutomationHost& host_;
  SoakOptions options_;
  ShownFn shown_;
  std::ostream& out_;
  std::ostream& err_;
  ClockFn clock_;
  std::mt19937_64 rng_;
  double start_ = 0;
  long frame_ = 0, inputs_ = 0, deadFrames_ = 0, deadSince_ = 0;
  double slowest_ = 0;
  long slowestAt_ = 0;
  std::vector<std::string> lastShown_, lastNonEmpty_;
  bool firstReading_ = true;
  std::set<std::string> seen_;
  std::deque<std::string> recent_;
  std::string fault_;
  bool quit_ = false, stop_ = false;
};

}  // namespace tk
