/*
 * Plays a running game with random input until a limit is reached, the game asks to quit or a
 * fault turns up. Run repeats NextInput, which picks targets, records an action and plays it
 * through Tap, Swipe or PressBack. Game frames advance only in Step, which also holds the fault
 * checks and the screen log. When Step returns false, its callers return false in turn, and Run
 * goes on to the report. Random choices all draw from rng_, so the number and order of draws
 * decide what a seed replays.
 */
#include "platform/automation/Soak.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>

#include <nlohmann/json.hpp>

#include "platform/app/AppInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"

namespace tk {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The steady clock does not jump when the system time is changed, so differences between two
// readings are real durations.
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string Joined(const std::vector<std::string>& names) {
  if (names.empty()) return "(nothing)";
  std::string s;
  for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f s", s);
  return buf;
}

}  // namespace

// strtod leaves `end` at the unit: "90s" gives 90 and "s", and "5m" becomes 300 seconds. Empty
// text and a leading minus skip strtod and take -1, which the range check refuses.
std::optional<SoakOptions> SoakOptions::WithDuration(SoakOptions o, std::string_view text, std::string& error) {
  const std::string t(text);
  char* end = nullptr;
  const double n = t.empty() || t[0] == '-' ? -1 : std::strtod(t.c_str(), &end);
  const std::string unit = end ? std::string(end) : "";
  // NaN would pass `n <= 0`, so isfinite has to catch it. A bare number must be whole and at most
  // 1e9, which keeps the cast to long in range: "90.5" is refused but "90.5s" is accepted.
  if (n <= 0 || !std::isfinite(n) || (unit != "" && unit != "s" && unit != "m") ||
      (unit.empty() && (n != std::floor(n) || n > 1e9))) {
    error = "a soak lasts N frames, Ns or Nm of real time (such as 3600, 90s, 5m), not \"" + t + "\"";
    return std::nullopt;
  }
  // Clear both limits first, or one set in the base options would still apply beside the new one.
  o.frames = 0;
  o.seconds = 0;
  if (unit.empty()) o.frames = long(n);
  else o.seconds = unit == "m" ? n * 60 : n;
  return o;
}

// The host and both streams are held by reference and must outlive the Soak. `shown` must be
// callable, as Step calls it after each frame without a check.
Soak::Soak(AutomationHost& host, SoakOptions options, ShownFn shown, std::ostream& out, std::ostream& err,
           ClockFn clock)
    : host_(host),
      options_(options),
      shown_(std::move(shown)),
      out_(out),
      err_(err),
      clock_(clock ? std::move(clock) : ClockFn(SteadySeconds)),
      rng_(options.seed ^ 0x5eed50a4c0ffeeULL) {}

int Soak::Between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }

Vec2 Soak::UniformPoint() {
  const Vec2 size = host_.ScreenSize();
  std::uniform_real_distribution<float> x(0, size.x), y(0, size.y);
  const float px = x(rng_);
  return {px, y(rng_)};
}

// Each button kept here uses two random draws, whether or not it is picked later, so the number of
// buttons on screen shifts the rest of the sequence. The point lies up to 40% of the size from the
// centre: a button 100 wide centred at x = 50 is pressed between 10 and 90.
std::vector<Soak::Target> Soak::Buttons() {
  std::vector<Target> out;
  const Vec2 size = host_.ScreenSize();
  for (Component* c : host_.scene().liveComponents()) {
    auto* b = dynamic_cast<Button*>(c);
    if (!b || !b->isActiveAndEnabled() || !b->interactable) continue;
    auto rect = host_.ScreenRectOf(*b->gameObject());
    if (!rect || rect->w < 1 || rect->h < 1) continue;
    const Vec2 centre = rect->Center();
    if (centre.x < 0 || centre.y < 0 || centre.x > size.x || centre.y > size.y) continue;
    out.push_back({centre, b->gameObject()->Path()});
    // Anywhere inside its middle, not only the centre: a finger is not a pin.
    std::uniform_real_distribution<float> u(-0.4f, 0.4f);
    const float dx = u(rng_);
    out.back().point = {centre.x + dx * rect->w, centre.y + u(rng_) * rect->h};
  }
  return out;
}

// With pressableOnly set, options_.pressable is called unchecked, so the caller must first make
// sure it is there. No random draws are made here.
std::vector<Soak::Target> Soak::Colliders(bool pressableOnly) {
  std::vector<Target> out;
  const Vec2 size = host_.ScreenSize();
  for (Component* c : host_.scene().liveComponents()) {
    auto* col = dynamic_cast<Collider2D*>(c);
    if (!col || !col->isActiveAndEnabled()) continue;
    if (pressableOnly && !options_.pressable(*col->gameObject())) continue;
    const Vec2 p = host_.WorldToScreen(col->gameObject()->transform().position() + col->offset);
    if (p.x < 0 || p.y < 0 || p.x > size.x || p.y > size.y) continue;
    out.push_back({p, col->gameObject()->Path()});
  }
  return out;
}

