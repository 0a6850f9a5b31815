/*
 * Turns the argument list into the fields of CommandLine and holds the help text. Parse walks the
 * arguments once, left to right, through a chain of name tests; flags with a value fetch it
 * through one shared lambda that also steps over it. Numbers, dates, sizes and renderer names are
 * checked on the spot, while paths, the level name and the soak duration are stored as given for
 * main to judge. The first bad argument ends the walk with a message in `error`.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

// Nothing ties this text to Parse: a new flag needs its line here as well as its branch there.
const char* CommandLine::Usage() {
  return "usage: tollkeep [options]\n"
         "  --data-dir DIR        where saves live (default $XDG_DATA_HOME/tollkeep or ~/.local/share/tollkeep)\n"
         "  --assets DIR          the assets folder\n"
         "  --seed N              seed of the random generator (headless default 1)\n"
         "  --now YYYY-MM-DDTHH:MM:SS   the clock's start for dates\n"
         "  --size WxH            window or headless size in pixels (default: headless 540x960; a window the\n"
         "                        largest 9:16 portrait that fits the display, at most 540x960)\n"
         "  --renderer auto|gpu|software   how a window draws (auto: the GPU where there is one, else\n"
         "                        SDL's software renderer straight into the window)\n"
         "  --headless            no window: fixed 1/60 s frames, software rendering, no sound device\n"
         "  --script FILE|-       run an automation script (docs/automation.md)\n"
         "  --frames N            advance N frames (after the script)\n"
         "  --soak N|Ns|Nm        (with --headless) seeded random taps, swipes and back presses for N frames or\n"
         "                        N seconds or minutes of real time, after the script; stops at a slow frame or\n"
         "                        a dead screen (docs/automation.md, \"Soak\")\n"
         "  --screenshot FILE     write a PNG of the last frame and print its path\n"
         "  --scene PATH          the scene to start with (default scenes/Loader: the loader, then the home screen)\n"
         "  --play \"Block/Level 3\"  start straight in a level (for trying levels and their proofs)\n"
         "  --gallery DIR         (with --headless) render contact sheets of the figures and effects into DIR\n"
         "  --help, --version\n"
         "exit status: 0 ok, 1 a check of the script failed or the soak found a fault, 2 a script or start-up error\n";
}

// Fields filled before a bad argument keep their values, so a caller that gets false should not go
// on with them. When a flag with a value is given twice, the later value stands.
bool CommandLine::Parse(int argc, char** argv, std::string& error) {
  bool sizeGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Moves the loop's own `i`, so the ++i of the loop then passes the value: for "--frames 10" at
    // i = 1 it reads argv[2] and the walk goes on at 3. The next argument is taken whatever it
    // starts with, which is how "--script -" gets through.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // The walk goes on, so a bad flag after this one still makes Parse fail.
      help = true;
    } else if (a == "--version") {
      version = true;
    } else if (a == "--headless") {
      options.headless = true;
    } else if (a == "--data-dir") {
      if (!value(v)) return false;
      options.dataDir = v;
    } else if (a == "--assets") {
      if (!value(v)) return false;
      options.assetsDir = v;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      char* end = nullptr;
      unsigned long long n = std::strtoull(v.c_str(), &end, 10);
      // strtoull stops at the first character it can't read, so "12x" fails on *end. Empty text
      // would pass that test as 0, and a leading minus would wrap round to a huge number, hence
      // the other two tests.
      if (v.empty() || *end || v[0] == '-') {
        error = "--seed takes a whole number, not " + v;
        return false;
      }
      options.seed = n;
    } else if (a == "--now") {
      if (!value(v)) return false;
      auto t = tk::DateTime::ParseIso(v);
      if (!t) {
        error = "--now takes YYYY-MM-DDTHH:MM:SS, not " + v;
        return false;
      }
      options.now = *t;
    } else if (a == "--size") {
      if (!value(v)) return false;
      int w = 0, h = 0;
      char x = 0, tail = 0;
      // The last %c is there to find nothing: "540x960" fills three items, "540x960p" four and
      // "540x" two, and just three will do.
      if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &tail) != 3 || x != 'x' || w < 64 || h < 64 || w > 8192 ||
          h > 8192) {
        error = "--size takes WxH between 64 and 8192, not " + v;
        return false;
      }
      options.width = w;
      options.height = h;
      sizeGiven = true;
      options.fitDisplay = false;  // the size asked for, not the display's
    } else if (a == "--renderer") {
      if (!value(v)) return false;
      if (v == "auto") options.renderer = tk::RuntimeOptions::WindowRenderer::Auto;
      else if (v == "gpu") options.renderer = tk::RuntimeOptions::WindowRenderer::Gpu;
      else if (v == "software") options.renderer = tk::RuntimeOptions::WindowRenderer::Software;
      else {
        error = "--renderer takes auto, gpu or software, not " + v;
        return false;
      }
    } else if (a == "--script") {
      if (!value(script)) return false;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      // 0 is accepted and adds no frames. Empty text needs its own test, because strtol reads it
      // as 0 with nothing left over.
      if (v.empty() || *end || n < 0) {
        error = "--frames takes a whole number >= 0, not " + v;
        return false;
      }
      frames = int(n);
    } else if (a == "--screenshot") {
      if (!value(screenshot)) return false;
    } else if (a == "--play") {
      if (!value(play)) return false;
    } else if (a == "--soak") {
      if (!value(soak)) return false;
    } else if (a == "--gallery") {
      if (!value(gallery)) return false;
    } else if (a == "--scene") {
      if (!value(startScene)) return false;
    } else {
      error = "unknown option " + std::string(a);
      return false;
    }
  }
  // Waits until every flag is read, so --size wins whether it stands before or after --gallery.
  if (!gallery.empty() && !sizeGiven) options.width = options.height = 1024;
  return true;
}
