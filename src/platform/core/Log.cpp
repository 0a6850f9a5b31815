/*
 * Filters messages by level, then sends them to the installed sink or, when that is empty, to
 * standard error. Sink and level live in function-local statics, so logging also works from other
 * static initialisers.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tk {
namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
LogLevel& MinLevel() {
  // The environment is read once, on first use; SetMinLevel overwrites the result afterwards.
  static LogLevel level = [] {
    const char* env = std::getenv("TOLLKEEP_LOG");
    return env && std::strcmp(env, "debug") == 0 ? LogLevel::Debug : LogLevel::Info;
  }();
  return level;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view module, std::string_view text) {
  if (level < MinLevel()) return;
  if (auto& sink = CurrentSink()) {
    sink(level, module, text);
    return;
  }
  // The explicit lengths are needed because a string_view need not end in a null character.
  std::fprintf(stderr, "[%.*s] %s: %.*s\n", int(module.size()), module.data(), LevelName(level),
               int(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

void Log::SetMinLevel(LogLevel level) { MinLevel() = level; }

std::string Log::Fixed(double value, int decimals) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

}  // namespace tk
