#include "tools/AssetChecker.h"
#include "platform/core/JsonText.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/SceneLoader.h"
#include "platform/text/Localization.h"

namespace tktools {
namespace {

void CheckSceneFile(const std::string& path, AssetReport& report) {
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
  std::string code = std::filesystem::path(path).stem().string();
  if (auto s = texts.LoadTable(code, *text, path); !s) report.errors.push_back(s.error());
}

}  // namespace

AssetChecker::AssetChecker() {
  for (const char* folder : {"scenes", "prefabs", "levels", "screens"})
    AddCheck({folder, ".json", "scene files", CheckSceneFile});
  AddCheck({"data", ".json", "data files", CheckJson});
  AddCheck({"texts", ".json", "text tables", CheckTexts});
}

void AssetChecker::AddCheck(AssetCheck check) { checks_.push_back(std::move(check)); }

AssetReport AssetChecker::Run() const {
  AssetReport report;
  const auto root = tk::Assets::Root();
  for (const AssetCheck& check : checks_) {
    std::error_code ec;
    const auto dir = root / check.folder;
    if (!std::filesystem::is_directory(dir, ec)) continue;
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (!it->is_regular_file() || it->path().extension() != check.extension) continue;
      files.push_back(std::filesystem::relative(it->path(), root).generic_string());
    }
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) {
      check.run(f, report);
      ++report.checked;
    }
  }
  return report;
}

}  // namespace tktools
