// tollkeep: parses the flags, opens the runtime, builds the main scene, runs the loop or a script.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>
#include <iostream>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "flow/Controller.h"
#include "flow/GameController.h"
#include "ui/home/Home.h"
#include "flow/LevelManager.h"
#include "state/GameMode.h"
#include "presentation/effects/EffectGallery.h"
#include "presentation/gallery/FigureGallery.h"
#include "ui/ScreenQuery.h"
#include "platform/app/AppInfo.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/automation/Soak.h"
#include "platform/core/Assets.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/runtime/Runtime.h"

namespace {
// "Block/Level 3" -> (3, Block).
std::optional<std::pair<int, GameMode>> ParseLevel(const std::string& text) {
  // Cuts at the first slash: "Block/Level 3" gives the mode name "Block" and the rest "Level 3".
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  auto mode = ParseGameMode(text.substr(0, slash));
  const std::string rest = text.substr(slash + 1);
  // rfind with position 0 can match only at the start, so this is a starts-with test.
  if (!mode || rest.rfind("Level ", 0) != 0) return std::nullopt;
  char* end = nullptr;
  // The 6 skips "Level ", leaving "3". With no digits strtol gives 0, which the n < 1 test
  // refuses, and "3b" fails on *end.
  const long n = std::strtol(rest.c_str() + 6, &end, 10);
  if (!end || *end || n < 1) return std::nullopt;
  return std::make_pair(int(n), *mode);
}
}  // namespace

