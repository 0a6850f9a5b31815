// Engine log: one line per message, "[module] level: text", on standard error.
// Tests can capture lines with Log::SetSink; the log never carries behaviour.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace tk {

enum class LogLevel { Debug, Info, Warn, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view module, std::string_view text)>;
  static void Debug(std::string_view module, std::string_view text) { Write(LogLevel::Debug, module, text); }
  static void Info(std::string_view module, std::string_view text) { Write(LogLevel::Info, module, text); }
  static void Warn(std::string_view module, std::string_view text) { Write(LogLevel::Warn, module, text); }
  static void Error(std::string_view module, std::string_view text) { Write(LogLevel::Error, module, text); }
  static void Write(LogLevel level, std::string_view module, std::string_view text);
  // Replaces the output (an empty sink restores standard error). Returns the previous sink.
  static Sink SetSink(Sink sink);
  // Messages below this level are dropped (default Info; TOLLKEEP_LOG=debug lowers it).
  static void SetMinLevel(LogLevel level);
  // A number as a message shows it: fixed with `decimals` places ("2.5").
  static std::string Fixed(double value, int decimals = 1);
};

}  // namespace tk
