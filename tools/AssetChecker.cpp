/*
 * Runs a list of checks over the asset folders and gathers what they find in one report. The
 * constructor registers the built-in checks, AddCheck appends others, and Run takes them in that
 * order: it collects the matching files of a check's folder, hands each to its run function and
 * then the whole list to runAll. Both calls go through RunCaught, which turns logged errors into
 * report entries. Checks may share a folder, so Run remembers which files it has counted and which
 * folders it has already reported.
 */
#include "tools/AssetChecker.h"
#include "platform/core/JsonText.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/text/Localization.h"

namespace tktools {
namespace {

void CheckSceneFile(const std::string& path, AssetReport& report) {
  // The loader takes the name without its extension: "levels/Block/Level 1.json" becomes
  // "levels/Block/Level 1". The five characters are cut unseen, so register this check for ".json"
  // alone.
  std::string resource = path.substr(0, path.size() - 5);  // without ".json"
  auto tree = tk::SceneLoader::Load(resource);
  if (!tree) report.errors.push_back(tree.error());
}

void CheckJson(const std::string& path, AssetReport& report) {
  auto text = tk::Assets::ReadText(path);
  if (!text) {
    report.errors.push_back(text.error());
    return;
  }
  if (auto j = tk::ParseJsonText(*text, path); !j) report.errors.push_back(j.error());
}

void CheckTexts(const std::string& path, AssetReport& report) {
  auto text = tk::Assets::ReadText(path);
  if (!text) {
    report.errors.push_back(text.error());
    return;
  }
  tk::Localization texts;
  // The file name is the language code: "texts/en.json" is loaded as "en".
  std::string code = std::filesystem::path(path).stem().string();
  if (auto s = texts.LoadTable(code, *text, path); !s) report.errors.push_back(s.error());
}

// Runs one check with the log captured: a loader that logs an error but returns none still
// makes a problem, named with the file (only when the check itself reported nothing new).
void RunCaught(const std::string& file, AssetReport& report, const std::function<void()>& run) {
  std::vector<std::string> logged;
  // The sink holds a reference to the local list, so the old sink has to be back in place before
  // this function returns.
  auto old = tk::Log::SetSink([&logged](tk::LogLevel level, std::string_view module, std::string_view text) {
    if (level >= tk::LogLevel::Error) logged.push_back("[" + std::string(module) + "] " + std::string(text));
  });
  const size_t before = report.errors.size();
  run();
  tk::Log::SetSink(std::move(old));
  // If the check added an entry of its own, the log lines are dropped, so that one fault is not
  // listed twice.
  if (report.errors.size() != before) return;
  for (std::string& line : logged) report.errors.push_back({file, "", "logged while checking: " + line});
}

}  // namespace

AssetChecker::AssetChecker() {
  // The game does not start without any of these folders.
  for (const char* folder : {"scenes", "prefabs", "levels", "screens"})
    AddCheck({folder, ".json", "scene files", CheckSceneFile, nullptr, true});
  AddCheck({"data", ".json", "data files", CheckJson, nullptr, true});
  AddCheck({"texts", ".json", "text tables", CheckTexts, nullptr, true});
}

void AssetChecker::AddCheck(AssetCheck check) { checks_.push_back(std::move(check)); }

AssetReport AssetChecker::Run() const {
  AssetReport report;
  const auto root = tk::Assets::Root();
  std::error_code ec;
  // The error_code form makes a missing or unreadable folder come back as false and not as an
  // exception.
  if (!std::filesystem::is_directory(root, ec)) {
    report.errors.push_back({root.string(), "", "the assets folder does not exist"});
    return report;
  }
  std::set<std::string> reportedFolders, seen;
  for (const AssetCheck& check : checks_) {
    const auto dir = root / check.folder;
    if (!std::filesystem::is_directory(dir, ec)) {
      // insert(...).second is true the first time alone, so a folder covered by several checks is
      // reported once.
      if (check.required && reportedFolders.insert(check.folder).second)
        report.errors.push_back({check.folder, "", "missing folder (the game needs its " + check.what + ")"});
      continue;
    }
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (!it->is_regular_file() || it->path().extension() != check.extension) continue;
      // Relative to the root and with forward slashes on every platform, the form the checks
      // compare with and cut apart.
      files.push_back(std::filesystem::relative(it->path(), root).generic_string());
    }
    // The order of a directory walk is unspecified; sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());
    if (files.empty() && check.required && reportedFolders.insert(check.folder).second)
      report.errors.push_back({check.folder, "", "no " + check.extension + " files (the game needs its " + check.what + ")"});
    if (check.run)
      for (const std::string& f : files) RunCaught(f, report, [&] { check.run(f, report); });
    // A set, because several checks may cover the same file, which should count once.
    seen.insert(files.begin(), files.end());
    // Called even when no file was found, so a rule across files has to cope with an empty list.
    if (check.runAll) RunCaught(check.folder, report, [&] { check.runAll(files, report); });
  }
  report.checked = int(seen.size());
  return report;
}

}  // namespace tktools
