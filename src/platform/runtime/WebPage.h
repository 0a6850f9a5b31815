// The game in a browser page (the web build, scripts/web): the browser calls the frames, and the
// page's script reaches the automation language through functions the module exports
// (tollkeep_run_script, tollkeep_world_to_screen; src/platform/web/page.js uses them).
#pragma once
#include <string>
#include <string_view>

namespace tk {

class Runtime;

class WebPage {
 public:
  // Hands the window's frames to the browser: each animation frame runs Runtime::WindowFrame;
  // once that stops, the page is told why. The web build only; it does not return (the runtime
  // and everything it owns stay alive for the page).
  static void RunFrames(Runtime& runtime);
  // Runs an automation script at once, its frames at the fixed frame time, and returns
  // {"status": N, "out": "<the JSON lines>", "err": "<errors>"} as JSON text.
  static std::string RunScript(Runtime& runtime, std::string_view script);
};

}  // namespace tk