// Whichever limit comes first ends the run, and a limit of 0 is off. With both off, only a fault
// or a quit stops it.
bool Soak::Stopping() const {
  return stop_ || (options_.frames > 0 && frame_ >= options_.frames) ||
         (options_.seconds > 0 && clock_() - start_ >= options_.seconds);
}

// A limit is noticed on entry, before the frame is played, so the last allowed frame still returns
// true and the next call returns false. A fault or a quit returns false at once.
bool Soak::Step() {
  if (Stopping()) return false;
  const double before = clock_();
  host_.AdvanceFrame();
  ++frame_;
  if (options_.drawEvery > 0 && frame_ % options_.drawEvery == 0) host_.Draw();
  const double took = clock_() - before;
  // Read after `took` is measured, so the cost of this reading does not count towards a slow
  // frame.
  const std::vector<std::string> shown = shown_();
  const double limit = options_.slowFrameSeconds;
  if (took > slowest_) {
    slowest_ = took;
    slowestAt_ = frame_;
  }
  // Set the fault but do not return yet: the code below still records what this frame showed,
  // which the report needs.
  if (took > limit) {
    fault_ = "slow frame: frame " + std::to_string(frame_) + " took " + Seconds(took) + " of real time (over " +
             Seconds(limit) + ")";
    stop_ = true;
  }

  // lastShown_ starts empty, so without firstReading_ an empty first screen would not be printed.
  if (firstReading_ || shown != lastShown_) {
    nlohmann::ordered_json line;
    line["screen"] = shown;
    line["frame"] = frame_;
    out_ << line.dump() << "\n";
    out_.flush();
    for (const auto& s : shown) seen_.insert(s);
    lastShown_ = shown;
    firstReading_ = false;
  }
  if (shown.empty()) {
    if (deadFrames_++ == 0) deadSince_ = frame_;
    // Counts frames, not clock time. With deadSeconds at 3, 180 empty frames pass and the 181st is
    // the fault. Testing stop_ keeps an earlier slow-frame fault from being overwritten.
    if (!stop_ && deadFrames_ * kFrameSeconds > options_.deadSeconds) {
      fault_ = "dead screen: nothing shown for " + Seconds(deadFrames_ * kFrameSeconds) + " of game time, since frame " +
               std::to_string(deadSince_);
      stop_ = true;
    }
  } else {
    deadFrames_ = 0;
    lastNonEmpty_ = shown;
  }
  // A quit leaves fault_ empty, so the run still ends with kOk.
  if (!stop_ && AppInfo::QuitRequested()) {
    quit_ = true;
    stop_ = true;
  }
  return !stop_;
}

bool Soak::Wait(int frames) {
  for (int i = 0; i < frames; ++i)
    if (!Step()) return false;
  return true;
}

// Call this before playing the input, so the line is out even if the input crashes the game.
// `json` is pasted in as it stands, so it must be empty or start with a comma and be valid JSON.
// The frame printed is the last one finished.
void Soak::Record(const std::string& kind, const std::string& json, const std::string& text) {
  ++inputs_;
  out_ << "{\"input\":\"" << kind << "\",\"frame\":" << frame_ << json << "}\n";
  out_.flush();
  recent_.push_back("frame " + std::to_string(frame_) + " " + text);
  if (int(recent_.size()) > kRecentInputs) recent_.pop_front();
}

namespace {
std::string Point(Vec2 p) { return "(" + std::to_string(int(std::lround(p.x))) + ", " + std::to_string(int(std::lround(p.y))) + ")"; }
std::string JsonPoint(Vec2 p) { return "[" + std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y))) + "]"; }
std::string OnTarget(const std::string& path) { return path.empty() ? "" : " on " + path; }
std::string JsonTarget(const std::string& path) {
  return path.empty() ? "" : ",\"target\":" + nlohmann::json(path).dump();
}
}  // namespace

// Takes holdFrames + 1 frames: the hold, then one for the game to see the release.
bool Soak::Tap(Vec2 at, int holdFrames) {
  host_.PointerDown(at);
  if (!Wait(holdFrames)) return false;
  host_.PointerUp(at);
  return Step();
}

// With 4 steps the pointer moves to 0.25, 0.5, 0.75 and 1 of the way, so it is already at `to`
// when released. The whole swipe takes steps + 2 frames.
bool Soak::Swipe(Vec2 from, Vec2 to, int steps) {
  host_.PointerDown(from);
  if (!Step()) return false;
  for (int i = 1; i <= steps; ++i) {
    const float t = float(i) / float(steps);
    host_.PointerMove({Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)});
    if (!Step()) return false;
  }
  host_.PointerUp(to);
  return Step();
}