// Cheap answers and refusals come first, then the runtime, the scene, the optional level, and last
// the script, soak, frames and screenshot in that order. Start-up errors return 2; a script or
// soak hands its own status to the end.
int main(int argc, char** argv) {
  CommandLine cl;
  std::string error;
  if (!cl.Parse(argc, argv, error)) {
    std::fprintf(stderr, "tollkeep: %s\n(see tollkeep --help)\n", error.c_str());
    return 2;
  }
  // Answered before the runtime exists, so help and version need no window or save folder.
  if (cl.help) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("tollkeep %s\nassets: %s\n", TK_VERSION,
                (cl.options.assetsDir.empty() ? tk::Assets::Root() : std::filesystem::path(cl.options.assetsDir)).c_str());
    return 0;
  }
  auto runtime = tk::Runtime::Create(cl.options);
  if (!runtime) {
    std::fprintf(stderr, "tollkeep: cannot start: %s\n", runtime.error().ToString().c_str());
    return 2;
  }
  // The first star opens the result, the second the pointer in it. `rt` borrows from `runtime`,
  // which must stay alive until main returns.
  tk::Runtime& rt = **runtime;

  // The gallery needs the graphics but no scene, so it returns before one is loaded.
  if (!cl.gallery.empty()) {
    if (!cl.options.headless) {
      std::fprintf(stderr, "tollkeep: --gallery needs --headless\n");
      return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(cl.gallery, ec);
    RenderFigureGallery(rt.graphics(), cl.gallery);
    RenderEffectGallery(rt.graphics(), cl.gallery);
    std::printf("%s\n", cl.gallery.c_str());
    return 0;
  }

  // --play: the main scene itself, then the level, before the script runs.
  std::optional<std::pair<int, GameMode>> level;
  if (!cl.play.empty()) {
    level = ParseLevel(cl.play);
    if (!level) {
      std::fprintf(stderr, "tollkeep: --play takes \"Mode/Level N\" (such as \"Block/Level 3\"), not %s\n", cl.play.c_str());
      return 2;
    }
    // Replaces any --scene, because the wait for the home screen below looks for objects of the
    // main scene.
    cl.startScene = "scenes/Main";
  }
  std::optional<tk::SoakOptions> soak;
  if (!cl.soak.empty()) {
    tk::SoakOptions base;
    // Without --seed the soak uses 1, so a repeated run starts from the same seed.
    base.seed = cl.options.seed.value_or(1);
    base.pressable = ScreenQuery::IsPressable;
    soak = tk::SoakOptions::WithDuration(base, cl.soak, error);
    // The duration is judged before the scene loads, so a mistyped one fails early.
    if (!soak) {
      std::fprintf(stderr, "tollkeep: --soak: %s\n", error.c_str());
      return 2;
    }
    if (!cl.options.headless) {
      std::fprintf(stderr, "tollkeep: --soak needs --headless\n");
      return 2;
    }
  }
  auto start = tk::SceneLoader::Load(cl.startScene);
  if (!start) {
    std::fprintf(stderr, "tollkeep: cannot start: %s\n", start.error().ToString().c_str());
    return 2;
  }
  rt.scene().Adopt(std::move(*start));
  if (level) {
    // The way a player gets there: the start-up sequence opens the home screen, then the level is
    // played from it (so the home screen is closed behind the level, as after a tap on Play).
    auto homeUp = [&] {
      // A cover that can't be found counts as gone; one that is found must be inactive before home
      // counts as up.
      tk::GameObject* cover = rt.scene().Find("/Main/UI/Loading");
      return Home::Instance && Home::Instance->gameObject()->activeInHierarchy() && (!cover || !cover->activeInHierarchy());
    };
    // Waits at most 600 frames, 10 seconds of game time at 1/60 s each, and stops as soon as home
    // is up.
    for (int frame = 0; frame < 600 && !homeUp(); ++frame) rt.AdvanceFrame();
    // The wait may have run out, and the singletons used next may be null, so both are tested
    // before any is touched.
    if (!Controller::Instance || !GameController::Instance || !LevelManager::Instance || !homeUp()) {
      std::fprintf(stderr, "tollkeep: the main scene did not reach its home screen\n");
      return 2;
    }
    Controller::Instance->PlayChallenge(level->first, level->second);
    // The level need not be current straight after the request, so up to 120 frames are given for
    // it; the check below tells arrival from a wait that ran out.
    for (int frame = 0; frame < 120 && LevelManager::Instance->currentLevel != level->first; ++frame) rt.AdvanceFrame();
    rt.AdvanceFrame();
    if (LevelManager::Instance->currentLevel != level->first) {
      std::fprintf(stderr, "tollkeep: %s cannot be played (see the log)\n", cl.play.c_str());
      return 2;
    }
  }

  // A window without a script stays in its loop and returns from here, so what follows runs for
  // headless or scripted starts.
  if (!cl.options.headless && cl.script.empty()) return rt.RunWindowed();

  int status = 0;
  if (!cl.script.empty()) {
    std::string text;
    if (cl.script == "-") {
      std::stringstream in;
      in << std::cin.rdbuf();
      text = in.str();
    } else {
      auto file = tk::ReadFileText(cl.script);
      if (!file) {
        std::fprintf(stderr, "tollkeep: %s\n", file.error().ToString().c_str());
        return 2;
      }
      text = *file;
    }
    tk::ScriptRunner runner(rt, std::cout, std::cerr);
    status = runner.Run(text, cl.script == "-" ? "stdin" : cl.script);
  }
  // A failed script skips the soak, which keeps the script's status from being overwritten.
  if (soak && status == 0) {
    tk::Soak run(rt, *soak, [&] { return ScreenQuery::ShownIn(rt.scene()); }, std::cout, std::cerr);
    status = run.Run();
  }
  // These frames run even after a failed script, but a quit request cuts them short.
  for (int i = 0; i < cl.frames && !tk::AppInfo::QuitRequested(); ++i) rt.AdvanceFrame();
  // A fatal message is looked at before the stop signal and the script's status, so it decides the
  // exit code when several apply.
  if (!tk::AppInfo::FatalMessage().empty()) {
    // The screen that tells the player what broke, when a picture of it was asked for.
    if (!cl.screenshot.empty() && rt.Screenshot(cl.screenshot)) std::printf("%s\n", cl.screenshot.c_str());
    std::fprintf(stderr, "tollkeep: cannot go on: %s\n", tk::AppInfo::FatalMessage().c_str());
    return 2;
  }
  if (int signal = tk::AppInfo::StopSignal()) {
    // Everything the game wrote is saved already; the runtime closes the store as it goes.
    std::fprintf(stderr, "tollkeep: stopped by signal %d\n", signal);
    // The shell's convention for death by signal: SIGINT, 2, gives 130 and SIGTERM, 15, gives 143.
    return 128 + signal;
  }
  if (!cl.screenshot.empty()) {
    // A picture that can't be written returns 2 in place of the script's or soak's status; the
    // path is printed only once the file is there.
    if (auto s = rt.Screenshot(cl.screenshot); !s) {
      std::fprintf(stderr, "tollkeep: %s\n", s.error().ToString().c_str());
      return 2;
    }
    std::printf("%s\n", cl.screenshot.c_str());
  }
  return status;
}
