// The automation language: a script of one command a line drives the game frame by frame.
// docs/automation.md is the reference. Each read or check prints one JSON line on `out`;
// errors in the script go to `err` with the line number.
//
// Exit status: 0 when every check held, 1 when one failed (the run stops there), 2 for a script
// error (unknown command, bad arguments, a target that does not exist).
#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/automation/AutomationHost.h"

namespace tk {

class ScriptRunner {
 public:
  static constexpr int kOk = 0, kCheckFailed = 1, kScriptError = 2;
  // A run ended by SIGTERM or SIGINT returns this plus the signal's number (143, 130), as a shell does.
  static constexpr int kStoppedBySignal = 128;
  static constexpr float kFrameTime = 1.0f / 60.0f;

  ScriptRunner(AutomationHost& host, std::ostream& out, std::ostream& err);

  // Runs a whole script; `name` is used in error messages.
  int Run(std::string_view script, std::string_view name);
  // Runs one line (no comments); returns the status it would end with, or nothing to go on.
  std::optional<int> RunLine(std::string_view line, int lineNumber);

  struct Token {
    std::string text;
    bool quoted = false;
  };
  // Splits a line into words; "double quotes" group words and allow \" and \\ inside.
  static std::optional<std::vector<Token>> Tokenize(std::string_view line, std::string& error);
  // An unquoted word that reads as JSON (number, true, false, null) becomes that; else a string.
  static nlohmann::json WordToJson(const Token& t);

 private:
  struct Reading {
    nlohmann::json value;
    std::string error;  // non-empty: the read could not be made (a script error)
    bool runtime = false;  // a field the game sets while it runs (printed as "runtime": true)
  };
  Reading Read(const std::vector<Token>& words);  // call, get, pref-int, pref-str, exists, ...
  Reading Call(const std::vector<Token>& words);
  Reading Get(const std::vector<Token>& words);
  std::optional<bool> Compare(const nlohmann::json& actual, const std::string& op, const nlohmann::json& expected,
                              std::string& error);
  int Fail(int lineNumber, const std::string& message);
  void Frames(int n);
  static bool Stopping();  // a stop signal arrived or the game reported that it cannot go on
  std::optional<Vec2> WorldPoint(const std::vector<Token>& words, std::string& error);

  AutomationHost& host_;
  std::ostream& out_;
  std::ostream& err_;
  std::string name_ = "script";
  std::string line_;
};

}  // namespace tk