// Targets are gathered once, from the screen as it is before the input. Out of 100 rolls, 6 go
// back, 76 tap, 14 swipe and 4 press long.
bool Soak::NextInput() {
  const std::vector<Target> buttons = Buttons(), all = Colliders(false);
  const std::vector<Target> pressable = options_.pressable ? Colliders(true) : std::vector<Target>{};
  const std::vector<Target>& colliders = !pressable.empty() && Between(0, 3) < 3 ? pressable : all;
  // `from` must not be empty, or Between would get the invalid range 0 to -1; `somewhere` checks
  // this first.
  auto pick = [&](const std::vector<Target>& from) { return from[size_t(Between(0, int(from.size()) - 1))]; };
  // Where a press lands: a button, a collider or anywhere, by weight (falling back to anywhere).
  auto somewhere = [&](int buttonWeight, int colliderWeight) -> Target {
    // With weights 60 and 25, 0 to 59 means a button, 60 to 84 a collider and the rest anywhere.
    // When no button is shown, a roll of 10 also passes the second test and takes a collider.
    const int r = Between(0, 99);
    if (r < buttonWeight && !buttons.empty()) return pick(buttons);
    if (r < buttonWeight + colliderWeight && !colliders.empty()) return pick(colliders);
    return {UniformPoint(), ""};
  };
  const int r = Between(0, 99);
  bool going = true;
  if (r < 6) {
    Record("back", "", "back");
    host_.PressBack();
    going = Step();
  } else if (r < 82) {
    const Target t = somewhere(60, 25);
    Record("tap", ",\"at\":" + JsonPoint(t.point) + JsonTarget(t.path), "tap " + Point(t.point) + OnTarget(t.path));
    going = Tap(t.point, 1);
  } else if (r < 96) {
    const Target from = somewhere(10, 55), to = somewhere(5, 35);
    const int steps = Between(3, 14);
    Record("swipe", ",\"at\":" + JsonPoint(from.point) + ",\"to\":" + JsonPoint(to.point) + JsonTarget(from.path),
           "swipe " + Point(from.point) + OnTarget(from.path) + " to " + Point(to.point) + OnTarget(to.path));
    going = Swipe(from.point, to.point, steps);
  } else {
    const Target t = somewhere(40, 40);
    const int hold = Between(20, 90);
    Record("press", ",\"at\":" + JsonPoint(t.point) + ",\"hold\":" + std::to_string(hold) + JsonTarget(t.path),
           "long press " + Point(t.point) + OnTarget(t.path) + " for " + std::to_string(hold) + " frames");
    going = Tap(t.point, hold);
  }
  if (!going) return false;
  // A pause before the next input: mostly short, sometimes long enough for a level to play out.
  const int g = Between(0, 99);
  return Wait(g < 80 ? Between(3, 25) : g < 97 ? Between(25, 120) : Between(120, 360));
}

int Soak::Run() {
  // Must come before the first Step, as Stopping measures the time limit from it.
  start_ = clock_();
  {
    nlohmann::ordered_json line;
    line["soak"] = "start";
    line["seed"] = options_.seed;
    line["frames"] = options_.frames;
    line["seconds"] = options_.seconds;
    out_ << line.dump() << "\n";
  }
  // The loader first: no input until something is shown (a player waits for it too).
  while (Step() && lastShown_.empty()) {
  }
  // Stopping is tested first so that no input is recorded once a limit has been reached.
  while (!Stopping() && NextInput()) {
  }
  const int status = fault_.empty() ? kOk : kFault;
  Report(status);
  return status;
}

// Writes the same result twice, as one JSON line and as text. seen_ is a set, so the screens come
// out sorted, not in the order visited.
void Soak::Report(int status) {
  const double took = clock_() - start_;
  nlohmann::ordered_json line;
  line["soak"] = status == kOk ? (quit_ ? "quit" : "done") : "fault";
  line["seed"] = options_.seed;
  line["frames"] = frame_;
  line["inputs"] = inputs_;
  line["seconds"] = took;
  line["slowestFrame"] = slowest_;
  line["screensSeen"] = std::vector<std::string>(seen_.begin(), seen_.end());
  if (status != kOk) {
    line["fault"] = fault_;
    line["shown"] = lastShown_;
    line["shownBefore"] = lastNonEmpty_;
    line["lastInputs"] = std::vector<std::string>(recent_.begin(), recent_.end());
  }
  out_ << line.dump() << "\n";
  out_.flush();

  err_ << "soak: seed " << options_.seed << ": " << frame_ << " frames (" << Seconds(frame_ * kFrameSeconds)
       << " of game time) in " << Seconds(took) << ", " << inputs_ << " inputs"
       << (quit_ ? "; the game quit (the player chose to)" : "") << "\n";
  err_ << "soak: screens seen: " << Joined(std::vector<std::string>(seen_.begin(), seen_.end())) << "\n";
  err_ << "soak: slowest frame: " << Seconds(slowest_) << " (frame " << slowestAt_ << ")\n";
  if (status == kOk) {
    err_ << "soak: no fault found\n";
  } else {
    err_ << "soak: FAULT at frame " << frame_ << ": " << fault_ << "\n";
    err_ << "soak: on screen: " << Joined(lastShown_);
    if (lastShown_.empty()) err_ << " (before that: " << Joined(lastNonEmpty_) << ")";
    err_ << "\n";
    err_ << "soak: last inputs:\n";
    for (const auto& r : recent_) err_ << "soak:   " << r << "\n";
  }
  err_.flush();
}

}  // namespace tk
