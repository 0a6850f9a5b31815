#include "platform/runtime/WebPage.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/AppInfo.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/runtime/Runtime.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tk {

std::string WebPage::RunScript(Runtime& runtime, std::string_view script) {
  std::ostringstream out, err;
  ScriptRunner runner(runtime, out, err);
  const int status = runner.Run(script, "page");
  return nlohmann::json{{"status", status}, {"out", out.str()}, {"err", err.str()}}.dump();
}

#ifdef __EMSCRIPTEN__
namespace {
Runtime* g_page = nullptr;
bool g_toldReady = false;

void PageFrame(void*) {
  if (!g_page->WindowFrame()) {
    emscripten_cancel_main_loop();
    const std::string why = !AppInfo::FatalMessage().empty() ? AppInfo::FatalMessage() : "the game was closed";
    EM_ASM({ if (Module.onGameStopped) Module.onGameStopped(UTF8ToString($0)); }, why.c_str());
    return;
  }
  if (!g_toldReady) {
    // After the first frame, and outside it: the page may run a script from its answer.
    g_toldReady = true;
    EM_ASM({ if (Module.onGameReady) setTimeout(Module.onGameReady, 0); });
  }
}
}  // namespace

void WebPage::RunFrames(Runtime& runtime) {
  g_page = &runtime;
  // 0: at the browser's animation frames; true: unwinds main() now, leaving its objects alive.
  emscripten_set_main_loop_arg(PageFrame, nullptr, 0, true);
}

extern "C" {
// The result stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tollkeep_run_script(const char* script) {
  static std::string result;
  result = g_page ? WebPage::RunScript(*g_page, script ? script : "")
                  : nlohmann::json{{"status", 2}, {"out", ""}, {"err", "the game has not started"}}.dump();
  return result.c_str();
}

// [x, y]: the canvas pixel (CSS pixels, top-left origin) that shows a world point.
EMSCRIPTEN_KEEPALIVE const char* tollkeep_world_to_screen(float x, float y) {
  static std::string result;
  if (!g_page) return "null";
  const Vec2 at = g_page->WorldToScreen({x, y});
  result = nlohmann::json::array({at.x, at.y}).dump();
  return result.c_str();
}
}
#else
void WebPage::RunFrames(Runtime&) {}
#endif

}  // namespace tk
